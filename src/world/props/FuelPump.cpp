/*
 * Runs one fill as a small state machine stepped in update: idle, filling, done. A fill begins
 * when the player is within reach with a kinematic body and IsTankerFull set, and ends when that
 * body stops being kinematic; done_ then keeps the pump from starting again. While it lasts,
 * share_ climbs from 0 to 1 and drives the gauge and the change from fill sound to full sound, and
 * the hose is laid out afresh each frame.
 */
#include "world/props/FuelPump.h"

#include "core/GameManager.h"
#include "core/Player.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

TK_REGISTER(FuelPump) {
    t.field("outlet", &FuelPump::outlet);
    t.field("hose", &FuelPump::hose);
    t.field("counter", &FuelPump::counter);
    t.field("gauge", &FuelPump::gauge);
    t.field("fillSound", &FuelPump::fillSound);
    t.field("fullSound", &FuelPump::fullSound);
    t.field("fillRate", &FuelPump::fillRate);
    t.field("reach", &FuelPump::reach);
    t.field("sag", &FuelPump::sag);
}

namespace {

tk::Vec3 fillerOf(Player& p) {
    tk::Object& truck = p.gameObject();
    for (size_t i = 0; i < truck.childCount(); ++i)
        if (truck.child(i)->name == "Filler") return truck.child(i)->transform.position();
    // With no "Filler" child the hose ends two units above the truck's origin.
    return truck.transform.position() + tk::Vec3(0, 2, 0);
}

} // namespace

void FuelPump::start() {
    if (tk::Object* g = gauge.get()) {
        // Height and bottom edge are read before the gauge is flattened, because update scales
        // back up from them. A gauge 2 high centred at y 1 has its bottom at 0.
        gaugeHeight_ = g->transform.localScale().y;
        gaugeBottom_ = g->transform.localPosition().y - 0.5f * gaugeHeight_;
        tk::Vec3 s = g->transform.localScale();
        g->transform.setLocalScale({s.x, 0.001f, s.z});
    }
    showHose(false);
}

void FuelPump::showHose(bool on) {
    if (tk::Object* h = hose.get(); h && h->activeSelf() != on) h->setActive(on);
}

// The hose as a chain of straight pieces along a hanging curve.
void FuelPump::placeHose(tk::Vec3 from, tk::Vec3 to) {
    tk::Object* h = hose.get();
    if (!h || h->childCount() == 0) return;
    const size_t n = h->childCount();
    // The factor 4u(1 - u) is 0 at both ends and 1 in the middle, so the ends stay fixed: with sag
    // 1.2 the hose hangs 0.9 low at u = 0.25 and 1.2 at u = 0.5.
    auto along = [&](float u) { return from + (to - from) * u - tk::Vec3(0, sag * 4 * u * (1 - u), 0); };
    for (size_t i = 0; i < n; ++i) {
        const tk::Vec3 a = along(float(i) / float(n)), b = along(float(i + 1) / float(n));
        const tk::Vec3 d = b - a;
        const float length = glm::length(d);
        // A piece this short has no usable direction to divide out, so it keeps its previous pose.
        if (length < 1e-4f) continue;
        tk::Transform& t = h->child(i)->transform;
        t.setPosition(0.5f * (a + b));
        t.setRotation(glm::rotation(tk::Vec3(0, 1, 0), d / length));
        const tk::Vec3 s = t.localScale();
        // The extra 0.02 carries a piece that far past both its ends, so neighbours overlap where
        // the curve bends.
        t.setLocalScale({s.x, 0.5f * length + 0.02f, s.z}); // the unit cylinder is 2 long
    }
}

void FuelPump::update() {
    Player* p = GameManager::player.get();
    tk::Rigidbody* body = p ? p->ThisRigidBody.get() : nullptr;
    const tk::Vec3 at = outlet ? outlet->transform.position() : transform().position();
    const bool here = p && glm::length(p->transform().position() - at) < reach;
    const bool held = body && body->isKinematic();
    const float dt = engine().time().deltaTime;

    if (!filling_ && !done_ && here && held && p->IsTankerFull) {
        filling_ = true;
        share_ = 0;
        showHose(true);
        if (tk::AudioSource* s = fillSound.get()) s->play();
    }
    if (!filling_) return;
    // Reach is not tested again here, so only the release ends a fill. Past this return p is
    // non-null, which the dereference below relies on.
    if (!held || !p) { // released: the fill is over
        filling_ = false;
        done_ = true;
        showHose(false);
        if (tk::AudioSource* s = fillSound.get(); s && s->isPlaying()) s->stop();
        return;
    }
    placeHose(at, fillerOf(*p));
    if (!full_) {
        // At 0.3 per second the share reaches 1 after about 3.3 seconds; full_ then stops the
        // counter while the hose and gauge are still updated.
        share_ = std::min(1.0f, share_ + dt * fillRate);
        if (tk::Object* c = counter.get()) c->transform.rotate({0, 0, 540.0f * dt});
        if (share_ >= 1.0f) {
            full_ = true;
            if (tk::AudioSource* s = fillSound.get(); s && s->isPlaying()) s->stop();
            if (tk::AudioSource* s = fullSound.get()) s->play();
        }
    }
    if (tk::Object* g = gauge.get()) {
        tk::Vec3 s = g->transform.localScale();
        // With height 2 and bottom 0, a share of 0.25 gives h = 0.5 and a centre at 0.25, so the
        // lower edge stays put.
        const float h = std::max(0.001f, gaugeHeight_ * share_);
        g->transform.setLocalScale({s.x, h, s.z}); // it rises from its bottom edge
        tk::Vec3 p = g->transform.localPosition();
        g->transform.setLocalPosition({p.x, gaugeBottom_ + 0.5f * h, p.z});
    }
}
