#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

// Keeps its object facing a target, with the world's up as up.
class LookAtBehaviour : public tk::Component {
    TK_COMPONENT(LookAtBehaviour, tk::Component)
public:
    tk::TransformRef Target;
    void update() override;
};
