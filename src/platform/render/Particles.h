#pragma once
// The effects of a drive drawn as particles: exhaust smoke, dust, sparks and spray as soft or
// glowing sprites that face the camera, and skid marks as streaks lying on the ground. All of
// it lives in two fixed pools (the budget): when a pool is full the oldest goes first, so the
// cost of a frame never grows past what the budget allows. It runs in scaled game time (a
// paused game holds its smoke in the air) and is cleared when a scene goes.
#include "platform/core/Math.h"
#include "platform/core/Module.h"

#include <cstdint>
#include <vector>

namespace tk {

// How one kind of particle looks and moves, from birth to the end of its life.
struct ParticleKind {
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
    float startSize = 0.5f, endSize = 1.0f; // metres across
    float life = 1.0f;                      // seconds
    float drag = 0.5f;                      // share of the speed lost per second
    float gravity = 0;                      // m/s^2 downwards (negative rises)
    bool glow = false;                      // added light (sparks) instead of laid over
    // A colour on the way, reached at `midAt` of the life (0: straight from start to end), as
    // fire goes from white-hot through orange to soot.
    Color midColor{1, 1, 1, 1};
    float midAt = 0;
    // How the size eases from start to end: 1 evenly, more grows fast at first and then slows,
    // as a billow of fire or smoke does.
    float growth = 1;

    static ParticleKind smoke();
    static ParticleKind dust();
    static ParticleKind sparks();
    static ParticleKind spray();
};

class Particles : public Module {
public:
    static constexpr int kBudget = 2048;     // sprites alive at once
    static constexpr int kMarkBudget = 2048; // skid-mark streaks on the ground
    static constexpr float kMarkLife = 25.0f;

    struct Particle {
        Vec3 position{0}, velocity{0};
        float age = 0, life = 0;
        const ParticleKind* kind = nullptr;
        bool alive() const { return age < life; }
    };
    struct Mark {
        Vec3 from{0}, to{0};
        float width = 0, age = 0; // no width: an empty slot
        float strength = 1; // 0..1, how dark
    };

    // `count` particles of `kind` at `position`, moving at `velocity` give or take `spread`
    // metres per second in any direction. The kind must outlive its particles (use a static).
    void emit(const ParticleKind& kind, Vec3 position, Vec3 velocity, float spread, int count);
    // A dark streak on the ground from `from` to `to`.
    void mark(Vec3 from, Vec3 to, float width, float strength);
    // The pools' own scatter, -1..1: effects that spread where they emit draw from it too, so a
    // run is the same every time.
    float random();

    void beginFrame(Engine& engine) override;
    void sceneUnloading(Engine&) override { clear(); }
    void advance(float dt);
    void clear();

    int aliveCount() const { return alive_; }
    int markCount() const { return marks_; }
    const std::vector<Particle>& particles() const { return pool_; }
    const std::vector<Mark>& marks() const { return markPool_; }
    // The colour and size of a particle now.
    static Color colorOf(const Particle& p);
    static float sizeOf(const Particle& p);

private:
    std::vector<Particle> pool_ = std::vector<Particle>(kBudget);
    std::vector<Mark> markPool_ = std::vector<Mark>(kMarkBudget);
    int next_ = 0, nextMark_ = 0, alive_ = 0, marks_ = 0;
    uint32_t seed_ = 12345;
};

} // namespace tk
