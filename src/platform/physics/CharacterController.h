#pragma once
#include "platform/physics/Collider.h"

namespace tk {

// An upright capsule moved by code rather than by forces: it slides along walls, climbs steps
// up to stepOffset and falls under gravity. Other bodies collide with it and triggers see it.
class CharacterController : public Collider {
    TK_COMPONENT(CharacterController, Collider)
public:
    float height = 2.0f;
    float radius = 0.5f;
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f; // degrees: steeper ground does not count as ground
    float skinWidth = 0.02f;

    // Moves at `speed` (world units per second) along the ground for this frame; the vertical
    // part is ignored and gravity is applied. Returns whether it stands on the ground.
    bool SimpleMove(Vec3 speed);
    // Moves by `motion` at once, sliding along what it meets. Returns whether it ends grounded.
    bool Move(Vec3 motion);
    bool isGrounded() const { return grounded_; }
    Vec3 velocity() const { return velocity_; }

    ShapeDesc shape() const override;

private:
    Vec3 sweep(Vec3 from, Vec3 motion, bool slide, bool* hitGround);
    bool grounded_ = false;
    float fallSpeed_ = 0;
    Vec3 velocity_{0, 0, 0};
};

} // namespace tk
