/*
 * Declares a ball-shaped collider, half a unit in radius by default.
 */
#pragma once
#include "platform/physics/Collider.h"

namespace tk {

class SphereCollider : public Collider {
    TK_COMPONENT(SphereCollider, Collider)
public:
    float radius = 0.5f;
    ShapeDesc shape() const override;
};

} // namespace tk
