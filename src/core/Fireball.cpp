#include "core/Fireball.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/Particles.h"

#include <algorithm>
#include <cmath>

TK_REGISTER(Fireball) {
    t.field("scale", &Fireball::scale);
}

namespace {

using tk::ParticleKind;

// The flash: a few big white-hot glows, gone in a quarter of a second.
const ParticleKind& flashKind() {
    static const ParticleKind k{{1.0f, 0.95f, 0.8f, 0.9f}, {1.0f, 0.55f, 0.15f, 0}, 3.0f, 9.0f, 0.22f, 0, 0, true,
                                {1.0f, 0.8f, 0.45f, 0.6f}, 0.3f, 2.0f};
    return k;
}
// The glowing heart of the fire: yellow-white, then orange, dying to a dull red.
const ParticleKind& fireGlowKind() {
    static const ParticleKind k{{1.0f, 0.9f, 0.6f, 0.55f}, {0.4f, 0.05f, 0.0f, 0}, 1.0f, 3.6f, 0.9f, 2.6f, -7.0f, true,
                                {1.0f, 0.45f, 0.08f, 0.35f}, 0.35f, 2.2f};
    return k;
}
// The body of the fire laid over the view: orange flame going over to black soot.
const ParticleKind& flameKind() {
    static const ParticleKind k{{1.0f, 0.72f, 0.3f, 0.8f}, {0.07f, 0.06f, 0.06f, 0}, 1.3f, 4.6f, 1.4f, 2.2f, -7.0f, false,
                                {0.85f, 0.3f, 0.05f, 0.65f}, 0.3f, 1.8f};
    return k;
}
// Flames licking up off the burning wreck once the ball has gone.
const ParticleKind& lickKind() {
    static const ParticleKind k{{1.0f, 0.75f, 0.35f, 0.85f}, {0.1f, 0.07f, 0.06f, 0}, 1.0f, 2.8f, 0.9f, 1.5f, -6.0f, false,
                                {0.95f, 0.35f, 0.05f, 0.7f}, 0.4f, 1.5f};
    return k;
}
// Burning bits flung out, falling in arcs.
const ParticleKind& emberKind() {
    static const ParticleKind k{{1.0f, 0.8f, 0.4f, 1.0f}, {0.9f, 0.25f, 0.02f, 0}, 0.22f, 0.1f, 1.4f, 0.4f, 9.8f, true,
                                {1.0f, 0.5f, 0.1f, 0.9f}, 0.5f, 1.0f};
    return k;
}
// Dark pieces of the wreck thrown up and falling back.
const ParticleKind& debrisKind() {
    static const ParticleKind k{{0.08f, 0.07f, 0.06f, 1.0f}, {0.1f, 0.09f, 0.08f, 0}, 0.25f, 0.2f, 1.6f, 0.2f, 9.8f, false,
                                {0.1f, 0.09f, 0.08f, 0.9f}, 0.75f, 1.0f};
    return k;
}

} // namespace

void Fireball::onEnable() {
    age_ = 0;
    fireDue_ = 0;
}

void Fireball::burst(tk::Particles& fx, tk::Vec3 at) {
    const float s = scale;
    fx.emit(flashKind(), at + tk::Vec3(0, 0.5f * s, 0), {0, 1.0f, 0}, 0.8f * s, 3);
    for (int i = 0; i < 40; ++i) {
        const tk::Vec3 p = at + s * tk::Vec3(1.6f * fx.random(), 0.8f * fx.random(), 2.2f * fx.random());
        fx.emit(fireGlowKind(), p, {0, 5.0f * s, 0}, 4.5f * s, 1);
        fx.emit(flameKind(), p, {0, 4.5f * s, 0}, 3.5f * s, 1);
    }
    fx.emit(emberKind(), at + tk::Vec3(0, 1.0f * s, 0), {0, 9.0f * s, 0}, 9.0f * s, 40);
    fx.emit(debrisKind(), at + tk::Vec3(0, 1.0f * s, 0), {0, 8.0f * s, 0}, 7.0f * s, 16);
}

void Fireball::update() {
    const float dt = engine().time().deltaTime;
    if (age_ < 0 || dt <= 0) return;
    tk::Particles* fx = engine().module<tk::Particles>();
    const tk::Vec3 at = transform().position();
    if (age_ == 0 && fx) burst(*fx, at);
    age_ += dt;
    // The ball goes on billowing up for a moment, less and less; then the wreck burns on with
    // smaller flames, dying down.
    const float ball = std::exp(-age_ / 0.3f), left = std::max(0.0f, 1 - age_ / kBurnTime);
    fireDue_ += dt * (180.0f * ball + 40.0f * left);
    while (fx && fireDue_ >= 1) {
        fireDue_ -= 1;
        const tk::Vec3 p = at + scale * tk::Vec3(1.4f * fx->random(), 0.6f + 0.6f * fx->random(), 2.0f * fx->random());
        if (fx->random() * 0.5f + 0.5f < ball)
            fx->emit(fx->random() > 0 ? fireGlowKind() : flameKind(), p, {0, 4.5f * scale, 0}, 3.0f * scale, 1);
        else
            fx->emit(fx->random() > 0 ? lickKind() : fireGlowKind(), p + tk::Vec3(0, 0.8f * scale, 0), {0, 2.0f * scale, 0}, 1.0f * scale, 1);
    }
    if (age_ >= kBurnTime) {
        age_ = -1;
        gameObject().setActive(false);
    }
}
