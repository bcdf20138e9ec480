#pragma once
#include "platform/audio/SoundLibrary.h"

#include <memory>
#include <string>

namespace tk {

// The sound device through SDL_mixer. Each voice gets a mixer channel whose output our own
// renderer writes: it resamples the clip at the voice's pitch and applies its left and right
// gains, so pitch and volume can change while a sound plays (the engine follows the rpm).
class MixerOutput {
public:
    static constexpr int kChannels = 32;

    // Null when there is no device; `error` then says why.
    static std::unique_ptr<MixerOutput> open(std::string& error);
    ~MixerOutput();
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    int rate() const { return rate_; }
    // Starts a clip on a free channel; -1 when all are busy.
    int start(std::shared_ptr<const Clip> clip, bool loop, float pitch, float gainLeft, float gainRight, bool paused);
    void set(int channel, float pitch, float gainLeft, float gainRight);
    void halt(int channel);
    void setPaused(bool paused);

    struct Channel;

private:
    MixerOutput(int rate, int channels);
    int rate_;
    int deviceChannels_;
    std::unique_ptr<Channel[]> channels_;
};

} // namespace tk
