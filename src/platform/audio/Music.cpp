// The two background loops: a calm one for the menus and a driving one for the road. Each is a
// few simple instruments playing an eight-bar progression; notes that ring past the last bar
// carry over into the first, so the loop has no seam.
#include "platform/audio/Sounds.h"

#include <cmath>
#include <vector>

namespace tk {

using namespace synth;

namespace {

using Instrument = Buffer (*)(int rate, float hz, float seconds, float velocity);

// Soft pad: three slightly detuned saws under a gentle low-pass.
Buffer pad(int rate, float hz, float seconds, float velocity) {
    const float release = 0.9f;
    // The buffer runs past the held time by the release, because adsr reaches zero only at seconds
    // + release. A four-beat pad at 96 beats a minute is held 2.5 s and fills 3.4 s.
    Buffer b(size_t((seconds + release) * float(rate)));
    // Spread starting phases keep the three saws from all jumping at the same sample when the note
    // begins.
    float phase[3] = {0, 0.33f, 0.67f};
    const float detune[3] = {1.0f, 1.0035f, 0.9967f};
    Svf f;
    // The cutoff follows the pitch up to 360 Hz and then stays at 1800: middle C at about 262 Hz
    // gets 1308 Hz, the G above it gets 1800.
    f.set(std::min(1800.0f, hz * 5), 0.7f, rate);
    for (size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / float(rate);
        float x = 0;
        for (int v = 0; v < 3; ++v) {
            float dt = hz * detune[v] / float(rate);
            phase[v] += dt;
            // One subtraction is enough, since a step is far below a whole cycle; saw needs its
            // phase within 0..1.
            if (phase[v] >= 1) phase[v] -= 1;
            x += saw(phase[v], dt);
        }
        f.step(x / 3);
        b[i] = f.low * adsr(t, seconds, 0.35f, 0.4f, 0.8f, release) * velocity;
    }
    return b;
}

// Round bass: saw and sub sine through a low-pass that closes after each pluck.
Buffer bass(int rate, float hz, float seconds, float velocity) {
    const float release = 0.08f;
    Buffer b(size_t((seconds + release) * float(rate)));
    float phase = 0;
    Svf f;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / float(rate);
        float dt = hz / float(rate);
        phase += dt;
        if (phase >= 1) phase -= 1;
        // The cutoff drops from 1220 Hz towards 220 Hz. Setting it for each sample is fine because
        // set changes only the coefficients and leaves the filter's running state alone.
        f.set(220 + 1000 * std::exp(-t / 0.09f), 1.4f, rate);
        f.step(saw(phase, dt));
        float sub = std::sin(kTwoPi * phase);
        b[i] = (f.low * 0.7f + sub * 0.5f) * adsr(t, seconds, 0.004f, 0.25f, 0.6f, release) * velocity;
    }
    return b;
}

// Electric-piano bell: two-operator FM whose brightness fades as the note rings.
Buffer keys(int rate, float hz, float seconds, float velocity) {
    const float release = 0.5f;
    Buffer b(size_t((seconds + release) * float(rate)));
    for (size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / float(rate);
        float index = 1.6f * std::exp(-t / 0.22f) + 0.25f;
        // Both operators run at the note's frequency, so the overtones stay harmonic. The index
        // falls from 1.85 towards 0.25, which takes the brightness away.
        float x = std::sin(kTwoPi * hz * t + index * std::sin(kTwoPi * hz * t));
        float env = std::exp(-t / 0.8f) * std::min(1.0f, t / 0.003f);
        // The decay alone would still be audible where the buffer stops, so a straight fade brings
        // it to zero over the release.
        if (t > seconds) env *= std::max(0.0f, 1 - (t - seconds) / release);
        b[i] = x * env * velocity;
    }
    return b;
}

// Singing lead: triangle with a touch of pulse, and vibrato that comes in as the note holds.
Buffer lead(int rate, float hz, float seconds, float velocity) {
    const float release = 0.18f;
    Buffer b(size_t((seconds + release) * float(rate)));
    float phase = 0;
    LowPass soft;
    soft.set(2600, rate);
    for (size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / float(rate);
        // The vibrato is silent for 0.15 s, then grows to its full 0.5% by 0.4 s. A half-beat note
        // at 120 beats a minute, held 0.25 s, reaches only 40% of that depth before its release.
        float vib = 1 + 0.005f * std::min(1.0f, std::max(0.0f, t - 0.15f) * 4) * std::sin(kTwoPi * 5.2f * t);
        float dt = hz * vib / float(rate);
        phase += dt;
        if (phase >= 1) phase -= 1;
        float x = triangle(phase) * 0.8f + pulse(phase, dt, 0.25f) * 0.2f;
        b[i] = soft(x) * adsr(t, seconds, 0.02f, 0.12f, 0.75f, release) * velocity;
    }
    return b;
}

// The drums ignore pitch, and this one length too, but keep the parameters to fit Instrument; the
// songs pass 0 for them.
Buffer kick(int rate, float, float, float velocity) {
    Buffer b(size_t(0.35f * float(rate)));
    float phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / float(rate);
        // The pitch sweeps from 135 Hz down towards 45 Hz, so the phase must be summed step by
        // step; multiplying the current frequency by t would bend the sweep wrongly. This phase is
        // in radians, not 0..1.
        phase += kTwoPi * (45 + 90 * std::exp(-t / 0.03f)) / float(rate);
        b[i] = std::sin(phase) * std::exp(-t / 0.12f) * velocity;
    }
    return b;
}

