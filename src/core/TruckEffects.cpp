/*
 * Emits the truck's smoke, dust, sparks, spray and skid marks, and lowers the truck once it is in
 * water. update() drives it all: it advances the sinking, then compares the crash count of
 * TruckSounds with its own to catch new knocks, then runs the exhaust and the wheels while the
 * truck is driven. A DeadArea trigger starts the sinking through splash(). Nothing in the class
 * sets sinking_ back below 0, so a truck goes under once.
 */
#include "core/TruckEffects.h"
#include "core/MissionEvents.h"

#include "core/TruckSounds.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehicleController.h"
#include "platform/render/Particles.h"

#include <algorithm>
#include <cmath>

TK_REGISTER(TruckEffects) {
    t.field("exhaust", &TruckEffects::exhaust);
    t.field("skidFrom", &TruckEffects::skidFrom);
    t.field("sinkDepth", &TruckEffects::sinkDepth);
}

namespace {

// Each kind is built on its first use and then shared by all later emits.
const tk::ParticleKind& smokeKind() { static const tk::ParticleKind k = tk::ParticleKind::smoke(); return k; }
const tk::ParticleKind& dustKind() { static const tk::ParticleKind k = tk::ParticleKind::dust(); return k; }
const tk::ParticleKind& sparkKind() { static const tk::ParticleKind k = tk::ParticleKind::sparks(); return k; }
const tk::ParticleKind& sprayKind() { static const tk::ParticleKind k = tk::ParticleKind::spray(); return k; }

// Fills every coordinate of a wheel's last point when it has no mark under way; the tests look at
// y against half this value.
constexpr float kNoMark = -1e6f;

// Dust comes off what is not a road: the open ground and the fields.
bool offRoad(const tk::Collider* ground) {
    // Only a name that starts with "Road" counts as road: "Road_2" gives no dust, "OldRoad" does.
    // A contact with no collider counts as open ground.
    return !ground || ground->gameObject().name.rfind("Road", 0) != 0;
}

} // namespace

void TruckEffects::update() {
    auto* vc = getComponent<tk::VehicleController>();
    const float dt = engine().time().deltaTime;
    if (sinking_ >= 0 && dt > 0) {
        // Going under: down a little slower as the water takes the weight.
        sinking_ += dt;
        // Full depth is reached after 2.5 s: with a sinkDepth of 2.6, the truck is 1.3 down at
        // 1.25 s.
        const float want = sinkDepth * std::min(1.0f, sinking_ / 2.5f);
        if (auto* body = getComponent<tk::Rigidbody>(); body && body->isKinematic() && want > sunk_) {
            // Only the part not yet sunk is taken off the current position, so movement made
            // elsewhere in the meantime is kept.
            transform().setPosition(transform().position() - tk::Vec3(0, want - sunk_, 0));
            sunk_ = want;
        }
        if (sinking_ < 1.2f)
            if (auto* fx = engine().module<tk::Particles>())
                fx->emit(sprayKind(), transform().position() + tk::Vec3(0, 0.5f, 0), {0, 3.5f, 0}, 2.5f, 4);
    }
    if (!vc || dt <= 0) return;
    if (auto* sounds = getComponent<TruckSounds>()) {
        // TruckSounds counts crashes in its lateUpdate, so a knock shows here on the next frame.
        // The test stands before the driven() check, so one counted just before the truck stopped
        // being driven is not missed.
        if (sounds->crashes() != crashes_) {
            crashes_ = sounds->crashes();
            impact(sounds->lastCrash());
        }
        if (vc->driven()) exhaustSmoke(dt, sounds->rpm());
    }
    if (vc->driven()) wheels(dt, vc->speedKmh());
}

void TruckEffects::exhaustSmoke(float dt, float rpm) {
    tk::Particles* fx = engine().module<tk::Particles>();
    tk::Object* pipe = exhaust.get();
    if (!fx || !pipe) return;
    // The fraction of a puff carries over between frames, which keeps the rate independent of the
    // frame rate: 5 a second at idle, 17.5 at half revs, 30 at full.
    smokeDue_ += dt * (5.0f + 25.0f * rpm); // puffs a second
    const tk::Vec3 at = pipe->transform.position();
    const tk::Vec3 drift = getComponent<tk::Rigidbody>()->velocity() * 0.3f + tk::Vec3(0, 1.2f + 1.5f * rpm, 0);
    while (smokeDue_ >= 1) {
        smokeDue_ -= 1;
        fx->emit(smokeKind(), at, drift, 0.35f, 1);
    }
}

