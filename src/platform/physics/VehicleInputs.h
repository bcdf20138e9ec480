#pragma once

namespace tk {

// What a vehicle is asked to do this frame. Keyboard, controller, tilt, the on-screen controls,
// the autopilot or a replay fill it; the vehicle only reads it.
struct VehicleInputs {
    float steer = 0;     // -1 full left .. 1 full right
    float throttle = 0;  // 0..1
    float brake = 0;     // 0..1; held at a standstill it reverses
    bool handbrake = false;
};

} // namespace tk
