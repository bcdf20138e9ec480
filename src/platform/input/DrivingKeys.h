#pragma once

namespace tk {

class Input;

// The driving controls of the keyboard and game controllers, with tilt steering, read in one
// place: arrows or WASD and the left stick steer and work the pedals, the triggers are the
// pedals too, Space or the controller's B the handbrake; R or Y puts the vehicle back on its
// wheels, H or X sounds the horn, C or the right shoulder changes the camera distance.
struct DrivingKeys {
    float steer = 0;     // -1..1, right positive
    float throttle = 0;  // 0..1
    float brake = 0;     // 0..1
    bool handbrake = false;
    bool resetDown = false;   // the edges: true in the one frame the key goes down
    bool hornDown = false;
    bool cameraDown = false;
};

// Tilt adds to the steering when `tiltFullLock` (the tilt in g that gives full lock) is above 0;
// a dead zone keeps a hand's tremor off the wheel.
DrivingKeys readDrivingKeys(const Input& input, float tiltFullLock = 0);

} // namespace tk
