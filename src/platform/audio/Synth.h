#pragma once
// Small building blocks for making the game's sounds: oscillators, filters, envelopes, noise,
// and buffers that wrap around so a loop joins itself without a click.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tk::synth {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2 * kPi;

using Buffer = std::vector<float>;

// Deterministic noise: the same sounds on every run.
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed ? seed : 1) {}
    float uniform();            // 0..1
    float bipolar() { return uniform() * 2 - 1; }
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }

private:
    uint32_t state_;
};

float midiHz(float note);

// Band-limited sawtooth and pulse (polyBLEP): phase in 0..1, dt = frequency / rate.
float saw(float phase, float dt);
float pulse(float phase, float dt, float width);
float triangle(float phase);

// One-pole low-pass, smooth enough for tone shaping.
struct LowPass {
    float z = 0;
    float a = 1;
    void set(float cutoffHz, int rate);
    float operator()(float x) { return z += a * (x - z); }
};

// State-variable filter (Chamberlin) with low-, band- and high-pass outputs.
struct Svf {
    float low = 0, band = 0, f = 0.1f, q = 1;
    void set(float cutoffHz, float resonance, int rate); // resonance 0.5 (soft) .. 10 (ringing)
    void step(float x) {
        low += f * band;
        float high = x - low - q * band;
        band += f * high;
        lastHigh = high;
    }
    float lastHigh = 0;
};

// Attack-decay-sustain-release level at time t of a note held for `length` seconds.
float adsr(float t, float length, float attack, float decay, float sustain, float release);

// Adds src into dst starting at `start`; what runs past the end continues at the beginning.
void addWrapped(Buffer& dst, long start, const Buffer& src, float gain = 1);
// Filters a loop so that its end flows into its start: the filter runs twice around.
template <class Filter>
void filterLoop(Buffer& b, Filter& f) {
    for (int pass = 0; pass < 2; ++pass)
        for (float& x : b) {
            float y = f(x);
            if (pass == 1) x = y;
        }
}
// Takes out any constant offset (a pulse wave's, say) with a gentle high-pass at about 20 Hz,
// run twice round for a loop; a sound that starts and ends silent stays so.
void removeDc(Buffer& b, int rate, bool loops = false);
// Scales to the given peak; soft-clips first when `drive` > 0.
void normalise(Buffer& b, float peak, float drive = 0);
float peakOf(const Buffer& b);

} // namespace tk::synth
