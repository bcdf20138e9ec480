#include "core/BrakeToRest.h"

#include "core/TruckSounds.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

TK_REGISTER(BrakeToRest) {
    t.field("deceleration", &BrakeToRest::deceleration);
    t.field("longestStop", &BrakeToRest::longestStop);
    t.field("noseDip", &BrakeToRest::noseDip);
}

void BrakeToRest::update() {
    auto* body = getComponent<tk::Rigidbody>();
    if (!body) return;
    const bool held = body->isKinematic();
    const float dt = engine().time().deltaTime;
    tk::Transform& t = transform();

    if (held && !wasHeld_) {
        velocity_ = tk::Vec3(lastVelocity_.x, 0, lastVelocity_.z);
        const float speed = glm::length(velocity_);
        total_ = left_ = speed > 1.0f ? std::min(longestStop, speed / std::max(deceleration, 0.1f)) : 0.0f;
        rotation_ = t.rotation();
        dipped_ = 0;
        if (left_ == 0 && speed > 0.3f)
            if (auto* sounds = getComponent<TruckSounds>()) sounds->hiss();
    }
    wasHeld_ = held;
    if (!held) {
        lastVelocity_ = body->velocity();
        left_ = 0;
        return;
    }
    if (left_ <= 0 || dt <= 0) return;

    // Even braking: the speed falls in a straight line to nothing over the stop.
    const float before = left_ / total_;
    left_ = std::max(0.0f, left_ - dt);
    const float after = left_ / total_;
    const float share = 0.5f * (before + after); // the mean speed over this frame, as a share
    t.setPosition(t.position() + velocity_ * (share * dt));
    // The nose dips as the brakes bite and rises as the springs settle.
    const float progress = 1.0f - after;
    dipped_ = noseDip * std::sin(glm::pi<float>() * progress);
    const tk::Vec3 right = rotation_ * tk::kRight;
    t.setRotation(glm::angleAxis(glm::radians(dipped_), right) * rotation_);
    if (left_ == 0) {
        t.setRotation(rotation_);
        if (auto* sounds = getComponent<TruckSounds>()) sounds->hiss();
    }
}
