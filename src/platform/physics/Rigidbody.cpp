/*
 * Passes a component's settings, velocities and forces on to the Bullet body held in state_. That
 * body exists and takes part in the simulation only while state_->body and state_->inWorld are
 * both set, so the methods check both before touching it. Until then velocities wait in the
 * pending fields, while forces are dropped. Enabling and disabling the component adds it to and
 * removes it from the physics module, which may be absent.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Engine.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Physics.h"

namespace tk {

using namespace physics;

TK_REGISTER(Rigidbody) {
    t.field("mass", &Rigidbody::mass);
    t.field("drag", &Rigidbody::drag);
    t.field("angularDrag", &Rigidbody::angularDrag);
    t.field("useGravity", &Rigidbody::useGravity);
    // These two go through their setters, so loading a value has the same side effects as setting
    // it from code.
    t.property("isKinematic", &Rigidbody::setKinematic);
    t.property("centerOfMass", &Rigidbody::setCenterOfMass);
}

Rigidbody::Rigidbody() : state_(std::make_unique<BodyState>()) { state_->owner = this; }
// Defined here because the header only forward-declares BodyState, and unique_ptr needs the
// complete type to delete it.
Rigidbody::~Rigidbody() = default;

Physics* Rigidbody::physicsModule() const { return engine().module<Physics>(); }

void Rigidbody::onEnable() {
    if (Physics* p = physicsModule()) p->add(*this);
}
void Rigidbody::onDisable() {
    if (Physics* p = physicsModule()) p->remove(*this);
}
void Rigidbody::onDestroy() {
    if (Physics* p = physicsModule()) p->remove(*this);
}

void Rigidbody::setKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    // Cleared before the body check, so a velocity set earlier is forgotten even when no body is
    // in the world yet.
    state_->pendingVelocity = state_->pendingAngular = Vec3(0);
    BodyState& s = *state_;
    if (!s.body || !s.inWorld) return;
    // Re-enter the world in the new group: frozen where it stands, or moving on from there.
    Physics* p = physicsModule();
    if (!p) return;
    World& w = worldOf(*p);
    // Bullet takes a body's collision group when it is added, so a change of group means taking
    // the body out and adding it again.
    w.world.removeRigidBody(s.body.get());
    w.applyBodySettings(s);
    s.body->setLinearVelocity(btVector3(0, 0, 0));
    s.body->setAngularVelocity(btVector3(0, 0, 0));
    s.body->clearForces();
    s.written = w.objectPose(gameObject());
    // With mask 0 a body that has no child shapes collides with nothing.
    w.world.addRigidBody(s.body.get(), s.group, s.link.children.empty() ? 0 : maskFor(s.group));
}

void Rigidbody::setCenterOfMass(Vec3 local) {
    centerOfMass_ = local;
    if (Physics* p = physicsModule(); p && state_->registered) p->changed(*this);
}

Vec3 Rigidbody::velocity() const {
    if (state_->body && state_->inWorld) return vec(state_->body->getLinearVelocity());
    return state_->pendingVelocity;
}

void Rigidbody::setVelocity(Vec3 v) {
    if (kinematic_) return;
    if (state_->body && state_->inWorld) {
        // Setting a velocity does not wake a sleeping Bullet body, hence the activate call after
        // it.
        state_->body->setLinearVelocity(bt(v));
        state_->body->activate(true);
    } else {
        state_->pendingVelocity = v;
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (state_->body && state_->inWorld) return vec(state_->body->getAngularVelocity());
    return state_->pendingAngular;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    if (kinematic_) return;
    if (state_->body && state_->inWorld) {
        state_->body->setAngularVelocity(bt(w));
        state_->body->activate(true);
    } else {
        state_->pendingAngular = w;
    }
}

void Rigidbody::addForce(Vec3 f, ForceMode mode) {
    btRigidBody* b = state_->inWorld ? state_->body.get() : nullptr;
    if (!b || kinematic_) return;
    b->activate(true);
    // Bullet divides by mass, so the two mass-independent modes multiply by it first: an
    // acceleration of 2 on 1000 kg becomes a force of 2000.
    const float m = std::max(mass, 1e-3f);
    switch (mode) {
    case ForceMode::Force: b->applyCentralForce(bt(f)); break;
    case ForceMode::Acceleration: b->applyCentralForce(bt(f * m)); break;
    case ForceMode::Impulse: b->applyCentralImpulse(bt(f)); break;
    case ForceMode::VelocityChange: b->applyCentralImpulse(bt(f * m)); break;
    }
}

void Rigidbody::addForceAtPosition(Vec3 f, Vec3 point, ForceMode mode) {
    btRigidBody* b = state_->inWorld ? state_->body.get() : nullptr;
    if (!b || kinematic_) return;
    b->activate(true);
    // Bullet wants the offset from the centre of mass in world axes; a nonzero offset can add spin
    // to the push.
    const btVector3 rel = bt(point) - b->getCenterOfMassPosition();
    const float m = std::max(mass, 1e-3f);
    switch (mode) {
    case ForceMode::Force: b->applyForce(bt(f), rel); break;
    case ForceMode::Acceleration: b->applyForce(bt(f * m), rel); break;
    case ForceMode::Impulse: b->applyImpulse(bt(f), rel); break;
    case ForceMode::VelocityChange: b->applyImpulse(bt(f * m), rel); break;
    }
}

void Rigidbody::addTorque(Vec3 t, ForceMode mode) {
    btRigidBody* b = state_->inWorld ? state_->body.get() : nullptr;
    if (!b || kinematic_) return;
    b->activate(true);
    if (mode == ForceMode::Impulse) b->applyTorqueImpulse(bt(t));
    else b->applyTorque(bt(t));
}

void Rigidbody::teleport(Vec3 position, Quat rotation) {
    transform().setPosition(position);
    transform().setRotation(rotation);
    BodyState& s = *state_;
    if (!s.body || !s.inWorld) {
        // The transform set above already carries the new pose; only the waiting velocities need
        // clearing.
        s.pendingVelocity = s.pendingAngular = Vec3(0);
        return;
    }
    Physics* p = physicsModule();
    if (!p) return;
    World& w = worldOf(*p);
    const Pose pose = w.objectPose(gameObject());
    // A body's origin is its centre of mass: with comScaled (0, -0.5, 0), no rotation and the
    // object at height 2, the body goes to 1.5.
    const btTransform t = bt(pose.position + pose.rotation * s.comScaled, pose.rotation);
    s.body->setWorldTransform(t);
    s.body->setInterpolationWorldTransform(t);
    s.body->setLinearVelocity(btVector3(0, 0, 0));
    s.body->setAngularVelocity(btVector3(0, 0, 0));
    s.body->clearForces();
    s.body->activate(true);
    // Refreshes the broadphase box now, so ray casts before the next step find the body at its new
    // place.
    w.world.updateSingleAabb(s.body.get());
    s.written = pose;
}

bool Rigidbody::isSleeping() const {
    return state_->body && state_->inWorld && !state_->body->isActive();
}

void Rigidbody::wakeUp() {
    if (state_->body && state_->inWorld) state_->body->activate(true);
}

} // namespace tk
