#pragma once
#include "platform/physics/Collider.h"

namespace tk {

// A box of `size` (full edge lengths) around `center`.
class BoxCollider : public Collider {
    TK_COMPONENT(BoxCollider, Collider)
public:
    Vec3 size{1, 1, 1};
    ShapeDesc shape() const override;
};

} // namespace tk
