/*
 * Does the arithmetic of sound generation: oscillators, filter coefficients, envelopes and passes
 * over whole buffers. The oscillators hold no state, so the caller advances the phase and keeps it
 * within 0..1. The buffer passes change their buffer in place.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace tk::synth {

float Rng::uniform() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return float(state_ >> 8) / float(1u << 24);
}

float midiHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

namespace {
// Smooths the jump of a discontinuous wave over one sample on each side.
float blep(float t, float dt) {
    // At t = 0 this gives -1, which lifts saw() from -1 to 0, the middle of its jump; at t = dt
    // the correction has faded to 0.
    if (t < dt) { t /= dt; return t + t - t * t - 1; }
    if (t > 1 - dt) { t = (t - 1) / dt; return t * t + t + t + 1; }
    return 0;
}
} // namespace

float saw(float phase, float dt) { return 2 * phase - 1 - blep(phase, dt); }

float pulse(float phase, float dt, float width) {
    float v = phase < width ? 1.0f : -1.0f;
    v += blep(phase, dt);
    float shifted = phase - width;
    if (shifted < 0) shifted += 1;
    v -= blep(shifted, dt);
    return v;
}

float triangle(float phase) { return phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase; }

void LowPass::set(float cutoffHz, int rate) { a = 1 - std::exp(-kTwoPi * cutoffHz / float(rate)); }

void Svf::set(float cutoffHz, float resonance, int rate) {
    // The cap (7056 Hz at a rate of 44100) holds f to about 0.96, because step() becomes unstable
    // when f grows large.
    f = 2 * std::sin(kPi * std::min(cutoffHz, rate * 0.16f) / float(rate));
    q = 1 / std::max(resonance, 0.5f);
}

float adsr(float t, float length, float attack, float decay, float sustain, float release) {
    if (t < 0) return 0;
    auto held = [&](float at) {
        if (at < attack) return at / attack;
        if (at < attack + decay) return 1 - (1 - sustain) * (at - attack) / decay;
        return sustain;
    };
    if (t < length) return held(t);
    // The release starts from the level reached at `length`: with an attack of 0.1, a note of 0.05
    // fades from 0.5.
    float r = t - length;
    return r >= release ? 0 : held(length) * (1 - r / release);
}

void addWrapped(Buffer& dst, long start, const Buffer& src, float gain) {
    if (dst.empty()) return;
    const long n = long(dst.size());
    // The second modulo handles a negative start: -30 in a buffer of 100 becomes 70.
    long i = ((start % n) + n) % n;
    for (float s : src) {
        dst[size_t(i)] += s * gain;
        if (++i == n) i = 0;
    }
}

void removeDc(Buffer& b, int rate, bool loops) {
    const float r = 1.0f - kTwoPi * 20.0f / float(rate);
    float lastIn = 0, lastOut = 0;
    for (int pass = loops ? 0 : 1; pass < 2; ++pass)
        for (float& x : b) {
            const float y = x - lastIn + r * lastOut;
            lastIn = x;
            lastOut = y;
            if (pass == 1) x = y;
        }
}

float peakOf(const Buffer& b) {
    float p = 0;
    for (float x : b) p = std::max(p, std::abs(x));
    return p;
}

void normalise(Buffer& b, float peak, float drive) {
    if (drive > 0) {
        float p = peakOf(b);
        if (p > 0)
            for (float& x : b) x = std::tanh(drive * x / p);
    }
    // Measured again because tanh has changed the peak. A silent buffer is left as it is, which
    // avoids dividing by zero.
    float p = peakOf(b);
    if (p <= 0) return;
    for (float& x : b) x *= peak / p;
}

} // namespace tk::synth
