#pragma once
#include "platform/core/Math.h"
#include "platform/core/Module.h"
#include "platform/core/Ref.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tk {

class AudioListener;
class AudioSource;
class Log;
class MixerOutput;
class SoundLibrary;

// How one playing sound is heard.
struct VoiceParams {
    float volume = 1;
    float pitch = 1;
    float pan = 0; // -1 left, +1 right
    bool loop = false;
};

// The game's sound: voices playing clips, the listener, and the global pause flag.
//
// Every voice keeps its own clock in unscaled time (pitch included): a clip that does not loop
// ends after its length, and the pause flag stops every clock. That bookkeeping is the same with
// or without a sound device, so the game and the tests see one behaviour; the device, when it
// opened, only makes it audible.
class Audio : public Module {
public:
    explicit Audio(std::filesystem::path contentDir = {});
    ~Audio() override;

    // Opens the sound device and makes the built-in sounds. When there is none, writes one line
    // to the log and stays silent; nothing else changes. Returns whether sound is audible.
    bool open(Log& log);
    bool audible() const;

    // Pauses all of the game's audio, music and effects alike, until cleared. Sounds started
    // while paused wait too.
    void setPaused(bool paused);
    bool paused() const { return paused_; }
    // While the app is in the background (the window lost focus) everything holds as well,
    // without touching the game's flag.
    void setAway(bool away);
    // Silences every sound but the music (the game's sound switch); voices keep playing.
    void setEffectsMuted(bool muted);
    bool effectsMuted() const { return effectsMuted_; }
    static bool isMusic(const std::string& clip);
    // 0..1, over every voice.
    void setMasterVolume(float v);
    float masterVolume() const { return master_; }

    // Voices. Ids are never 0 and never reused; an ended voice reads as not playing.
    int play(const std::string& clip, const VoiceParams& params = {});
    void playOneShot(const std::string& clip, float volume = 1) { play(clip, {volume}); }
    void stop(int voice);
    void stopAll();
    bool isPlaying(int voice) const;
    float voiceTime(int voice) const;
    void setParams(int voice, const VoiceParams& params);
    // How the voice reaches the ears: its volume after the master volume, the distance to the
    // listener and the mix's headroom, and its pan.
    VoiceParams heard(int voice) const;
    // The mix never clips: when the voices together could pass -1 dBFS (their gains times
    // their clips' peaks), every voice is turned down at once by the same share, and comes
    // back up over about two seconds once there is room. 1 when there is room.
    float headroomGain() const { return bus_; }
    static constexpr float kCeiling = 0.891f; // -1 dBFS
    int playingCount() const;
    // Length in seconds of a known clip, 0 for an unknown one.
    float clipLength(const std::string& clip);

    void beginFrame(Engine& engine) override;
    void afterUpdates(Engine& engine) override;
    // Advances every clock by dt seconds (what beginFrame does with the engine's clock).
    void advance(float dt);

    // Spatial sources and the listener register themselves here.
    void addListener(AudioListener* l);
    void removeListener(AudioListener* l);
    void attach(int voice, AudioSource* source);

    SoundLibrary& library() { return *library_; }

private:
    struct Voice;
    Voice* find(int voice);
    const Voice* find(int voice) const;
    void end(Voice& v);
    void applyParams(Voice& v);
    void spatialise(Voice& v);
    bool holding() const { return paused_ || away_; }
    // What the voices could add up to at full headroom, in shares of the ceiling.
    float loudness() const;
    void settleHeadroom(float dt);

    std::unique_ptr<SoundLibrary> library_;
    std::unique_ptr<MixerOutput> output_;
    std::vector<std::unique_ptr<Voice>> voices_;
    std::vector<Ref<AudioListener>> listeners_;
    Log* log_ = nullptr;
    int nextId_ = 1;
    bool paused_ = false;
    bool away_ = false;
    bool effectsMuted_ = false;
    float master_ = 1;
    float bus_ = 1;
};

} // namespace tk
