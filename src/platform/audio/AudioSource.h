#pragma once
#include "platform/core/Component.h"

#include <string>

namespace tk {

class Audio;

// A sound on a scene object. With "playOnAwake" it plays every time it becomes enabled (and its
// object active); disabling it stops it. It keeps its state with no sound device, or with no
// Audio module at all: a played source reads as playing until it ends, is stopped or disabled
// (with no Audio module it plays until stopped, as nothing measures its length).
class AudioSource : public Component {
    TK_COMPONENT(AudioSource, Component)
public:
    std::string clip;        // a built-in sound ("click", "engine", ...) or "sounds/<file>.wav"
    float volume = 1;        // 0..1
    float pitch = 1;         // playback speed, 1 as recorded
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    float spatialBlend = 0;  // 0 heard the same everywhere, 1 fades and pans with the listener
    float minDistance = 1;   // full volume up to this distance from the listener
    float maxDistance = 500; // no further fading beyond this

    // Starts the clip from its beginning (restarting it if it plays). Nothing happens while the
    // source is disabled or its object inactive.
    void play();
    void stop();
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;

    // Live changes to a playing sound (the engine's rpm drives these every frame).
    void setVolume(float v);
    void setPitch(float p);
    void setClip(const std::string& name) { clip = name; }
    // The Audio module's voice of this source, 0 when it plays none.
    int voice() const { return voice_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class Audio;
    Audio* audio() const;
    void startVoice();
    int voice_ = 0;         // the Audio module's voice, 0 when none
    bool playing_ = false;  // what the source believes when no module keeps time
};

} // namespace tk
