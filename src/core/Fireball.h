#pragma once
// The wrecked tanker going up, drawn with the particle pools (Particles.h). Each part starts when
// its object becomes active (the truck switches both on at a wreck), plays once in scaled game
// time and switches its object off again when it has thrown its last particle, so a later wreck
// of the same drive plays it anew; the particles it threw live out their lives in the pool.
#include "platform/core/Component.h"
#include "platform/core/Math.h"


namespace tk { class Particles; }

// The blast: a short white flash, a ball of fire that billows up and burns from yellow-white
// through orange to soot, burning sparks and dark debris flung out of it, and then the wreck
// burning on with smaller flames for a few seconds.
class Fireball : public tk::Component {
    TK_COMPONENT(Fireball, tk::Component)
public:
    float scale = 1; // the size of the whole blast (1: a full tanker)
    // The most sprites the blast has alive at once, and how long it goes on throwing fire.
    static constexpr int kMostSprites = 320;
    static constexpr float kBurnTime = 4.0f;

    void onEnable() override;
    void update() override;
    bool burning() const { return age_ >= 0; }

private:
    void burst(tk::Particles& fx, tk::Vec3 at);
    float age_ = -1, fireDue_ = 0;
};
