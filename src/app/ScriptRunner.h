#pragma once
// Scripted play: one command a line, run between frames (see README, "Scripted play").
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

#include <nlohmann/json_fwd.hpp>

namespace tk {
class Engine;
using Json = nlohmann::json;
}

struct ScriptCommand {
    int line = 0;
    std::string verb;               // "frames", "until screen", "expect pref", ...
    std::vector<std::string> args;  // words and quoted strings, quotes removed
    std::vector<bool> quoted;       // which args were quoted
    std::optional<double> within;   // "until ... within S"
    std::vector<double> numbers;    // the command's numbers, checked and in range, in order
};

class ScriptRunner {
public:
    // What the app lends the script.
    struct Hooks {
        std::function<bool(const std::string& file, std::string& error)> screenshot; // null: no renderer
        std::function<void(bool)> autopilot;
        std::function<void()> dismissAds;
    };
    enum class State { Running, Done, Failed };

    // Reads and checks the whole script; a malformed line or an unknown command is an error
    // (the game then exits with code 2 before the run starts). ${KEY} in a line stands for the
    // value of the setting KEY; a setting that is not there is an error too.
    static std::optional<ScriptRunner> load(const std::string& file, bool canScreenshot, const tk::Json& settings,
                                            std::string& error);
    // The same for a script's text; `file` names it in messages.
    static std::optional<ScriptRunner> parse(const std::string& text, const std::string& file, bool canScreenshot,
                                             const tk::Json& settings, std::string& error);

    // Limits of a script's numbers and of the file itself.
    static constexpr long kMaxFrames = 216000;     // an hour at 60 frames a second
    static constexpr double kMaxSeconds = 3600;    // wait and within
    static constexpr double kMaxPixel = 16384;     // the largest --size
    static constexpr size_t kMaxBytes = 1 << 20;
    static constexpr size_t kMaxLine = 4096;

    // Runs commands until one needs frames to pass; call before every frame.
    State beforeFrame(tk::Engine& engine, const Hooks& hooks);
    // The failed expectation, as "FILE:LINE: expected ..., found ...".
    const std::string& failure() const { return failure_; }

private:
    bool runInstant(const ScriptCommand& c, tk::Engine& engine, const Hooks& hooks);
    bool fail(const ScriptCommand& c, const std::string& expected, const std::string& found);
    // Where `click PATH` taps: the centre of the object's drawn rectangle, if a tap there reaches it.
    bool clickPoint(const ScriptCommand& c, tk::Engine& engine, tk::Vec2& point);

    std::string file_;
    std::vector<ScriptCommand> commands_;
    size_t next_ = 0;
    // The command that is letting time pass, if any.
    bool waiting_ = false;
    long framesLeft_ = 0;
    double waitStart_ = 0;
    std::string failure_;
};
