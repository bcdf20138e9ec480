#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

// A 3D arrow in the world that swings round, about the vertical axis only, to face its target.
class arrowS : public tk::Component {
    TK_COMPONENT(arrowS, tk::Component)
public:
    tk::TransformRef target;
    // Share of the remaining turn done in one frame, per second of frame time: 0 never turns,
    // 1 / frame time or more snaps to the target at once.
    float damping = 0;

    void update() override;
};
