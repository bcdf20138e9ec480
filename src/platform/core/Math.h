#pragma once
// Vector and rotation types of the engine. World space: +x right, +y up, +z forward.
// Euler angles are degrees, applied z first, then x, then y (rotation = Ry * Rx * Rz).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace tk {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Color = glm::vec4;

// Rotation from Euler angles in degrees (z, then x, then y).
Quat quatFromEuler(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360).
Vec3 eulerFromQuat(const Quat& q);
// Rotation whose forward (+z) looks along dir with the given up.
Quat lookRotation(const Vec3& dir, const Vec3& up = Vec3(0, 1, 0));
// Angle in degrees between two directions.
float angleBetween(const Vec3& a, const Vec3& b);
// Wraps an angle to [0, 360).
float wrap360(float degrees);
// Shortest signed difference target - current, in (-180, 180].
float deltaAngle(float current, float target);
// Moves an angle towards a target by the short way, as a damped blend with factor t in [0,1].
float lerpAngle(float a, float b, float t);

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};

} // namespace tk
