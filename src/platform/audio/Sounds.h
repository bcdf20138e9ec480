#pragma once
// The game's own sounds, made at start-up rather than shipped as recordings. Each one is mono at
// the given sample rate and exactly `seconds` long; the looping ones join end to start.
#include "platform/audio/Synth.h"

#include <string>
#include <vector>

namespace tk {

struct BuiltInSound {
    const char* name;
    float seconds;
    bool loops;
    synth::Buffer (*make)(int rate);
};

// click, engine, crash, fill, horn, chime, music_menu, music_road, airbrake, tyres, reverse.
const std::vector<BuiltInSound>& builtInSounds();
const BuiltInSound* findBuiltInSound(const std::string& name);

namespace sounds {
synth::Buffer click(int rate);
synth::Buffer engine(int rate);
synth::Buffer crash(int rate);
synth::Buffer fill(int rate);
synth::Buffer horn(int rate);
synth::Buffer chime(int rate);
synth::Buffer menuMusic(int rate);
synth::Buffer roadMusic(int rate);
synth::Buffer airBrake(int rate);
synth::Buffer tyres(int rate);
synth::Buffer reverseBeeper(int rate);
} // namespace sounds

// How the engine loop is played at an rpm of 0 (idle) to 1 (flat out).
struct EngineTone {
    float pitch;
    float volume;
};
EngineTone engineTone(float rpm);

} // namespace tk
