/*
 * Passes its full edge lengths on as a box description, neither halved nor scaled.
 */
#include "platform/physics/BoxCollider.h"

namespace tk {

TK_REGISTER(BoxCollider) { t.field("size", &BoxCollider::size); }

ShapeDesc BoxCollider::shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Box;
    d.size = size;
    return d;
}

} // namespace tk
