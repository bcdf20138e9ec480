/*
 * Plays clips through SDL_mixer while doing the resampling and panning itself. A busy channel
 * loops a silent chunk, and render, registered as that channel's effect, overwrites each buffer
 * with samples read from the clip. start fills in a halted channel before playing it, so its plain
 * fields need no lock; step and gains are atomics because set changes them during play. A clip
 * that runs out does not free its channel: that takes a call to halt.
 */
#include "platform/audio/MixerOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>

namespace tk {

struct MixerOutput::Channel {
    // Written by the game while the channel is halted, read by the audio thread while it plays.
    std::shared_ptr<const Clip> clip;
    bool loop = false;
    int deviceChannels = 2;
    int deviceRate = 44100;
    double position = 0; // the audio thread's own
    bool busy = false;   // the game's own
    // Changed by the game while the channel plays.
    std::atomic<float> step{1};
    std::atomic<float> gainLeft{1};
    std::atomic<float> gainRight{1};
};

namespace {

// The mixer plays this silence on a loop; our renderer overwrites it.
Uint8 gCarrier[4096];

int16_t toSample(float x) { return int16_t(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f)); }

void render(int, void* stream, int len, void* udata) {
    auto& ch = *static_cast<MixerOutput::Channel*>(udata);
    auto* out = static_cast<int16_t*>(stream);
    // len is in bytes: 4096 bytes in stereo are 2048 samples, or 1024 frames.
    const int frames = len / int(sizeof(int16_t)) / ch.deviceChannels;
    // Step and gains are read once per buffer, so a change made by set is heard from a following
    // buffer on.
    const float step = ch.step.load(std::memory_order_relaxed);
    const float gl = ch.gainLeft.load(std::memory_order_relaxed);
    const float gr = ch.gainRight.load(std::memory_order_relaxed);
    const Clip* clip = ch.clip.get();
    const size_t n = clip ? clip->samples.size() : 0;
    const float* s = n ? clip->samples.data() : nullptr;
    double pos = ch.position;
    for (int f = 0; f < frames; ++f) {
        float x = 0;
        // Past the end of a clip that does not loop, the position stands still and silence is
        // written until the channel is halted.
        if (pos < double(n)) {
            size_t i = size_t(pos);
            float frac = float(pos - double(i));
            // Interpolates between neighbouring samples: position 2.25 is s[2] plus a quarter of
            // the way to s[3]. After the last sample a loop blends into the first one, and a
            // single play fades towards 0.
            float next = i + 1 < n ? s[i + 1] : (ch.loop ? s[0] : 0.0f);
            x = s[i] + (next - s[i]) * frac;
            pos += step;
            if (pos >= double(n) && ch.loop) pos = std::fmod(pos, double(n));
        }
        int16_t* frame = out + f * ch.deviceChannels;
        if (ch.deviceChannels == 1) {
            // A mono device gets the average of both gains.
            frame[0] = toSample(x * 0.5f * (gl + gr));
        } else {
            frame[0] = toSample(x * gl);
            frame[1] = toSample(x * gr);
            for (int c = 2; c < ch.deviceChannels; ++c) frame[c] = 0;
        }
    }
    ch.position = pos;
}

// Built on first use, which must come after the device is open; all channels share this one chunk,
// as the sound itself comes from render.
Mix_Chunk* carrier() {
    static Mix_Chunk* chunk = Mix_QuickLoad_RAW(gCarrier, sizeof gCarrier);
    return chunk;
}

} // namespace

std::unique_ptr<MixerOutput> MixerOutput::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The device may differ from what was asked for, so the real rate and channel count are read
    // back and passed on to the channels.
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    // render writes 16-bit samples in native byte order, so any other format is refused.
    if (format != AUDIO_S16SYS || channels < 1 || rate <= 0) {
        error = "the device offers no 16-bit output";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerOutput>(new MixerOutput(rate, channels));
}

MixerOutput::MixerOutput(int rate, int channels)
    : rate_(rate), deviceChannels_(channels), channels_(std::make_unique<Channel[]>(kChannels)) {
    for (int i = 0; i < kChannels; ++i) {
        channels_[i].deviceChannels = channels;
        channels_[i].deviceRate = rate;
    }
}

MixerOutput::~MixerOutput() {
    // Halting comes first so that render no longer runs when the channel array is freed after this
    // body.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerOutput::start(std::shared_ptr<const Clip> clip, bool loop, float pitch, float gl, float gr, bool paused) {
    int c = 0;
    while (c < kChannels && channels_[c].busy) ++c;
    // -1 means no sound: every channel is busy, or the clip is null or empty.
    if (c == kChannels || !clip || clip->samples.empty()) return -1;
    Channel& ch = channels_[c];
    // The clip must be in place before set is called, which takes the clip's rate from it.
    ch.clip = std::move(clip);
    ch.loop = loop;
    ch.position = 0;
    ch.busy = true;
    set(c, pitch, gl, gr);
    // Registered anew on each start, because halting a channel removes its effects.
    Mix_RegisterEffect(c, render, nullptr, &ch);
    if (Mix_PlayChannel(c, carrier(), -1) < 0) {
        Mix_UnregisterAllEffects(c);
        ch.busy = false;
        ch.clip.reset();
        return -1;
    }
    if (paused) Mix_Pause(c);
    return c;
}

void MixerOutput::set(int c, float pitch, float gl, float gr) {
    if (c < 0 || c >= kChannels) return;
    Channel& ch = channels_[c];
    // Makes up for differing rates: a 22050 Hz clip on a 44100 Hz device advances 0.5 samples per
    // frame at pitch 1.
    const float rateRatio = ch.clip ? float(ch.clip->rate) / float(ch.deviceRate) : 1.0f;
    ch.step.store(std::max(0.0f, pitch) * rateRatio, std::memory_order_relaxed);
    ch.gainLeft.store(gl, std::memory_order_relaxed);
    ch.gainRight.store(gr, std::memory_order_relaxed);
}

void MixerOutput::halt(int c) {
    // Accepts -1, so voices without a channel can be halted like the rest.
    if (c < 0 || c >= kChannels || !channels_[c].busy) return;
    // Returns once the audio thread is done with the channel; its effect goes with it.
    Mix_HaltChannel(c);
    channels_[c].clip.reset();
    channels_[c].busy = false;
}

void MixerOutput::setPaused(bool paused) {
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

} // namespace tk