// The seed is fixed, so every hit has the same noise at a given rate and differs only in velocity.
Buffer snare(int rate, float, float, float velocity) {
    Buffer b(size_t(0.22f * float(rate)));
    Rng rng(5);
    Svf f;
    f.set(1800, 0.9f, rate);
    for (size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / float(rate);
        f.step(rng.bipolar());
        float tone = std::sin(kTwoPi * 190 * t) * std::exp(-t / 0.04f);
        b[i] = (f.band * 0.9f * std::exp(-t / 0.06f) + tone * 0.5f) * velocity;
    }
    return b;
}

// The length only picks between two hats: above 0.2 s gives an open one of 0.25 s, anything else a
// closed one of 0.06 s.
Buffer hat(int rate, float, float seconds, float velocity) {
    Buffer b(size_t((seconds > 0.2f ? 0.25f : 0.06f) * float(rate)));
    const float decay = seconds > 0.2f ? 0.09f : 0.018f;
    Rng rng(9);
    Svf f;
    // Svf::set holds the cutoff to 16% of the rate, so below 43750 Hz the hat is filtered lower
    // than this.
    f.set(7000, 1.0f, rate);
    for (size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / float(rate);
        f.step(rng.bipolar());
        b[i] = f.lastHigh * std::exp(-t / decay) * velocity;
    }
    return b;
}

// Mixes notes into a buffer exactly one loop long. Add the notes in any order, then call finish
// once.
class Song {
public:
    // Eight bars at 96 beats a minute make 20 s, and at 120 they make 16 s. The table in
    // builtInSounds repeats these lengths, and SoundLibrary::length answers from it, so a change
    // of tempo or bars must be made there too.
    Song(int rate, float bpm, int bars) : rate_(rate), beat_(60.0f / bpm), out_(size_t(std::lround(float(bars) * 4 * 60.0f / bpm * float(rate))), 0.0f) {}
    // Times come in beats from the start of the loop. Each start is rounded to a sample on its
    // own, so rounding errors don't add up along the song.
    void note(Instrument play, float beat, float beats, float midi, float velocity) {
        addWrapped(out_, std::lround(beat * beat_ * float(rate_)), play(rate_, midiHz(midi), beats * beat_, velocity));
    }
    // Many notes overlap, so the sum can go well past 1; it is soft-clipped and scaled to a peak
    // of 0.8. The buffer is moved out, which leaves the song empty.
    Buffer finish() {
        normalise(out_, 0.8f, 1.2f);
        return std::move(out_);
    }

private:
    int rate_;
    float beat_;
    Buffer out_;
};

// Pitches are MIDI note numbers. The arpeggios index tones up to 3, so a chord needs at least
// four.
struct Chord {
    float bass;
    std::vector<float> tones;
};

// Start and length in beats, pitch as a MIDI number. Beat 16 opens the fifth bar, where the chords
// come round again.
struct Note {
    float beat, beats, midi;
};

} // namespace

