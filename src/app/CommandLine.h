#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

enum class BackendKind { Window, Offscreen, Headless };

// What the command line asked for.
struct Options {
    BackendKind backend = BackendKind::Window;
    int width = 1280, height = 720;
    std::string saveDir;      // empty: the platform's per-user data folder
    std::string logFile;
    std::string scriptFile;
    std::optional<float> dt;  // fixed frame time; headless and offscreen default to 1/60
    bool autopilot = false;
    bool gles = false;        // draw with OpenGL ES 3.0 as phones do (also the setting gles=1)
    std::string ads = "fill";
    int scene = 0;
    std::vector<std::pair<std::string, std::string>> settings; // --set key=value
    bool help = false;
    bool version = false;
};

// Parses argv; on a bad command line returns nullopt and says why in `error`.
std::optional<Options> parseCommandLine(const std::vector<std::string>& args, std::string& error);
// The synopsis, shown after a bad command line.
const char* usageText();
// What --help prints: every option, the save folder, the environment, the exit codes.
const char* helpText();
