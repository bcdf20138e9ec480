#pragma once
#include "platform/core/Math.h"

#include <string>

namespace tk {

class Collider;
class Object;
class Rigidbody;

// The nearest thing a ray met.
struct RaycastHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; // the body the collider belongs to, if any
    // The object that was hit: the rigid body's object when the collider belongs to one,
    // otherwise the collider's own object.
    Object* object = nullptr;
    std::string objectName; // name of the collider's own object
};

// Whether ray casts see trigger volumes.
enum class QueryTriggers { Ignore, Collide };

} // namespace tk
