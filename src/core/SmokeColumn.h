#pragma once
// The smoke part of the wrecked tanker going up (see Fireball.h): it starts when its object
// becomes active, plays once in scaled game time and switches its object off when it is done.
#include "platform/core/Component.h"
#include "platform/core/Math.h"


// The smoke of the burning load: a column of dark smoke rising out of the fire, spreading and
// thinning as it goes up, thick at first and dying down over a few seconds.
class SmokeColumn : public tk::Component {
    TK_COMPONENT(SmokeColumn, tk::Component)
public:
    float scale = 1; // the width of the column (1: a full tanker)
    tk::Vec3 wind{0.7f, 0, 0.3f}; // m/s the smoke drifts with
    static constexpr int kMostSprites = 240;
    static constexpr float kSmokeTime = 3.5f;

    void onEnable() override;
    void update() override;
    bool smoking() const { return age_ >= 0; }

private:
    float age_ = -1, due_ = 0;
};
