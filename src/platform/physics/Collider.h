#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <memory>
#include <string>

namespace tk {

class Physics;
class Rigidbody;
namespace physics { struct ColliderState; }

// What a collider's shape is, in the collider's own object space before scaling.
struct ShapeDesc {
    enum class Kind { Box, Sphere, Capsule, Mesh, Heights } kind = Kind::Box;
    Vec3 size{1, 1, 1};    // box
    float radius = 0.5f;   // sphere, capsule
    float height = 2.0f;   // capsule, end to end
    int direction = 1;     // capsule axis: 0 x, 1 y, 2 z
    std::string mesh;      // mesh name (mesh, heights)
    bool convex = false;   // mesh: use its convex hull
};

// A collision shape on a scene object. Under an object with a Rigidbody (itself or an
// ancestor) it is part of that body; otherwise it is static scenery (roads, terrain,
// buildings). A trigger does not collide: it reports when other colliders begin to touch it.
//
// A collider is in the physics world while its object is active and it is enabled. After
// changing its fields at run time call refresh() so the world rebuilds its shape.
class Collider : public Component {
    TK_COMPONENT(Collider, Component)
public:
    Collider();
    ~Collider() override;

    bool isTrigger = false;
    Vec3 center{0, 0, 0};  // offset of the shape in the object's space
    float friction = 0.8f;
    float bounciness = 0.0f;

    // The body this collider is part of (none for static colliders and character controllers).
    Rigidbody* attachedRigidbody() const;
    virtual ShapeDesc shape() const = 0;
    void refresh();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    physics::ColliderState& state() const { return *state_; }

protected:
    Physics* physicsModule() const;

private:
    std::unique_ptr<physics::ColliderState> state_;
};

} // namespace tk
