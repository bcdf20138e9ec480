/*
 * Keeps a list of playing voices whose clocks run in game code, and mirrors them onto mixer
 * channels when a device is open. Each frame beginFrame moves the clocks and drops finished
 * voices, then afterUpdates places the voices tied to a source relative to the listener. Volume,
 * pan, master level, mute and headroom meet in heard(), and applyParams sends the result to the
 * channel. Whatever changes one of those inputs must therefore call applyParams afterwards, or the
 * device keeps playing the old gains.
 */
#include "platform/audio/Audio.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerOutput.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/audio/Sounds.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"

#include <algorithm>
#include <cmath>

namespace tk {

// Held by unique_ptr in voices_, so a Voice pointer survives the vector growing, but not end().
// The clock runs even when channel is -1.
struct Audio::Voice {
    int id = 0;
    std::string clip;
    VoiceParams params;
    float length = 0;   // seconds at pitch 1
    double time = 0;    // seconds into the clip
    int channel = -1;   // mixer channel, -1 when silent
    Ref<AudioSource> source;
    float spatialGain = 1;
    float spatialPan = 0;
};

Audio::Audio(std::filesystem::path contentDir) : library_(std::make_unique<SoundLibrary>(std::move(contentDir))) {}

Audio::~Audio() {
    // Silence the device before the voices' clips go.
    if (output_)
        for (auto& v : voices_) output_->halt(v->channel);
    output_.reset();
}

bool Audio::open(Log& log) {
    log_ = &log;
    library_->setLog(&log);
    if (output_) return true;
    std::string error;
    output_ = MixerOutput::open(error);
    if (!output_) {
        log.write("Audio: no sound device (" + error + "); the game plays on silent");
        return false;
    }
    // The rate has to be known before the loop below makes the clips.
    library_->setRate(output_->rate());
    // Make every built-in sound now, so that nothing stalls a frame later on.
    for (const auto& s : builtInSounds()) library_->clip(s.name);
    if (holding()) output_->setPaused(true);
    for (auto& v : voices_) {
        auto clip = library_->clip(v->clip);
        // Voices that began without a device get their channel here. They start at zero gain, and
        // applyParams then sets the real one.
        v->channel = output_->start(clip, v->params.loop, v->params.pitch, 0, 0, holding());
        applyParams(*v);
    }
    return true;
}

bool Audio::audible() const { return output_ != nullptr; }

void Audio::setPaused(bool paused) {
    bool wasHolding = holding();
    paused_ = paused;
    // The device hears only about changes of the combined state: clearing the pause while the app
    // is away leaves it held until focus returns.
    if (output_ && holding() != wasHolding) output_->setPaused(holding());
}

void Audio::setAway(bool away) {
    bool wasHolding = holding();
    away_ = away;
    if (output_ && holding() != wasHolding) output_->setPaused(holding());
}

void Audio::setMasterVolume(float v) {
    master_ = std::clamp(v, 0.0f, 1.0f);
    for (auto& voice : voices_) applyParams(*voice);
}

void Audio::setEffectsMuted(bool muted) {
    effectsMuted_ = muted;
    for (auto& voice : voices_) applyParams(*voice);
}

// Music clips are named "music_..." (the built-in menu and road tunes, and any in content).
bool Audio::isMusic(const std::string& clip) { return clip.rfind("music", 0) == 0; }

int Audio::play(const std::string& clip, const VoiceParams& params) {
    std::optional<float> length = library_->length(clip);
    // An unknown clip yields 0, which is never a voice id because nextId_ starts at 1.
    if (!length) return 0;
    auto v = std::make_unique<Voice>();
    v->id = nextId_++;
    v->clip = clip;
    v->params = params;
    v->length = *length;
    if (output_) v->channel = output_->start(library_->clip(clip), params.loop, params.pitch, 0, 0, holding());
    voices_.push_back(std::move(v));
    settleHeadroom(0); // a new voice never starts above the ceiling, not even for one buffer
    applyParams(*voices_.back());
    return voices_.back()->id;
}

void Audio::stop(int voice) {
    if (Voice* v = find(voice)) end(*v);
}

void Audio::stopAll() {
    while (!voices_.empty()) end(*voices_.back());
}

// Destroys the voice, so neither v nor a pointer to it may be used after this returns.
void Audio::end(Voice& v) {
    if (output_) output_->halt(v.channel);
    std::erase_if(voices_, [&](const auto& p) { return p.get() == &v; });
}

bool Audio::isPlaying(int voice) const { return find(voice) != nullptr; }

float Audio::voiceTime(int voice) const {
    const Voice* v = find(voice);
    return v ? float(v->time) : 0.0f;
}

void Audio::setParams(int voice, const VoiceParams& params) {
    Voice* v = find(voice);
    if (!v) return;
    // The loop flag is left as play() set it; only volume, pitch and pan change on a live voice.
    v->params.volume = params.volume;
    v->params.pitch = params.pitch;
    v->params.pan = params.pan;
    settleHeadroom(0);
    // Still needed after settleHeadroom, which reapplies the voices only when the shared gain
    // moved.
    applyParams(*v);
}

int Audio::playingCount() const { return int(voices_.size()); }

float Audio::clipLength(const std::string& clip) { return library_->length(clip).value_or(0.0f); }

Audio::Voice* Audio::find(int voice) {
    for (auto& v : voices_) if (v->id == voice) return v.get();
    return nullptr;
}

const Audio::Voice* Audio::find(int voice) const {
    for (auto& v : voices_) if (v->id == voice) return v.get();
    return nullptr;
}

void Audio::beginFrame(Engine& engine) {
    if (!log_) {
        log_ = &engine.log();
        library_->setLog(log_);
    }
    setAway(!engine.hasFocus());
    advance(engine.time().unscaledDeltaTime);
}

void Audio::advance(float dt) {
    if (holding()) return;
    // Finished voices are gathered first, since end() erases from voices_ and would break the loop
    // over it.
    std::vector<Voice*> ended;
    for (auto& v : voices_) {
        v->time += double(dt) * double(std::max(0.0f, v->params.pitch));
        if (v->params.loop) {
            if (v->length > 0) v->time = std::fmod(v->time, double(v->length));
        } else if (v->time >= double(v->length)) {
            ended.push_back(v.get());
        }
    }
    for (Voice* v : ended) end(*v);
    settleHeadroom(dt);
}

float Audio::loudness() const {
    float sum = 0;
    for (const auto& v : voices_) {
        // A clip not made yet (no device) counts as loud as a clip may be.
        const Clip* clip = output_ ? library_->made(v->clip) : nullptr;
        const float peak = clip ? clip->peak : kCeiling;
        // Panned, the louder side still plays at the voice's volume.
        const float gain = std::clamp(v->params.volume, 0.0f, 1.0f) * master_ * v->spatialGain;
        // The effects mute is not counted, so switching it leaves the headroom gain where it was.
        sum += gain * peak / kCeiling;
    }
    return sum;
}

void Audio::settleHeadroom(float dt) {
    const float target = std::min(1.0f, 1.0f / std::max(loudness(), 1e-6f));
    const float before = bus_;
    // Drops at once but climbs by at most 0.5 a second, so a dt of 0 can only lower it. Two voices
    // at full gain with peaks at the ceiling add up to 2 and give 0.5; when one ends, the way back
    // to 1 takes a second.
    bus_ = target < bus_ ? target : std::min(target, bus_ + 0.5f * dt);
    if (bus_ != before)
        for (auto& v : voices_) applyParams(*v);
}

void Audio::afterUpdates(Engine&) {
    for (auto& v : voices_) {
        if (!v->source) continue;
        spatialise(*v);
        applyParams(*v);
    }
    // Moving closer raises a voice's gain, so the sum is checked again after all are placed.
    settleHeadroom(0);
}

// Fades with distance the way game engines' logarithmic roll-off does (full up to minDistance,
// then minDistance / distance) and pans by the side of the listener the source is on.
void Audio::spatialise(Voice& v) {
    AudioSource* s = v.source.get();
    v.spatialGain = 1;
    v.spatialPan = 0;
    if (!s || s->spatialBlend <= 0) return;
    AudioListener* ear = nullptr;
    for (auto& l : listeners_)
        if (l && l->isActiveAndEnabled()) { ear = l.get(); break; }
    if (!ear) return;
    Vec3 rel = ear->transform().inverseTransformDirection(s->transform().position() - ear->transform().position());
    float d = glm::length(rel);
    float minD = std::max(0.01f, s->minDistance);
    // With minDistance 1, a source 4 units away gets 0.25. Beyond maxDistance the distance is
    // capped, so the gain stops falling but does not reach zero.
    float roll = d <= minD ? 1.0f : minD / std::min(d, std::max(minD, s->maxDistance));
    float pan = d > 1e-4f ? std::clamp(rel.x / d, -1.0f, 1.0f) : 0.0f;
    float blend = std::clamp(s->spatialBlend, 0.0f, 1.0f);
    // The blend mixes between flat and spatial: a roll-off of 0.25 at blend 0.5 gives 0.625.
    v.spatialGain = 1 + (roll - 1) * blend;
    v.spatialPan = pan * blend;
}

VoiceParams Audio::heard(int voice) const {
    const Voice* v = find(voice);
    if (!v) return {0, 0, 0, false};
    VoiceParams p = v->params;
    const float mute = effectsMuted_ && !isMusic(v->clip) ? 0.0f : 1.0f;
    p.volume = std::clamp(v->params.volume, 0.0f, 1.0f) * master_ * v->spatialGain * bus_ * mute;
    p.pan = std::clamp(v->params.pan + v->spatialPan, -1.0f, 1.0f);
    return p;
}

void Audio::applyParams(Voice& v) {
    if (!output_ || v.channel < 0) return;
    VoiceParams p = heard(v.id);
    // Panning only turns down the far side: volume 0.8 at pan 0.5 gives 0.4 left and 0.8 right.
    output_->set(v.channel, p.pitch, p.volume * std::min(1.0f, 1 - p.pan), p.volume * std::min(1.0f, 1 + p.pan));
}

void Audio::addListener(AudioListener* l) {
    if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.emplace_back(l);
}

void Audio::removeListener(AudioListener* l) {
    // Also clears out references that have become null.
    std::erase_if(listeners_, [l](const Ref<AudioListener>& r) { return !r || r.get() == l; });
}

void Audio::attach(int voice, AudioSource* source) {
    if (Voice* v = find(voice)) {
        v->source.reset(source);
        spatialise(*v);
        applyParams(*v);
    }
}

} // namespace tk
