#pragma once
#include "platform/physics/Collider.h"

namespace tk {

// A capsule `height` long end to end along `direction` (0 x, 1 y, 2 z).
class CapsuleCollider : public Collider {
    TK_COMPONENT(CapsuleCollider, Collider)
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
    ShapeDesc shape() const override;
};

} // namespace tk
