#include "app/App.h"

#include "app/ScriptRunner.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Prefs.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/ui/UISystem.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The content folder: $TANKER_CONTENT, else content/ beside the binary's folder, else the source tree's.
fs::path findContent(const char* argv0) {
    if (const char* env = std::getenv("TANKER_CONTENT")) return env;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (fs::path p : {exe.parent_path() / "content", exe.parent_path().parent_path() / "content"})
            if (fs::exists(p / "scenes")) return p;
    }
    (void)argv0;
    return fs::path(TANKER_SOURCE_DIR) / "content";
}

// Every settings file of content/settings, in name order, merged into one object.
bool loadSettings(tk::Engine& engine, std::string& error) {
    const fs::path dir = engine.contentDir() / "settings";
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        std::ifstream in(f);
        tk::Json j = tk::Json::parse(in, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            error = "settings/" + f.filename().string() + ": expected a JSON object of settings";
            return false;
        }
        for (auto it = j.begin(); it != j.end(); ++it) engine.settings[it.key()] = it.value();
    }
    return true;
}

std::string defaultSaveDir() {
    char* p = SDL_GetPrefPath("Tanker", "Tanker");
    std::string dir = p ? p : "./save";
    SDL_free(p);
    return dir;
}

} // namespace

int runApp(const Options& o) {
    tk::Engine engine(findContent(nullptr));
    if (!o.logFile.empty() && !engine.log().openFile(o.logFile)) {
        std::fprintf(stderr, "tanker: cannot write the log file %s\n", o.logFile.c_str());
        return 2;
    }
    std::string error;
    if (!loadSettings(engine, error)) {
        std::fprintf(stderr, "tanker: %s\n", error.c_str());
        return 2;
    }
    engine.settings["ads"] = o.ads;
    for (auto& [k, v] : o.settings) engine.settings[k] = v;
    engine.screenWidth = o.width;
    engine.screenHeight = o.height;

    std::optional<ScriptRunner> script;
    if (!o.scriptFile.empty()) {
        script = ScriptRunner::load(o.scriptFile, o.backend != BackendKind::Headless, error);
        if (!script) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }

    engine.setPrefs(tk::Prefs::open(o.saveDir.empty() ? defaultSaveDir() : o.saveDir, engine.log()));
    if (!engine.prefs()) engine.setPrefs(tk::Prefs::inMemory(engine.log()));

    // Modules, in the order the frame calls them: devices first, the user interface reads them.
    auto* input = engine.addModule(std::make_unique<tk::Input>());
    engine.addModule(std::make_unique<tk::UISystem>(engine));
    engine.addModule(std::make_unique<tk::Physics>());
    auto* audio = engine.addModule(std::make_unique<tk::Audio>(engine.contentDir()));
    (void)input;
    if (o.backend == BackendKind::Window) audio->open(engine.log());

    ScriptRunner::Hooks hooks;
    hooks.autopilot = [](bool) {};
    hooks.dismissAds = [] {};

    engine.openURLHandler = [&](const std::string& url) {
        engine.log().write("Open URL: " + url);
        if (o.backend == BackendKind::Window) SDL_OpenURL(url.c_str());
    };

    if (!engine.loadSceneNow(o.scene)) {
        std::fprintf(stderr, "tanker: %s\n", engine.contentError().c_str());
        return 2;
    }

    const float fixedDt = o.dt.value_or(1.0f / 60.0f);
    while (!engine.quitRequested()) {
        if (script) {
            const auto state = script->beforeFrame(engine, hooks);
            if (state == ScriptRunner::State::Failed) {
                std::fprintf(stderr, "%s\n", script->failure().c_str());
                return 1;
            }
            if (state == ScriptRunner::State::Done) break;
        }
        engine.frame(fixedDt);
        if (!engine.contentError().empty()) {
            std::fprintf(stderr, "tanker: %s\n", engine.contentError().c_str());
            return 2;
        }
    }
    return 0;
}
