#pragma once

namespace tk {

// Turns a digital -1/0/+1 input into a smoothly rising and falling axis value, the way game
// engines treat keyboard axes: it moves towards the pressed direction at `sensitivity` units per
// second, falls back to 0 at `gravity` units per second when released, and jumps to 0 first when
// the direction reverses (snap), so that a quick left-right change does not drift through the
// old direction.
class AxisSmoother {
public:
    float sensitivity = 3.0f;
    float gravity = 3.0f;
    bool snap = true;

    // Advances by dt seconds with the current digital target (-1, 0 or +1) and returns the value.
    float step(float target, float dt);
    float value() const { return value_; }
    void reset() { value_ = 0; }

private:
    float value_ = 0;
};

} // namespace tk
