#pragma once
#include "platform/audio/Synth.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace tk {

class Log;

// Mono samples of one sound, ready to play.
struct Clip {
    std::string name;
    int rate = 44100;
    bool loops = false;
    synth::Buffer samples;
    float peak = 0; // the largest sample, either way
    float seconds() const { return float(samples.size()) / float(rate); }
};

// Sounds by name: the built-in ones ("engine", "music_menu", ...) are made on first use; any
// other name is a WAV file under the content folder ("sounds/door.wav"). Problems go to the log
// once per name.
class SoundLibrary {
public:
    explicit SoundLibrary(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}
    void setLog(Log* log) { log_ = log; }
    // Samples are made at this rate (the device's).
    void setRate(int rate) { rate_ = rate; }
    int rate() const { return rate_; }

    // The length in seconds, without making a built-in sound; none when the name is unknown.
    std::optional<float> length(const std::string& name);
    // The samples, made or loaded once; null when unknown or unreadable.
    std::shared_ptr<const Clip> clip(const std::string& name);
    // The clip when it has been made or loaded already, else null (nothing is made).
    const Clip* made(const std::string& name) const;

private:
    std::shared_ptr<const Clip> loadFile(const std::string& name);
    void report(const std::string& name, const std::string& problem);

    std::filesystem::path contentDir_;
    Log* log_ = nullptr;
    int rate_ = 44100;
    std::map<std::string, std::shared_ptr<const Clip>> cache_;
    std::set<std::string> failed_;
};

} // namespace tk
