/*
 * Exposes the mesh name as a field and passes it on, not looked up here, in a height-grid shape
 * description.
 */
#include "platform/physics/TerrainCollider.h"

namespace tk {

TK_REGISTER(TerrainCollider) {
    t.field("mesh", &TerrainCollider::mesh);
}

ShapeDesc TerrainCollider::shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Heights;
    d.mesh = mesh;
    return d;
}

} // namespace tk
