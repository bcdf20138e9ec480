/*
 * Plays a knock-over once, moving the pieces by hand and not through physics bodies. The trigger
 * callback gives each child a starting velocity, a spin and a floor height; update then integrates
 * them frame by frame until they rest. knocked_ lets a single hit through, and update does nothing
 * before it is set.
 */
#include "world/props/HurdleKnock.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Particles.h"

#include <algorithm>
#include <cmath>

TK_REGISTER(HurdleKnock) {
    t.field("throwSpeed", &HurdleKnock::throwSpeed);
    t.field("restTime", &HurdleKnock::restTime);
}

void HurdleKnock::onTriggerEnter(tk::Collider& other) {
    tk::Rigidbody* body = other.attachedRigidbody();
    // The tag is read from the object that owns the rigidbody, so a collider on a child of the
    // truck still counts as the truck.
    tk::Object& who = body ? body->gameObject() : other.gameObject();
    if (knocked_ || who.tag != "Player") return;
    knocked_ = true;
    const tk::Vec3 truckAt = who.transform.position();
    const tk::Vec3 truckVel = body ? body->velocity() : tk::Vec3(0);
    const float ground = transform().position().y;
    for (size_t i = 0; i < gameObject().childCount(); ++i) {
        tk::Object* o = gameObject().child(i);
        Piece p;
        p.object.reset(o);
        tk::Vec3 away = o->transform.position() - truckAt;
        away.y = 0;
        // A piece level with the truck's origin has no sideways direction, and normalizing a zero
        // vector would give NaN; it goes along +x instead.
        away = glm::length(away) > 1e-3f ? glm::normalize(away) : tk::Vec3(1, 0, 0);
        // Cycles through 0.7, 0.85 and 1.0, so at throwSpeed 5 the pieces part at 3.5, 4.25 and 5
        // m/s.
        const float k = 0.7f + 0.15f * float(i % 3);
        p.velocity = truckVel * 0.55f + away * (throwSpeed * k) + tk::Vec3(0, throwSpeed * 0.8f, 0);
        p.spin = tk::Vec3(200.0f + 90.0f * float(i), 120.0f * (i % 2 ? 1.0f : -1.0f), 260.0f);
        // Lying over, a piece's centre rests at about half its smaller side.
        const tk::Vec3 s = o->transform.lossyScale();
        p.floor = ground + 0.5f * std::min({s.x, s.y, s.z});
        pieces_.push_back(p);
    }
    if (auto* fx = engine().module<tk::Particles>()) {
        static const tk::ParticleKind dust = tk::ParticleKind::dust();
        fx->emit(dust, transform().position() + tk::Vec3(0, 0.5f, 0), truckVel * 0.2f, 2.0f, 30);
    }
}

void HurdleKnock::update() {
    if (!knocked_ || pieces_.empty()) return;
    const float dt = engine().time().deltaTime;
    if (dt <= 0) return;
    time_ += dt;
    bool moving = false;
    for (Piece& p : pieces_) {
        tk::Object* o = p.object.get();
        if (!o || p.resting) continue;
        p.velocity.y -= 9.81f * dt;
        tk::Vec3 at = o->transform.position() + p.velocity * dt;
        o->transform.rotate(p.spin * dt, tk::Space::World);
        // Only a falling piece lands, so one that starts below its floor can still rise. Landing
        // at 4 m/s sends it up at 1; the next landing leaves about 0.25, which is cut to 0.
        // Gravity then brings it back here each frame, halving the slide until it rests.
        if (at.y <= p.floor && p.velocity.y < 0) {
            // A bounce that loses most of it, then it slides to a stop.
            at.y = p.floor;
            p.velocity = tk::Vec3(p.velocity.x * 0.5f, -p.velocity.y * 0.25f, p.velocity.z * 0.5f);
            p.spin *= 0.4f;
            if (std::abs(p.velocity.y) < 0.8f) p.velocity.y = 0;
        }
        if (at.y <= p.floor + 1e-3f && glm::length(p.velocity) < 0.4f) p.resting = true;
        o->transform.setPosition(at);
        moving = moving || !p.resting;
    }
    // The time limit freezes a piece wherever it is, even in mid-air.
    if (!moving || time_ > restTime)
        for (Piece& p : pieces_) p.resting = true;
}
