#include "core/TruckSounds.h"

#include "core/TruckDriver.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Sounds.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehicleController.h"

#include <algorithm>

TK_REGISTER(TruckSounds) {
    t.field("engineSound", &TruckSounds::engineSound);
    t.field("hornSound", &TruckSounds::hornSound);
    t.field("crashSound", &TruckSounds::crashSound);
    t.field("crashSpeedLoss", &TruckSounds::crashSpeedLoss);
    t.field("tyreSound", &TruckSounds::tyreSound);
    t.field("airBrakeSound", &TruckSounds::airBrakeSound);
    t.field("reverseSound", &TruckSounds::reverseSound);
}

namespace {

float approach(float current, float target, float maxStep) {
    if (current < target) return std::min(target, current + maxStep);
    return std::max(target, current - maxStep);
}

} // namespace

void TruckSounds::stopEngine() {
    if (tk::AudioSource* s = engineSound.get(); s && s->isPlaying()) s->stop();
}

void TruckSounds::stopLoops() {
    stopEngine();
    for (auto* loop : {tyreSound.get(), reverseSound.get()})
        if (loop && loop->isPlaying()) loop->stop();
    squeal_ = 0;
}

void TruckSounds::onDisable() {
    stopLoops();
    lastGroundSpeed_ = -1;
}

void TruckSounds::hiss() {
    if (tk::AudioSource* s = airBrakeSound.get()) s->play();
    hissed_ = true;
}

void TruckSounds::updateTyresAndBeeper(float dt, float kmh, float slide) {
    // A squeal needs some speed; it swells fast and dies away a little slower.
    const float want = std::abs(kmh) > 8 ? std::clamp((slide - 0.15f) / 0.5f, 0.0f, 1.0f) : 0.0f;
    squeal_ = approach(squeal_, want, (want > squeal_ ? 6.0f : 3.0f) * dt);
    if (tk::AudioSource* s = tyreSound.get()) {
        if (tyreVolume_ < 0) tyreVolume_ = s->volume;
        s->setVolume(tyreVolume_ * squeal_);
        s->setPitch(0.9f + 0.25f * squeal_);
        if (squeal_ > 0.01f && !s->isPlaying()) s->play();
        else if (squeal_ <= 0.01f && s->isPlaying()) s->stop();
    }
    if (tk::AudioSource* s = reverseSound.get()) {
        const bool reversing = kmh < -0.8f;
        if (reversing && !s->isPlaying()) s->play();
        else if (!reversing && s->isPlaying()) s->stop();
    }
}

void TruckSounds::updateAirBrakes(float dt, float kmh, bool braking) {
    sinceBraking_ = braking && std::abs(kmh) > 5 ? 0.0f : sinceBraking_ + dt;
    if (std::abs(kmh) > 5) hissed_ = false;
    // Braked to rest: a stop, not a roll to a halt with no pedal.
    if (!hissed_ && std::abs(kmh) < 1.0f && sinceBraking_ < 1.5f) hiss();
}

void TruckSounds::lateUpdate() {
    const float dt = engine().time().deltaTime;
    auto* vc = getComponent<tk::VehicleController>();
    const TruckDriver* driver = getComponent<TruckDriver>();
    // A truck on show (its controller off) has no horn; one held at the pump has.
    if (driver && driver->hornPressed() && vc && vc->isActiveAndEnabled())
        if (tk::AudioSource* horn = hornSound.get()) horn->play();

    if (!vc || !vc->driven()) {
        stopLoops();
        rpm_ = 0;
        lastGroundSpeed_ = -1;
        return;
    }

    // The revs follow the road speed, as a share of the top speed either way, with the pedal
    // that pulls (the throttle, or the brake when it reverses) adding to them. Standing with no
    // pedal pressed is idle.
    const tk::VehicleInputs& in = vc->inputs();
    const float v = vc->speedKmh();
    const float share = v >= 0 ? v / std::max(vc->topSpeed, 1.0f) : -v / std::max(vc->reverseSpeed, 1.0f);
    const float load = in.throttle > 0 ? in.throttle : (v < 1.8f ? in.brake : 0.0f);
    const float target = std::clamp(0.75f * std::clamp(share, 0.0f, 1.0f) + 0.25f * load, 0.0f, 1.0f);
    rpm_ = approach(rpm_, target, 1.5f * dt);

    if (tk::AudioSource* s = engineSound.get()) {
        if (engineVolume_ < 0) engineVolume_ = s->volume;
        const tk::EngineTone tone = tk::engineTone(rpm_);
        s->setPitch(tone.pitch);
        s->setVolume(engineVolume_ * tone.volume);
        if (!s->isPlaying()) s->play();
    }

    // A hard knock: the chassis loses a lot of its speed over the ground in one frame. Braking,
    // even flat out, takes a fraction of a km/h per frame; a reset's lift is no knock.
    const tk::Vec3 vel = vc->body()->velocity();
    const float ground = glm::length(tk::Vec2(vel.x, vel.z));
    sinceCrash_ += dt;
    if (vc->resetCount() != resets_) lastGroundSpeed_ = -1;
    resets_ = vc->resetCount();
    const bool knock = lastGroundSpeed_ >= 0 && crashSpeedLoss > 0 && (lastGroundSpeed_ - ground) * 3.6f > crashSpeedLoss;
    if (knock && sinceCrash_ >= 1.0f) {
        // A knock at the threshold is a thud at half volume; four times that is full.
        const float loss = (lastGroundSpeed_ - ground) * 3.6f;
        ++crashes_;
        lastCrash_ = std::clamp(0.5f + 0.5f * (loss - crashSpeedLoss) / (3 * crashSpeedLoss), 0.5f, 1.0f);
        if (tk::AudioSource* c = crashSound.get()) {
            if (crashVolume_ < 0) crashVolume_ = c->volume;
            c->setVolume(crashVolume_ * lastCrash_);
            c->play();
        }
        sinceCrash_ = 0;
    }
    lastGroundSpeed_ = ground;
    updateTyresAndBeeper(dt, v, vc->slide());
    updateAirBrakes(dt, v, vc->braking());
}
