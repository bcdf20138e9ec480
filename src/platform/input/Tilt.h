#pragma once
#include "platform/core/Math.h"

namespace tk {

// How the screen is turned relative to the device's natural (portrait) orientation.
enum class DisplayOrientation {
    Unknown,
    Portrait,          // natural orientation
    Landscape,         // device turned so that its right edge is at the top
    LandscapeFlipped,  // device turned so that its left edge is at the top
    PortraitFlipped,   // upside down
};

// Accelerometer readings come in the device's own axes (x right, y towards the top, z out of
// the glass, in m/s^2, the force that holds the device up: +z when it lies face up) and do not
// follow the screen's rotation. The game wants the direction of gravity in the axes of the
// picture it shows: x to the right of the screen, y to its top, z out of the screen, in units
// of g. Lying flat face up reads (0, 0, -1); tipping the right edge of the screen down gives
// x > 0, tipping its top edge away from the player (down) gives y > 0.
Vec3 gravityOnScreen(const Vec3& deviceAccel, DisplayOrientation orientation);

// The stand-in when the device has no accelerometer: a pose tilted by the keyboard or stick
// axes, up to maxDegrees each way (horizontal tips the right edge down, vertical tips the top
// away from the player), as gravity on the screen.
Vec3 gravityFromAxes(float horizontal, float vertical, float maxDegrees = 30.0f);

// The player's neutral pose. Phones are held at any angle, so the pose at the start of a drive
// counts as level: tilt readings are turned by the rotation that takes the neutral gravity to
// straight down the screen's -z, and steering reads the x of the result.
class TiltNeutral {
public:
    void recenter(const Vec3& gravity);
    void reset() { correction_ = Quat(1, 0, 0, 0); }
    Vec3 apply(const Vec3& gravity) const { return correction_ * gravity; }

private:
    Quat correction_{1, 0, 0, 0};
};

} // namespace tk
