#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

// Keeps its object facing a target, with the world's up as up.
class MoveAI : public tk::Component {
    TK_COMPONENT(MoveAI, tk::Component)
public:
    tk::TransformRef target;
    void update() override;
};
