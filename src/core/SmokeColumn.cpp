#include "core/SmokeColumn.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/Particles.h"

#include <algorithm>
#include <cmath>

TK_REGISTER(SmokeColumn) {
    t.field("scale", &SmokeColumn::scale);
    t.field("wind", &SmokeColumn::wind);
}

namespace {

using tk::ParticleKind;

// The column: thick and dark low down (lit a little by the fire at birth), thinning to a pale
// grey as it spreads.
const ParticleKind& columnKind() {
    static const ParticleKind k{{0.2f, 0.14f, 0.1f, 0.1f}, {0.5f, 0.5f, 0.52f, 0}, 1.8f, 8.5f, 4.5f, 0.5f, -2.0f, false,
                                {0.1f, 0.095f, 0.095f, 0.3f}, 0.14f, 1.6f};
    return k;
}

} // namespace

void SmokeColumn::onEnable() {
    age_ = 0;
    due_ = 0;
}

void SmokeColumn::update() {
    const float dt = engine().time().deltaTime;
    if (age_ < 0 || dt <= 0) return;
    age_ += dt;
    // Thick at first, dying down: about 190 puffs in all.
    const float left = std::max(0.0f, 1 - age_ / kSmokeTime);
    due_ += dt * (10.0f + 90.0f * left);
    if (tk::Particles* fx = engine().module<tk::Particles>()) {
        const tk::Vec3 at = transform().position();
        while (due_ >= 1) {
            due_ -= 1;
            const tk::Vec3 p = at + scale * tk::Vec3(1.2f * fx->random(), 0.5f * fx->random(), 1.8f * fx->random());
            fx->emit(columnKind(), p, wind + tk::Vec3(0, 3.5f * scale, 0), 1.0f * scale, 1);
        }
    }
    if (age_ >= kSmokeTime) {
        age_ = -1;
        gameObject().setActive(false);
    }
}
