/*
 * Hands out the collider's current radius, unscaled, whenever its shape description is requested.
 */
#include "platform/physics/SphereCollider.h"

namespace tk {

TK_REGISTER(SphereCollider) { t.field("radius", &SphereCollider::radius); }

ShapeDesc SphereCollider::shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Sphere;
    d.radius = radius;
    return d;
}

} // namespace tk
