#pragma once
#include "platform/core/Math.h"
#include "platform/core/Module.h"
#include "platform/physics/RaycastHit.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tk {

class Collider;
class Object;
class Rigidbody;
namespace physics { struct World; }

// The physics world (Bullet underneath). The engine calls fixedStep at a fixed rate of scaled
// game time, so a time scale of 0 stops it. One step:
//   1. the world catches up with the scene: new, removed and changed colliders and bodies;
//      kinematic bodies, static colliders and triggers take their objects' poses; dynamic
//      bodies whose transform code moved are moved there
//   2. listeners (vehicles) apply their forces
//   3. Bullet steps once
//   4. dynamic bodies write their poses into their objects' transforms
//   5. trigger contacts that began in this step are delivered, once per entry, to the
//      components of both objects (and of the rigid bodies they belong to)
class Physics : public Module {
public:
    Physics();
    ~Physics() override;

    void fixedStep(Engine& engine, float dt) override;

    Vec3 gravity() const;
    void setGravity(Vec3 g);

    // The nearest collider along the ray (direction need not be unit length).
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                 QueryTriggers triggers = QueryTriggers::Ignore);
    // What a ray may stop at: a collider, and the object a hit on it names (its rigid body's
    // object, or its own). The ray passes through the rest as if they were not there.
    using RayStop = std::function<bool(const Collider& collider, const Object& object)>;
    // The nearest collider along the ray that stopsAt takes.
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, const RayStop& stopsAt,
                 QueryTriggers triggers = QueryTriggers::Ignore);
    // The nearest along the ray of the solid colliders listed: nothing else is looked at, so a
    // few known colliders cost a few bounds tests instead of a walk through the world's tree.
    bool raycastAmong(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, const std::vector<Collider*>& among);

    // Where mesh colliders get their triangles: fills vertices and triangle indices for a mesh
    // name, or returns false. The app hands in its engine's mesh library; with none set, mesh
    // colliders have no shape.
    using MeshSource = std::function<bool(const std::string& name, std::vector<Vec3>& vertices,
                                          std::vector<unsigned>& indices)>;
    void setMeshSource(MeshSource source);

    // Brings the world up to date with the scene (done before every step and query).
    void sync();

    // Registration, called by the components themselves.
    void add(Collider& c);
    void remove(Collider& c);
    void changed(Collider& c);
    void add(Rigidbody& b);
    void remove(Rigidbody& b);
    void changed(Rigidbody& b);

    physics::World& world() { return *world_; }

private:
    std::unique_ptr<physics::World> world_;
};

} // namespace tk
