/*
 * Ties a collision component's life to the physics module: enabling registers it, disabling or
 * destroying takes it out, and refresh() asks for a rebuild. Without a Physics module these calls
 * do nothing.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Physics.h"

namespace tk {

TK_REGISTER(Collider) {
    t.field("isTrigger", &Collider::isTrigger);
    t.field("center", &Collider::center);
    t.field("friction", &Collider::friction);
    t.field("bounciness", &Collider::bounciness);
}

Collider::Collider() : state_(std::make_unique<physics::ColliderState>()) { state_->owner = this; }

Collider::~Collider() = default;

Physics* Collider::physicsModule() const { return engine().module<Physics>(); }

// The stored body counts only while the collider is registered.
Rigidbody* Collider::attachedRigidbody() const { return state_->registered ? state_->attached : nullptr; }

void Collider::refresh() {
    if (Physics* p = physicsModule()) p->changed(*this);
}

void Collider::onEnable() {
    if (Physics* p = physicsModule()) p->add(*this);
}

void Collider::onDisable() {
    if (Physics* p = physicsModule()) p->remove(*this);
}

// Harmless after onDisable(), since Physics::remove() returns early for an unregistered collider.
void Collider::onDestroy() {
    if (Physics* p = physicsModule()) p->remove(*this);
}

} // namespace tk
