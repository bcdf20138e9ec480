/*
 * Passes the mesh name and convex flag on; the physics world looks up the vertices when it builds.
 */
#include "platform/physics/MeshCollider.h"

namespace tk {

TK_REGISTER(MeshCollider) {
    t.field("mesh", &MeshCollider::mesh);
    t.field("convex", &MeshCollider::convex);
}

ShapeDesc MeshCollider::shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Mesh;
    d.mesh = mesh;
    d.convex = convex;
    return d;
}

} // namespace tk