namespace sounds {

// 96 beats a minute: Cmaj7, Am7, Fmaj7, G6, twice, with a bell melody the second time.
Buffer menuMusic(int rate) {
    Song song(rate, 96, 8);
    const Chord chords[4] = {
        {36, {60, 64, 67, 71}}, {33, {57, 60, 64, 67}}, {41, {53, 57, 60, 64}}, {43, {55, 59, 62, 64}},
    };
    // Positions in the chord's tones, one for each half beat.
    const int arpeggio[8] = {0, 1, 2, 3, 2, 1, 2, 3};
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = chords[bar % 4];
        float at = float(bar) * 4;
        for (float tone : c.tones) song.note(pad, at, 4, tone, 0.2f);
        song.note(bass, at, 1.5f, c.bass, 0.55f);
        song.note(bass, at + 2, 1, c.bass, 0.45f);
        // A fifth above the root on the last half beat leads into the next bar: 36 goes to 43.
        song.note(bass, at + 3.5f, 0.5f, c.bass + 7, 0.35f);
        for (int e = 0; e < 8; ++e)
            song.note(keys, at + 0.5f * float(e), 0.5f, c.tones[size_t(arpeggio[e])] + 12, e % 2 ? 0.12f : 0.17f);
        song.note(kick, at, 0, 0, 0.45f);
        song.note(kick, at + 2, 0, 0, 0.35f);
        for (int e = 0; e < 4; ++e) song.note(hat, at + float(e) + 0.5f, 0, 0, 0.1f);
    }
    const Note melody[] = {
        {16, 1.5f, 76}, {17.5f, 0.5f, 74}, {18, 1, 72}, {19, 1, 74},
        {20, 2, 76}, {22, 1, 79}, {23, 1, 76},
        {24, 1.5f, 77}, {25.5f, 0.5f, 76}, {26, 1, 74}, {27, 1, 72},
        {28, 3, 74}, {31, 1, 71},
    };
    for (const Note& n : melody) song.note(keys, n.beat, n.beats, n.midi + 12, 0.3f);
    return song.finish();
}

// 120 beats a minute: Am, F, C, G, twice, over a steady beat, with a lead tune the second time.
Buffer roadMusic(int rate) {
    Song song(rate, 120, 8);
    const Chord chords[4] = {
        {45, {57, 60, 64, 69}}, {41, {53, 57, 60, 65}}, {48, {55, 60, 64, 67}}, {43, {55, 59, 62, 67}},
    };
    // Semitones above the root, which is itself lowered an octave below. The first bar's 45 gives
    // 33, 33, 45, 33, 33, 45, 33, 40.
    const float bassLine[8] = {0, 0, 12, 0, 0, 12, 0, 7};
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = chords[bar % 4];
        float at = float(bar) * 4;
        for (size_t i = 0; i < 3; ++i) song.note(pad, at, 4, c.tones[i], 0.17f);
        for (int e = 0; e < 8; ++e) {
            song.note(bass, at + 0.5f * float(e), 0.45f, c.bass - 12 + bassLine[e], e % 2 ? 0.4f : 0.5f);
            // The last half beat asks for 0.25 s and so gets the open hat; the others ask for 0.05
            // s and stay closed.
            song.note(hat, at + 0.5f * float(e), e == 7 ? 0.5f : 0.1f, 0, e % 2 ? 0.14f : 0.09f);
            // Stepping by three modulo four walks down the chord: tones 0, 3, 2, 1, then again.
            song.note(keys, at + 0.5f * float(e), 0.4f, c.tones[size_t((e * 3) % 4)] + 12, 0.08f);
        }
        for (int q = 0; q < 4; ++q) song.note(kick, at + float(q), 0, 0, 0.7f);
        song.note(snare, at + 1, 0, 0, 0.4f);
        song.note(snare, at + 3, 0, 0, 0.4f);
    }
    const Note tune[] = {
        {16, 0.5f, 76}, {16.5f, 0.5f, 79}, {17, 1, 81}, {18, 0.5f, 79}, {18.5f, 0.5f, 76}, {19, 1, 74},
        {20, 1.5f, 72}, {21.5f, 0.5f, 74}, {22, 2, 76},
        {24, 0.5f, 76}, {24.5f, 0.5f, 79}, {25, 1, 84}, {26, 1, 81}, {27, 1, 79},
        {28, 1, 74}, {29, 1, 76}, {30, 2, 79},
    };
    for (const Note& n : tune) song.note(lead, n.beat, n.beats, n.midi, 0.28f);
    return song.finish();
}

} // namespace sounds
} // namespace tk
