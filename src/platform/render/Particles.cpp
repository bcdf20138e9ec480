/*
 * Simulates sprites and ground marks in two fixed ring buffers. emit() and mark() write at a
 * cursor that wraps round, advance() ages what is alive, moves the sprites and recounts both
 * pools, and clear() empties the slots without freeing them. Expired entries stay in place until
 * overwritten, so readers must test each slot.
 */
#include "platform/render/Particles.h"

#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace tk {

ParticleKind ParticleKind::smoke() {
    // The values follow ParticleKind's field order: colours, sizes, life, drag, gravity, glow; the
    // fields after glow keep their defaults. Gravity of -0.6 makes smoke rise.
    return {{0.32f, 0.32f, 0.34f, 0.45f}, {0.55f, 0.55f, 0.58f, 0}, 0.35f, 2.2f, 2.2f, 0.8f, -0.6f, false};
}
ParticleKind ParticleKind::dust() {
    return {{0.62f, 0.52f, 0.36f, 0.55f}, {0.7f, 0.62f, 0.48f, 0}, 0.6f, 3.0f, 1.6f, 1.2f, -0.2f, false};
}
ParticleKind ParticleKind::sparks() {
    return {{1.0f, 0.9f, 0.5f, 1}, {1.0f, 0.4f, 0.05f, 0}, 0.4f, 0.12f, 0.7f, 0.5f, 9.8f, true};
}
ParticleKind ParticleKind::spray() {
    return {{0.85f, 0.92f, 1.0f, 0.8f}, {0.75f, 0.85f, 0.95f, 0}, 0.6f, 2.6f, 1.4f, 0.4f, 9.8f, false};
}

float Particles::random() {
    seed_ = seed_ * 1664525u + 1013904223u;
    // The top 24 bits over 2^23 give 0 to just under 2, so the result runs from -1 to just under
    // 1.
    return float(seed_ >> 8) / float(1u << 23) - 1.0f;
}

void Particles::emit(const ParticleKind& kind, Vec3 position, Vec3 velocity, float spread, int count) {
    for (int i = 0; i < count; ++i) {
        Particle& p = pool_[size_t(next_)];
        // Tested before the slot is overwritten: replacing a live particle leaves the number alive
        // unchanged.
        if (!p.alive()) ++alive_;
        next_ = (next_ + 1) % kBudget; // full: the oldest makes room
        p.kind = &kind;
        p.position = position;
        p.velocity = velocity + spread * Vec3(random(), random(), random());
        p.age = 0;
        // A little spread in life keeps a puff from vanishing all at once.
        p.life = kind.life * (0.8f + 0.2f * (random() + 1));
    }
}

void Particles::mark(Vec3 from, Vec3 to, float width, float strength) {
    Mark& m = markPool_[size_t(nextMark_)];
    if (m.width <= 0 || m.age >= kMarkLife) marks_ = std::min(marks_ + 1, kMarkBudget); // a free slot
    nextMark_ = (nextMark_ + 1) % kMarkBudget;
    m = {from, to, width, 0, std::clamp(strength, 0.0f, 1.0f)};
}

void Particles::beginFrame(Engine& engine) { advance(engine.time().deltaTime); }

void Particles::advance(float dt) {
    if (dt <= 0) return;
    int alive = 0;
    for (Particle& p : pool_) {
        if (!p.alive()) continue;
        p.age += dt;
        if (!p.alive()) continue;
        ++alive;
        // The floor of 0 keeps a long step from reversing the motion: drag 0.8 with dt 2 would
        // give -0.6.
        p.velocity *= std::max(0.0f, 1.0f - p.kind->drag * dt);
        p.velocity.y -= p.kind->gravity * dt;
        p.position += p.velocity * dt;
    }
    alive_ = alive;
    int marks = 0;
    for (Mark& m : markPool_) {
        if (m.width <= 0 || m.age >= kMarkLife) continue;
        m.age += dt;
        marks += m.age < kMarkLife;
    }
    marks_ = marks;
}

void Particles::clear() {
    for (Particle& p : pool_) p.age = p.life = 0;
    for (Mark& m : markPool_) m = {};
    alive_ = marks_ = next_ = nextMark_ = 0;
}

Color Particles::colorOf(const Particle& p) {
    const float t = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
    const ParticleKind& k = *p.kind;
    // These bounds keep both divisors above zero. With midAt 0.25 and t 0.5, the colour is a third
    // of the way from midColor to endColor.
    if (k.midAt > 0 && k.midAt < 1)
        return t < k.midAt ? glm::mix(k.startColor, k.midColor, t / k.midAt)
                           : glm::mix(k.midColor, k.endColor, (t - k.midAt) / (1 - k.midAt));
    return glm::mix(k.startColor, k.endColor, t);
}

float Particles::sizeOf(const Particle& p) {
    const float t = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
    // Growth 2 at t 0.5 gives 1 - 0.5 * 0.5 = 0.75, so three quarters of the size change is done
    // at half the life.
    const float eased = p.kind->growth == 1 ? t : 1 - std::pow(1 - t, std::max(p.kind->growth, 0.01f));
    return p.kind->startSize + (p.kind->endSize - p.kind->startSize) * eased;
}

} // namespace tk
