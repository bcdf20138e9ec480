#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

// Hides an object for good as soon as play stops: game over, pause or a delivered load. It
// stays hidden after a resume.
class aaaa : public tk::Component {
    TK_COMPONENT(aaaa, tk::Component)
public:
    tk::Ref<tk::Object> aa;
    void update() override;
};
