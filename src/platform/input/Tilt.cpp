#include "platform/input/Tilt.h"

#include <cmath>

namespace tk {

namespace {
constexpr float kStandardGravity = 9.80665f;
}

Vec3 gravityOnScreen(const Vec3& deviceAccel, DisplayOrientation orientation) {
    // Gravity is the opposite of the supporting force the sensor measures.
    Vec3 g = -deviceAccel / kStandardGravity;
    switch (orientation) {
    case DisplayOrientation::Landscape: return {-g.y, g.x, g.z};
    case DisplayOrientation::LandscapeFlipped: return {g.y, -g.x, g.z};
    case DisplayOrientation::PortraitFlipped: return {-g.x, -g.y, g.z};
    case DisplayOrientation::Portrait:
    case DisplayOrientation::Unknown: break;
    }
    return g;
}

Vec3 gravityFromAxes(float horizontal, float vertical, float maxDegrees) {
    float roll = glm::radians(maxDegrees * horizontal);
    float pitch = glm::radians(maxDegrees * vertical);
    return glm::normalize(Vec3(std::sin(roll) * std::cos(pitch), std::sin(pitch), -std::cos(roll) * std::cos(pitch)));
}

void TiltNeutral::recenter(const Vec3& gravity) {
    float len = glm::length(gravity);
    // In free fall or with no reading there is no pose to take: keep the screen's own axes.
    if (len < 1e-3f) { reset(); return; }
    correction_ = glm::rotation(gravity / len, Vec3(0, 0, -1));
}

} // namespace tk
