/*
 * Describes a capsule to the physics world: shape() copies the fields unscaled, and the world
 * applies the object's scale when it builds the shape.
 */
#include "platform/physics/CapsuleCollider.h"

namespace tk {

TK_REGISTER(CapsuleCollider) {
    t.field("radius", &CapsuleCollider::radius);
    t.field("height", &CapsuleCollider::height);
    t.field("direction", &CapsuleCollider::direction);
}

ShapeDesc CapsuleCollider::shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Capsule;
    d.radius = radius;
    d.height = height;
    d.direction = direction;
    return d;
}

} // namespace tk
