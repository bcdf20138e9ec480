/*
 * Converts between Euler angles and quaternions, builds look rotations and does arithmetic on
 * angles in degrees. eulerFromQuat takes apart the axis order that quatFromEuler composes, and the
 * angle results go through wrap360 to land within one turn.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace tk {

Quat quatFromEuler(const Vec3& d) {
    const Vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}

float wrap360(float a) {
    a = std::fmod(a, 360.0f);
    // fmod keeps the sign of its input, so -30 arrives here as -30 and becomes 330.
    if (a < 0) a += 360.0f;
    // A tiny negative such as -1e-9 plus 360 rounds to exactly 360 in float, which must read as 0.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

Vec3 eulerFromQuat(const Quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm is column-major: m[col][row]. With R = Ry*Rx*Rz: R12 = -sin x, R02 = sy*cx, R22 = cy*cx,
    // R10 = cx*sz, R11 = cx*cz.
    const float r12 = m[2][1];
    float x, y, z;
    // Rounding can push the value just past 1, where asin returns NaN.
    const float sx = std::clamp(-r12, -1.0f, 1.0f);
    x = std::asin(sx);
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: roll folds into yaw.
        z = 0;
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

Quat lookRotation(const Vec3& dir, const Vec3& up) {
    if (glm::length(dir) < 1e-6f) return Quat(1, 0, 0, 0);
    const Vec3 f = glm::normalize(dir);
    Vec3 u = up;
    // With up parallel to f the cross product would vanish and normalizing it would give NaN, so
    // another axis stands in.
    if (std::abs(glm::dot(f, glm::normalize(up))) > 0.9999f) u = std::abs(f.y) > 0.9f ? kForward : kUp;
    const Vec3 r = glm::normalize(glm::cross(u, f));
    const Vec3 uu = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = uu;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

float angleBetween(const Vec3& a, const Vec3& b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-9f || lb < 1e-9f) return 0;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}

float deltaAngle(float current, float target) {
    float d = wrap360(target - current);
    // From 350 to 10 the wrapped difference is 20; from 10 to 350 it is 340, which becomes -20.
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float lerpAngle(float a, float b, float t) {
    // The sum is not wrapped: halfway from 350 to 10 gives 360.
    return a + deltaAngle(a, b) * std::clamp(t, 0.0f, 1.0f);
}

} // namespace tk