void TruckEffects::wheels(float dt, float kmh) {
    tk::Particles* fx = engine().module<tk::Particles>();
    auto* vc = getComponent<tk::VehicleController>();
    if (!fx) return;
    const int n = int(vc->wheels.size());
    // Wheels already tracked keep their points; new ones start with no mark.
    lastMark_.resize(size_t(n), tk::Vec3(kNoMark));
    const float speed = std::abs(kmh);
    // No dust up to 8 km/h, 18 puffs a second at 38 km/h, and the cap of 40 from about 75 km/h.
    dustDue_ += dt * std::clamp((speed - 8.0f) * 0.6f, 0.0f, 40.0f); // puffs a second per wheel
    const bool puff = dustDue_ >= 1;
    if (puff) dustDue_ -= 1;
    for (int i = 0; i < n; ++i) {
        const tk::VehicleController::WheelContact c = vc->wheelContact(i);
        tk::Vec3& last = lastMark_[size_t(i)];
        // Leaving the ground ends the mark, so landing does not draw a line across the gap.
        if (!c.onGround) { last = tk::Vec3(kNoMark); continue; }
        if (puff && offRoad(c.ground)) fx->emit(dustKind(), c.point + tk::Vec3(0, 0.2f, 0), {0, 0.8f, 0}, 0.8f, 1);
        if (c.slide >= skidFrom && speed > 5) {
            // The first sliding frame only stores the point. After that the stored point stays
            // until the wheel is over 0.25 away, so short steps add up: at 0.1 a frame, a piece is
            // drawn on the third.
            if (last.y > kNoMark / 2 && glm::length(c.point - last) > 0.25f) {
                fx->mark(last, c.point, 0.5f, std::min(1.0f, c.slide + 0.3f));
                last = c.point;
            } else if (last.y <= kNoMark / 2) {
                last = c.point;
            }
        } else {
            last = tk::Vec3(kNoMark);
        }
    }
}

void TruckEffects::impact(float force) {
    // Sparks and dust where the front meets what it hit, more the harder the knock.
    // (just behind the bumper, so they fly up into view over the cab rather than inside the
    // thing that was hit).
    const tk::Vec3 front = transform().position() + transform().forward() * 0.8f + tk::Vec3(0, 1.6f, 0);
    const tk::Vec3 back = -transform().forward() * 4.0f;
    if (auto* fx = engine().module<tk::Particles>()) {
        // TruckSounds gives a force of 0.5 to 1, which makes 120 to 180 sparks and 31 to 46 dust
        // puffs.
        fx->emit(sparkKind(), front, back + tk::Vec3(0, 5, 0), 6.0f, int(60 + 120 * force));
        fx->emit(dustKind(), front, back * 0.4f + tk::Vec3(0, 1, 0), 2.0f, int(16 + 30 * force));
    }
    // Raised outside the particle check, so listeners hear of the knock even with no particle
    // module.
    engine().service<MissionEvents>().knocks.raise(force);
}

void TruckEffects::splash() {
    // Entering a second dead area while sinking must not restart the descent or the splash.
    if (sinking_ >= 0) return;
    sinking_ = 0;
    sunk_ = 0;
    auto* fx = engine().module<tk::Particles>();
    if (!fx) return;
    const tk::Vec3 at = transform().position();
    const tk::Vec3 v = getComponent<tk::Rigidbody>() ? getComponent<tk::Rigidbody>()->velocity() : tk::Vec3(0);
    fx->emit(sprayKind(), at + tk::Vec3(0, 0.5f, 0), tk::Vec3(v.x * 0.3f, 6, v.z * 0.3f), 4.0f, 260);
    fx->emit(sprayKind(), at + transform().forward() * 2.0f, tk::Vec3(0, 8, 0), 3.0f, 120);
    // Held by the water: it glides to rest (BrakeToRest) and goes down.
    if (auto* body = getComponent<tk::Rigidbody>()) body->setKinematic(true);
}

void TruckEffects::onTriggerEnter(tk::Collider& other) {
    if (other.gameObject().tag == "DeadArea") splash();
}
