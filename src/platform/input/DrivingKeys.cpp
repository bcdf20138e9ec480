/*
 * Merges keyboard, controller and tilt into one DrivingKeys value, clamped at the end so that
 * added inputs stay within range.
 */
#include "platform/input/DrivingKeys.h"

#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

namespace tk {

DrivingKeys readDrivingKeys(const Input& k, float tiltFullLock) {
    DrivingKeys d;
    d.steer = k.getAxis("Horizontal");
    const float vertical = k.getAxis("Vertical");
    d.throttle = std::max({0.0f, vertical, k.getAxis("Right Trigger")});
    // A vertical axis of -0.6 gives brake 0.6 and throttle 0; a trigger counts only if it is
    // pressed further.
    d.brake = std::max({0.0f, -vertical, k.getAxis("Left Trigger")});
    d.handbrake = k.getKey("Space") || k.getControllerButton("b");
    d.resetDown = k.getKeyDown("R") || k.getControllerButtonDown("y");
    d.hornDown = k.getKeyDown("H") || k.getControllerButtonDown("x");
    d.cameraDown = k.getKeyDown("C") || k.getControllerButtonDown("rightshoulder");
    if (tiltFullLock > 0) {
        const float tilt = k.tilt().x;
        // With full lock at 0.5, a tilt of 0.25 adds 0.5.
        d.steer += std::abs(tilt) < 0.03f ? 0.0f : tilt / tiltFullLock;
    }
    d.steer = std::clamp(d.steer, -1.0f, 1.0f);
    d.throttle = std::clamp(d.throttle, 0.0f, 1.0f);
    d.brake = std::clamp(d.brake, 0.0f, 1.0f);
    return d;
}

} // namespace tk
