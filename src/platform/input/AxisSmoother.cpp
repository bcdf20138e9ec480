/*
 * Moves an axis value towards a clamped target by at most rate times dt per call, never
 * overshooting.
 */
#include "platform/input/AxisSmoother.h"

#include <algorithm>

namespace tk {

float AxisSmoother::step(float target, float dt) {
    target = std::clamp(target, -1.0f, 1.0f);
    // Only a true reversal snaps; releasing (target 0) still falls gradually.
    if (snap && target != 0 && value_ != 0 && (target > 0) != (value_ > 0)) value_ = 0;
    float rate = target != 0 ? sensitivity : gravity;
    float maxMove = rate * dt;
    float diff = target - value_;
    // With sensitivity 3 and dt 0.1 the limit is 0.3: from 0.5 to target 1 gives 0.8, and the next
    // call lands exactly on 1.
    value_ = std::abs(diff) <= maxMove ? target : value_ + (diff > 0 ? maxMove : -maxMove);
    return value_;
}

} // namespace tk
