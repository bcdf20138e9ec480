#include "platform/audio/Sounds.h"

#include <algorithm>
#include <cmath>

namespace tk {

using namespace synth;

namespace {
Buffer silence(float seconds, int rate) { return Buffer(size_t(std::lround(seconds * float(rate))), 0.0f); }
float secondsAt(size_t i, int rate) { return float(i) / float(rate); }
} // namespace

namespace sounds {

// A short, soft tick with a little body: the menus' buttons.
Buffer click(int rate) {
    Buffer b = silence(0.06f, rate);
    Rng rng(7);
    Svf tick;
    tick.set(3500, 1.5f, rate);
    for (size_t i = 0; i < b.size(); ++i) {
        float t = secondsAt(i, rate);
        tick.step(rng.bipolar() * std::exp(-t / 0.002f));
        float body = std::sin(kTwoPi * 1250 * t) * std::exp(-t / 0.012f);
        float low = std::sin(kTwoPi * 520 * t) * std::exp(-t / 0.02f) * 0.5f;
        b[i] = tick.band * 0.8f + body * 0.6f + low;
    }
    normalise(b, 0.6f);
    return b;
}

// One second of a four-cylinder diesel at its base speed (40 firings a second). Played at
// other pitches it covers idle to flat out; every part repeats a whole number of times in the
// loop, so it joins without a seam.
Buffer engine(int rate) {
    Buffer b = silence(1.0f, rate);
    const int firings = 40;
    const float cycle = 1.0f / float(firings);
    const float strength[4] = {1.0f, 0.82f, 0.93f, 0.78f};
    Rng rng(11);
    Buffer excite(b.size());
    for (size_t i = 0; i < b.size(); ++i) {
        float t = secondsAt(i, rate);
        int k = int(t / cycle);
        float inCycle = t - float(k) * cycle;
        float pulseEnv = std::exp(-inCycle / 0.0045f);
        excite[i] = pulseEnv * strength[k % 4] * (0.55f + 0.45f * rng.bipolar());
    }
    // The exhaust's body: two resonances and the dull thud of the block.
    Svf body1, body2;
    body1.set(110, 2.5f, rate);
    body2.set(320, 3.0f, rate);
    struct Bodies { Svf& a; Svf& b; float operator()(float x) { a.step(x); b.step(x); return a.band * 1.2f + b.band * 0.6f; } } bodies{body1, body2};
    Buffer shaped = excite;
    filterLoop(shaped, bodies);
    LowPass rumble;
    rumble.set(900, rate);
    filterLoop(excite, rumble);
    for (size_t i = 0; i < b.size(); ++i) {
        float t = secondsAt(i, rate);
        float hum = 0.35f * std::sin(kTwoPi * 40 * t) + 0.2f * std::sin(kTwoPi * 80 * t + 0.7f) +
                    0.08f * std::sin(kTwoPi * 120 * t + 1.9f);
        b[i] = shaped[i] + excite[i] * 0.5f + hum * 0.12f;
    }
    removeDc(b, rate, true); // the firing pulses are all one way
    normalise(b, 0.75f, 1.6f);
    return b;
}

// A truck hitting something: a deep thump, a burst of noise, ringing sheet metal and debris.
Buffer crash(int rate) {
    Buffer b = silence(1.6f, rate);
    Rng rng(23);
    LowPass burstTone;
    burstTone.set(2200, rate);
    const float partials[] = {187, 294, 461, 652, 918, 1273, 1740};
    float phases[7];
    for (float& p : phases) p = rng.range(0, kTwoPi);
    float thumpPhase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = secondsAt(i, rate);
        float thumpHz = 45 + 70 * std::exp(-t / 0.05f);
        thumpPhase += kTwoPi * thumpHz / float(rate);
        float thump = std::sin(thumpPhase) * std::exp(-t / 0.22f);
        float burst = burstTone(rng.bipolar()) * std::exp(-t / 0.25f) * (t < 0.003f ? t / 0.003f : 1.0f);
        float metal = 0;
        for (int p = 0; p < 7; ++p)
            metal += std::sin(kTwoPi * partials[p] * t + phases[p]) * std::exp(-t / (0.9f - 0.1f * float(p))) / float(p + 2);
        b[i] = thump * 0.9f + burst * 1.4f + metal * 0.8f;
    }
    // Bits falling after the blow.
    for (int k = 0; k < 14; ++k) {
        float at = rng.range(0.12f, 1.1f);
        Buffer bit = silence(0.04f, rate);
        Svf ring;
        ring.set(rng.range(1800, 5200), 6, rate);
        for (size_t i = 0; i < bit.size(); ++i) {
            ring.step(rng.bipolar() * std::exp(-secondsAt(i, rate) / 0.004f));
            bit[i] = ring.band;
        }
        float gain = rng.range(0.1f, 0.35f) * (1.2f - at);
        size_t start = size_t(at * float(rate));
        for (size_t i = 0; i < bit.size() && start + i < b.size(); ++i) b[start + i] += bit[i] * gain;
    }
    normalise(b, 0.85f, 1.3f);
    return b;
}

// Fuel rushing into the tank: a steady gush with bubbles breaking through, two seconds of loop.
Buffer fill(int rate) {
    Buffer b = silence(2.0f, rate);
    Rng rng(31);
    Buffer rush(b.size());
    for (float& x : rush) x = rng.bipolar();
    Svf gush;
    gush.set(700, 0.8f, rate);
    struct Band { Svf& f; float operator()(float x) { f.step(x); return f.band + 0.3f * f.low; } } band{gush};
    filterLoop(rush, band);
    LowPass dark;
    dark.set(1500, rate);
    filterLoop(rush, dark);
    for (size_t i = 0; i < b.size(); ++i) {
        float t = secondsAt(i, rate);
        // Three swells a second, a whole number of them in the loop.
        b[i] = rush[i] * (0.75f + 0.25f * std::sin(kTwoPi * 3 * t));
    }
    for (int k = 0; k < 46; ++k) {
        float f0 = rng.range(380, 1100);
        float len = rng.range(0.015f, 0.035f);
        Buffer bubble = silence(len, rate);
        float phase = 0;
        for (size_t i = 0; i < bubble.size(); ++i) {
            float t = secondsAt(i, rate);
            phase += kTwoPi * f0 * (1 + 3.5f * t / len) / float(rate);
            bubble[i] = std::sin(phase) * std::sin(kPi * t / len);
        }
        addWrapped(b, long(rng.range(0, 2.0f) * float(rate)), bubble, rng.range(0.15f, 0.45f));
    }
    normalise(b, 0.6f);
    return b;
}

// A two-tone air horn: brassy chords that swell in and fall away.
Buffer horn(int rate) {
    Buffer b = silence(1.1f, rate);
    const float notes[] = {midiHz(51), midiHz(55), midiHz(58)}; // E flat major
    const float length = 0.85f;
    float phases[3] = {0, 0.3f, 0.6f};
    Svf tone;
    tone.set(1400, 1.2f, rate);
    for (size_t i = 0; i < b.size(); ++i) {
        float t = secondsAt(i, rate);
        float env = adsr(t, length, 0.04f, 0.1f, 0.85f, 0.2f);
        float bend = 1 - 0.04f * std::exp(-t / 0.05f); // air pressure builds: starts a little flat
        float x = 0;
        for (int n = 0; n < 3; ++n) {
            float hz = notes[n] * bend * (1 + 0.002f * std::sin(kTwoPi * 5.5f * t + float(n)));
            float dt = hz / float(rate);
            phases[n] += dt;
            if (phases[n] >= 1) phases[n] -= 1;
            x += pulse(phases[n], dt, 0.3f) * 0.6f + saw(phases[n], dt) * 0.4f;
        }
        tone.step(x * env);
        b[i] = tone.low + tone.band * 0.5f;
    }
    // The narrow pulses carry a large constant offset; a speaker would thump with it.
    removeDc(b, rate);
    normalise(b, 0.65f, 1.8f);
    return b;
}

// A bright rising bell arpeggio for stars and pickups.
Buffer chime(int rate) {
    Buffer b = silence(1.0f, rate);
    const float notes[] = {midiHz(88), midiHz(92), midiHz(95), midiHz(100)}; // E major up to E7
    for (int n = 0; n < 4; ++n) {
        float start = 0.07f * float(n);
        for (size_t i = size_t(start * float(rate)); i < b.size(); ++i) {
            float t = secondsAt(i, rate) - start;
            float hz = notes[n];
            float env = std::exp(-t / 0.28f) * std::min(1.0f, t / 0.002f);
            b[i] += env * (std::sin(kTwoPi * hz * t) + 0.25f * std::sin(kTwoPi * hz * 2.76f * t) * std::exp(-t / 0.08f) +
                           0.1f * std::sin(kTwoPi * hz * 5.4f * t) * std::exp(-t / 0.04f));
        }
    }
    normalise(b, 0.7f);
    return b;
}

// Compressed air let out of the brakes: a sharp hiss that settles, with a little rattle of the
// valve at its start.
Buffer airBrake(int rate) {
    Buffer b = silence(0.9f, rate);
    Rng rng(41);
    Svf hiss;
    hiss.set(5200, 0.7f, rate);
    Svf valve;
    valve.set(420, 4.0f, rate);
    for (size_t i = 0; i < b.size(); ++i) {
        float t = secondsAt(i, rate);
        float env = std::min(1.0f, t / 0.01f) * std::exp(-t / 0.3f);
        hiss.step(rng.bipolar());
        valve.step(rng.bipolar() * std::exp(-t / 0.03f));
        b[i] = (hiss.band + 0.4f * hiss.lastHigh) * env + valve.band * 0.8f;
    }
    removeDc(b, rate);
    normalise(b, 0.6f);
    return b;
}

// Tyres sliding on tarmac: a rough, wavering squeal; one second of loop.
Buffer tyres(int rate) {
    Buffer b = silence(1.0f, rate);
    Rng rng(53);
    Buffer rough(b.size());
    for (float& x : rough) x = rng.bipolar();
    Svf squeal;
    squeal.set(1150, 9.0f, rate);
    struct Ring { Svf& f; float operator()(float x) { f.step(x); return f.band; } } ring{squeal};
    filterLoop(rough, ring);
    for (size_t i = 0; i < b.size(); ++i) {
        float t = secondsAt(i, rate);
        // The squeal wavers five times a second, a whole number of times in the loop.
        float waver = 0.7f + 0.3f * std::sin(kTwoPi * 5 * t) * std::sin(kTwoPi * 2 * t + 0.4f);
        b[i] = rough[i] * waver;
    }
    removeDc(b, rate, true);
    normalise(b, 0.5f, 1.2f);
    return b;
}

// The reversing alarm: a clean 1 kHz beep, half a second on and half off, as one loop.
Buffer reverseBeeper(int rate) {
    Buffer b = silence(1.0f, rate);
    for (size_t i = 0; i < b.size(); ++i) {
        float t = secondsAt(i, rate);
        float on = t < 0.5f ? std::min({1.0f, t / 0.005f, (0.5f - t) / 0.005f}) : 0.0f;
        b[i] = on * (std::sin(kTwoPi * 1000 * t) + 0.15f * std::sin(kTwoPi * 3000 * t));
    }
    normalise(b, 0.45f);
    return b;
}

} // namespace sounds

EngineTone engineTone(float rpm) {
    rpm = std::clamp(rpm, 0.0f, 1.0f);
    return {0.6f + 1.3f * rpm, 0.45f + 0.55f * rpm};
}

const std::vector<BuiltInSound>& builtInSounds() {
    static const std::vector<BuiltInSound> table = {
        {"click", 0.06f, false, sounds::click},
        {"engine", 1.0f, true, sounds::engine},
        {"crash", 1.6f, false, sounds::crash},
        {"fill", 2.0f, true, sounds::fill},
        {"horn", 1.1f, false, sounds::horn},
        {"chime", 1.0f, false, sounds::chime},
        {"music_menu", 20.0f, true, sounds::menuMusic},
        {"music_road", 16.0f, true, sounds::roadMusic},
        {"airbrake", 0.9f, false, sounds::airBrake},
        {"tyres", 1.0f, true, sounds::tyres},
        {"reverse", 1.0f, true, sounds::reverseBeeper},
    };
    return table;
}

const BuiltInSound* findBuiltInSound(const std::string& name) {
    for (const auto& s : builtInSounds())
        if (name == s.name) return &s;
    return nullptr;
}

} // namespace tk
