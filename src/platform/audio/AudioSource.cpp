/*
 * Drives one voice of the Audio module from a scene object's settings. The source holds just the
 * voice's id, and later calls go through it; an id whose voice has ended is harmless, since ids
 * are not reused. Without the module, playing_ alone tells whether the source plays.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

namespace tk {

TK_REGISTER(AudioSource) {
    t.field("clip", &AudioSource::clip);
    t.field("volume", &AudioSource::volume);
    t.field("pitch", &AudioSource::pitch);
    t.field("loop", &AudioSource::loop);
    t.field("playOnAwake", &AudioSource::playOnAwake);
    t.field("mute", &AudioSource::mute);
    t.field("spatialBlend", &AudioSource::spatialBlend);
    t.field("minDistance", &AudioSource::minDistance);
    t.field("maxDistance", &AudioSource::maxDistance);
    t.method("Play", &AudioSource::play);
    t.method("Stop", &AudioSource::stop);
}

Audio* AudioSource::audio() const { return engine().module<Audio>(); }

void AudioSource::play() {
    if (!isActiveAndEnabled()) return;
    startVoice();
}

void AudioSource::startVoice() {
    // The old voice goes first, so a source never has two at once.
    stop();
    playing_ = true;
    if (Audio* a = audio()) {
        voice_ = a->play(clip, {mute ? 0.0f : volume, pitch, 0, loop});
        if (voice_) a->attach(voice_, this);
        // An unknown clip yields voice 0, so the source does not count as playing.
        playing_ = voice_ != 0;
    }
}

void AudioSource::stop() {
    if (voice_)
        if (Audio* a = audio()) a->stop(voice_);
    voice_ = 0;
    playing_ = false;
}

bool AudioSource::isPlaying() const {
    if (Audio* a = audio()) return voice_ && a->isPlaying(voice_);
    return playing_;
}

float AudioSource::time() const {
    Audio* a = audio();
    return a && voice_ ? a->voiceTime(voice_) : 0.0f;
}

void AudioSource::setVolume(float v) {
    volume = v;
    // Audio::setParams ignores the loop value, so a changed loop takes effect at the next start. A
    // muted source keeps its voice running at volume 0.
    if (Audio* a = audio(); a && voice_) a->setParams(voice_, {mute ? 0.0f : volume, pitch, 0, loop});
}

void AudioSource::setPitch(float p) {
    pitch = p;
    if (Audio* a = audio(); a && voice_) a->setParams(voice_, {mute ? 0.0f : volume, pitch, 0, loop});
}

// Called as the source becomes enabled, so it counts as enabled here whatever the order of the
// engine's bookkeeping.
void AudioSource::onEnable() {
    if (playOnAwake) startVoice();
}

void AudioSource::onDisable() { stop(); }
void AudioSource::onDestroy() { stop(); }

} // namespace tk
