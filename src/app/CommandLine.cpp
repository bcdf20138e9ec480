/*
 * Turns the program's arguments into an Options value, or into one message that says why they are
 * refused. parseCommandLine walks the arguments once from left to right, and an option that takes
 * a value moves the walk on by one more word. The first problem ends the parse with nullopt, so a
 * caller never gets half-filled options. Values given with --set also pass through checkSetting,
 * which knows a few keys and lets the others through. The synopsis stands in both usageText and
 * helpText, so a new option has to be added to both as well as to the parser.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace {

// True only if the whole text is one decimal int. from_chars takes a leading minus but no plus
// sign and no blanks, and reports an overflow through ec. Comparing p with the end refuses "12x",
// although out already holds 12 by then, so a caller must not use out after false.
bool toInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// stof throws on text that is no number and on one out of range; both become false here. It also
// stops quietly at the first foreign character, so `used` is compared with the length: "0.5s"
// gives 3 of 4 and is refused.
bool toFloat(const std::string& s, float& out) {
    try {
        size_t used = 0;
        out = std::stof(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

// Settings the game reads at start-up from the command line: a bad value stops the game here,
// with exit code 2, rather than being dropped later with a line in the log.
struct SettingRule {
    const char* key;
    // Not looked at when names is filled, which is why start.mode carries 0, 0.
    int lo, hi;                       // a whole number in this range, or
    std::vector<std::string> names;   // one of these names
};

const SettingRule kSettingRules[] = {
    {"start.level", 1, 10, {}},
    {"start.vehicle", 1, 5, {}},
    {"start.difficulty", 1, 3, {}},
    {"start.mode", 0, 0, {"LEVELS", "FREE_RIDE"}},
    {"developer", 0, 1, {}},
    {"gles", 0, 1, {}},
};

// Empty when `value` suits `key` (or nothing checks the key), else why not.
std::string checkSetting(const std::string& key, const std::string& value) {
    for (const auto& r : kSettingRules) {
        // Each key has one rule, so the first match decides and every path below it returns.
        if (key != r.key) continue;
        if (!r.names.empty()) {
            for (auto& n : r.names) if (value == n) return "";
            std::string list;
            // Builds the choice for the message, here "LEVELS or FREE_RIDE".
            for (auto& n : r.names) list += (list.empty() ? "" : " or ") + n;
            return "--set " + key + " expects " + list + ", not \"" + value + "\"";
        }
        int n = 0;
        // An empty value, as in --set gles=, fails in toInt and gets the message below.
        if (toInt(value, n) && n >= r.lo && n <= r.hi) return "";
        return "--set " + key + " expects a whole number from " + std::to_string(r.lo) + " to " + std::to_string(r.hi) +
               ", not \"" + value + "\"";
    }
    // A key without a rule passes unchecked, so a misspelt key is not noticed here.
    return "";
}

} // namespace

const char* usageText() {
    return "usage: tanker [--headless | --offscreen] [--size WxH] [--save-dir DIR] [--log FILE]\n"
           "              [--script FILE] [--dt SECONDS] [--autopilot] [--ads fill|nofill]\n"
           "              [--scene N] [--set KEY=VALUE]... [--gles] [--help] [--version]\n";
}

const char* helpText() {
    return "Tanker: fill your fuel tanker at the oil station and deliver the load before the clock\n"
           "runs out.\n"
           "\n"
           "usage: tanker [--headless | --offscreen] [--size WxH] [--save-dir DIR] [--log FILE]\n"
           "              [--script FILE] [--dt SECONDS] [--autopilot] [--ads fill|nofill]\n"
           "              [--scene N] [--set KEY=VALUE]... [--gles] [--help] [--version]\n"
           "\n"
           "With no option the game opens a resizable window with sound (F11 or Alt+Enter: full\n"
           "screen). It needs a display: without one it stops with exit code 2.\n"
           "\n"
           "  --offscreen        the same renderer with no visible window, for screenshots\n"
           "  --headless         no video, no sound, nothing drawn; for tests and benchmarks\n"
           "  --size WxH         window or offscreen size in pixels, 64 to 16384 each (default 1280x720)\n"
           "  --save-dir DIR     the folder of the saved progress (prefs.sqlite3); default the\n"
           "                     per-user data folder, ~/.local/share/Tanker/ on Linux (saves of\n"
           "                     earlier versions, in ~/.local/share/Tanker/Tanker/, move there once)\n"
           "  --log FILE         append every log message to FILE, one a line\n"
           "  --script FILE      scripted play: one command a line (see the README)\n"
           "  --dt SECONDS       fixed frame time, above 0 and at most 1 (default 1/60 headless and\n"
           "                     offscreen; the window follows the clock)\n"
           "  --autopilot        in the driving scene the truck drives itself along the level's route\n"
           "  --ads fill|nofill  the local ad services fill every request (default), or none\n"
           "  --scene N          start in scene N (0 start-up, 1 menus, 2 driving) instead of 0\n"
           "  --set KEY=VALUE    override a setting of content/settings, e.g. start.level=3 with\n"
           "                     --scene 2; repeatable\n"
           "  --gles             draw with OpenGL ES 3.0 as phones and browsers do (also --set gles=1)\n"
           "  --help, -h         this text\n"
           "  --version          the game's version\n"
           "\n"
           "Environment:\n"
           "  TANKER_CONTENT     the content folder (scenes, prefabs, settings); default the one\n"
           "                     installed beside the binary (../share/tanker/content), else\n"
           "                     content/ in the binary's folder\n"
           "\n"
           "Exit codes: 0 success; 1 a scripted expectation failed; 2 a bad command line, content\n"
           "file or script, or no display for a window.\n";
}

// Nothing is printed and nothing exits here; --help and --version only set flags. The walk goes on
// after them, so a bad option later on the line still makes the whole parse fail.
std::optional<Options> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
    Options o;
    bool backendSet = false;
    for (size_t i = 0; i < args.size(); ++i) {
        // This reference stays on the option's own word while value() moves i on, so messages
        // written afterwards still name the option.
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            // The next word is taken as it stands, even if it begins with dashes: "--log --gles"
            // names a file "--gles". Moving i here keeps the loop from reading the value as an
            // option.
            if (i + 1 >= args.size()) { error = a + " needs a value"; return false; }
            out = args[++i];
            return true;
        };
        // A folder or file name: an empty one would quietly mean somewhere else.
        auto name = [&](std::string& out, const char* what) {
            if (!value(out)) return false;
            if (out.empty()) { error = a + " needs " + what + ", not an empty name"; return false; }
            return true;
        };
        std::string v;
        if (a == "--headless" || a == "--offscreen") {
            // The flag is set by either option, so giving the same one twice is refused as well.
            if (backendSet) { error = "choose one of --headless and --offscreen"; return std::nullopt; }
            backendSet = true;
            o.backend = a == "--headless" ? BackendKind::Headless : BackendKind::Offscreen;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            const size_t x = v.find('x');
            // Splits at the first x: "800x600" gives 800 and 600, while "800x600x2" leaves
            // "600x2", which toInt refuses. The npos test has to come first, as the substr calls
            // rely on a found position. A failed parse may have changed o.width already, which
            // does no harm because o is then dropped.
            if (x == std::string::npos || !toInt(v.substr(0, x), o.width) || !toInt(v.substr(x + 1), o.height) ||
                o.width < 64 || o.height < 64 || o.width > 16384 || o.height > 16384) {
                error = "--size expects WIDTHxHEIGHT, each 64 to 16384, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--save-dir") {
            if (!name(o.saveDir, "a folder")) return std::nullopt;
        } else if (a == "--log") {
            if (!name(o.logFile, "a file")) return std::nullopt;
        } else if (a == "--script") {
            if (!name(o.scriptFile, "a file")) return std::nullopt;
        } else if (a == "--dt") {
            float dt = 0;
            if (!value(v)) return std::nullopt;
            // The range tests alone would let a NaN through, since each comparison with it is
            // false; toFloat has refused it before they run.
            if (!toFloat(v, dt) || dt <= 0 || dt > 1) { error = "--dt expects seconds above 0 and at most 1, not \"" + v + "\""; return std::nullopt; }
            // Set only when the option is given, so an empty o.dt tells the caller to use its own
            // default.
            o.dt = dt;
        } else if (a == "--gles") {
            o.gles = true;
        } else if (a == "--autopilot") {
            o.autopilot = true;
        } else if (a == "--ads") {
            if (!value(o.ads)) return std::nullopt;
            if (o.ads != "fill" && o.ads != "nofill") { error = "--ads expects fill or nofill, not \"" + o.ads + "\""; return std::nullopt; }
        } else if (a == "--scene") {
            if (!value(v)) return std::nullopt;
            if (!toInt(v, o.scene) || o.scene < 0 || o.scene > 999) { error = "--scene expects a scene number, not \"" + v + "\""; return std::nullopt; }
        } else if (a == "--set") {
            if (!value(v)) return std::nullopt;
            const size_t eq = v.find('=');
            if (eq == std::string::npos || eq == 0) { error = "--set expects KEY=VALUE, not \"" + v + "\""; return std::nullopt; }
            // Splits at the first equals sign, so "a=b=c" is key "a" with value "b=c". The result
            // goes straight into error, which is empty again when the value suits.
            error = checkSetting(v.substr(0, eq), v.substr(eq + 1));
            if (!error.empty()) return std::nullopt;
            // Repeated keys are all kept, in the order given; nothing is merged here.
            o.settings.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    return o;
}
