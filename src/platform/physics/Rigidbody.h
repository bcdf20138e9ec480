#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <memory>

namespace tk {

class Physics;
namespace physics { struct BodyState; }

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// A body moved by the physics world. Its shape is made of the colliders on its object and on
// the children below it. After every physics step a dynamic body writes its pose into the
// object's transform; a transform moved by code (a truck placed at its spawn point) moves the
// body there. A kinematic body is not moved by forces: it stays where it is, or follows its
// transform when code moves it.
class Rigidbody : public Component {
    TK_COMPONENT(Rigidbody, Component)
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1.0f;         // kilograms
    float drag = 0.0f;         // linear damping, per second
    float angularDrag = 0.05f; // angular damping, per second
    bool useGravity = true;

    bool isKinematic() const { return kinematic_; }
    // Set: the body freezes where it is and its velocities are cleared. Cleared: it moves on
    // from there under forces again.
    void setKinematic(bool kinematic);

    // In the object's own space. By default the object's origin.
    Vec3 centerOfMass() const { return centerOfMass_; }
    void setCenterOfMass(Vec3 local);

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const; // radians per second, world axes
    void setAngularVelocity(Vec3 w);
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // Places the body (and its object) at once, with its velocities cleared.
    void teleport(Vec3 position, Quat rotation);
    bool isSleeping() const;
    void wakeUp();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    physics::BodyState& state() const { return *state_; }

private:
    Physics* physicsModule() const;
    std::unique_ptr<physics::BodyState> state_;
    bool kinematic_ = false;
    Vec3 centerOfMass_{0, 0, 0};
};

} // namespace tk
