#include "app/App.h"
#include "app/Printable.h"

#include "app/Autopilot.h"
#include "app/ScriptRunner.h"
#ifdef __EMSCRIPTEN__
#include "app/WebMain.h"
#endif
#include "ads/LocalAds.h"
#include "platform/audio/Audio.h"
#include "platform/core/ContentRoot.h"
#include "platform/core/ContentFile.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonText.h"
#include "platform/core/Prefs.h"
#include "platform/core/SaveFolder.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/Particles.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/UISystem.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

namespace fs = std::filesystem;

namespace {

// The content folder, found from where this binary runs (see ContentRoot.h).
std::optional<fs::path> findContent(std::string& error) {
    fs::path binaryDir;
    if (char* base = SDL_GetBasePath()) {
        binaryDir = base;
        SDL_free(base);
    }
    return tk::findContentRoot(std::getenv("TANKER_CONTENT"), binaryDir, error);
}

// The settings files that content/settings/index.json lists, in its order, merged into one
// object (a list, not a folder scan: a phone's packaged content has no folders to scan).
bool loadSettings(tk::Engine& engine, std::string& error) {
    const fs::path dir = engine.contentDir() / "settings";
    std::string text;
    if (!tk::readContentFile(dir / "index.json", text, error)) return false;
    const tk::Json index = tk::Json::parse(text, nullptr, false);
    if (index.is_discarded() || !index.is_array()) {
        error = "settings/index.json: expected a JSON array of settings file names";
        return false;
    }
    for (const auto& name : index) {
        if (!name.is_string() || fs::path(name.get<std::string>()).has_parent_path()) {
            error = "settings/index.json: expected file names in this folder, found " + name.dump();
            return false;
        }
        const std::string file = name.get<std::string>();
        if (!tk::readContentFile(dir / file, text, error)) return false;
        tk::Json j;
        std::string problem;
        if (!tk::parseJson(text, j, problem)) {
            error = "settings/" + file + ":" + problem;
            return false;
        }
        if (!j.is_object()) {
            error = "settings/" + file + ": expected a JSON object of settings";
            return false;
        }
        for (auto it = j.begin(); it != j.end(); ++it) engine.settings[it.key()] = it.value();
    }
    return true;
}


// One run of the game: everything the frame loop needs, held on the heap so that the browser's
// main loop, which calls one frame at a time, can own it.
class AppRun {
public:
    explicit AppRun(const Options& o) : o(o) {}

    // Sets the run up; returns an exit code when it cannot start, or nothing when it is ready.
    std::optional<int> start() {
        std::string error;
        const auto content = findContent(error);
        if (!content) {
            std::fprintf(stderr, "tanker: %s\n", printable(error).c_str());
            return 2;
        }
        engine = std::make_unique<tk::Engine>(*content);
        tk::Engine& engine = *this->engine;
        if (!o.logFile.empty() && !engine.log().openFile(o.logFile)) {
            std::fprintf(stderr, "tanker: cannot write the log file %s\n", o.logFile.c_str());
            return 2;
        }
        if (!loadSettings(engine, error)) {
            std::fprintf(stderr, "tanker: %s\n", printable(error).c_str());
            return 2;
        }
        engine.settings["ads"] = o.ads;
        for (auto& [k, v] : o.settings) engine.settings[k] = v;
        engine.setWindowSize(o.width, o.height);

        if (!o.scriptFile.empty()) {
            script = ScriptRunner::load(o.scriptFile, o.backend != BackendKind::Headless, engine.settings, error);
            if (!script) {
                std::fprintf(stderr, "%s\n", printable(error).c_str());
                return 2;
            }
        }

        engine.setPrefs(tk::Prefs::open(o.saveDir.empty() ? tk::defaultSaveFolder(engine.log()) : fs::path(o.saveDir), engine.log()));
        if (!engine.prefs()) engine.setPrefs(tk::Prefs::inMemory(engine.log()));
#ifdef __EMSCRIPTEN__
        // In a page the save file lives in the browser's storage: a save point is done once its
        // copy there is.
        if (web::inBrowser()) {
            tk::Prefs* prefs = engine.prefs();
            prefs->keepInStorage(web::saveToBrowserStorage);
            web::whenStorageCopied([prefs](bool ok, const std::string& why) { prefs->storageCopied(ok, why); });
        }
#endif

        // Modules, in the order the frame calls them: devices first, the user interface reads them.
        auto* input = engine.addModule(std::make_unique<tk::Input>());
        engine.addModule(std::make_unique<tk::UISystem>(engine));
        auto* autopilot = engine.addModule(std::make_unique<Autopilot>());
        autopilot->setEnabled(o.autopilot);
        auto* physics = engine.addModule(std::make_unique<tk::Physics>());
        engine.addModule(std::make_unique<tk::Particles>());
        // Mesh colliders take the same triangles the renderer draws, from the engine's mesh library.
        physics->setMeshSource(engine.service<tk::MeshLibrary>().triangleSource());
        auto* audio = engine.addModule(std::make_unique<tk::Audio>(engine.contentDir()));

        // The window and offscreen backends draw with the same renderer; headless draws nothing.
        if (o.backend != BackendKind::Headless) {
            window = std::make_unique<tk::Window>();
            tk::WindowOptions wo;
            wo.width = o.width;
            wo.height = o.height;
            wo.offscreen = o.backend == BackendKind::Offscreen;
            // Phones and the browser have OpenGL ES 3.0; the desktop can draw with it too, to try that path.
#ifdef __EMSCRIPTEN__
            wo.gles = true;
#else
            wo.gles = o.gles || engine.setting("gles") == "1";
#endif
            if (!window->open(wo, error)) {
                std::fprintf(stderr, "tanker: cannot open the %s: %s\n", wo.offscreen ? "offscreen view" : "window", printable(error).c_str());
                return 2;
            }
#ifndef __EMSCRIPTEN__
            if (!window->setIcon((engine.contentDir() / "icons" / "tanker.svg").string(), error))
                engine.log().write("No window icon: " + error);
#endif
            const std::string gl = window->contextVersion();
            engine.log().write("Drawing with " + (gl.rfind("OpenGL", 0) == 0 ? gl : "OpenGL " + gl));
            engine.setWindowSize(window->drawableWidth(), window->drawableHeight());
            tk::RendererOptions ro;
            ro.fontPath = engine.setting("fontPath");
            engine.addModule(std::make_unique<tk::Renderer>(*window, ro));
            input->openDevices();
        }
        if (o.backend == BackendKind::Window) audio->open(engine.log());

        if (window) hooks.screenshot = [this](const std::string& file, std::string& err) { return window->screenshot(file, err); };
        hooks.autopilot = [autopilot](bool on) { autopilot->setEnabled(on); };
        hooks.dismissAds = [&engine] { dismissAllAds(engine); };

        engine.openURLHandler = [this, &engine](const std::string& url) {
            engine.log().write("Open URL: " + url);
            if (o.backend == BackendKind::Window) SDL_OpenURL(url.c_str());
        };

        if (!engine.loadSceneNow(o.scene)) {
            std::fprintf(stderr, "tanker: %s\n", printable(engine.contentError()).c_str());
            return 2;
        }
        // Headless and offscreen runs use a fixed frame time; the window follows the clock unless
        // --dt fixes it.
        realTime = o.backend == BackendKind::Window && !o.dt;
        fixedDt = o.dt.value_or(1.0f / 60.0f);
        last = std::chrono::steady_clock::now();
        return std::nullopt;
    }

    // One frame: events, the script's next commands, the engine's frame, the picture shown.
    // Returns the exit code once the run is over.
    std::optional<int> step() {
        tk::Engine& engine = *this->engine;
        if (engine.quitRequested()) return 0;
        if (window) window->pollEvents(engine);
        if (engine.quitRequested()) return 0;
        if (script) {
            const auto state = script->beforeFrame(engine, hooks);
            if (state == ScriptRunner::State::Failed) {
                std::fprintf(stderr, "%s\n", printable(script->failure()).c_str());
                return 1;
            }
            if (state == ScriptRunner::State::Done) return 0;
        }
        float dt = fixedDt;
        if (realTime) {
            const auto now = std::chrono::steady_clock::now();
            dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.0005f, 0.1f);
            last = now;
        }
        engine.frame(dt);
        if (window) window->present();
        if (!engine.contentError().empty()) {
            std::fprintf(stderr, "tanker: %s\n", printable(engine.contentError()).c_str());
            return 2;
        }
        return std::nullopt;
    }

    bool headless() const { return o.backend == BackendKind::Headless; }

private:
    Options o;
    std::unique_ptr<tk::Engine> engine;
    std::optional<ScriptRunner> script;
    std::unique_ptr<tk::Window> window;
    ScriptRunner::Hooks hooks;
    bool realTime = false;
    float fixedDt = 1.0f / 60.0f;
    std::chrono::steady_clock::time_point last;
};

#ifdef __EMSCRIPTEN__
// In a page a drawn run shows every frame it makes; a headless one (scripted tests) makes as
// many frames as fit in the budget of one animation frame.
std::optional<int> runFrames(AppRun& run, int budgetMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(budgetMs);
    do {
        if (auto code = run.step()) return code;
    } while (run.headless() && std::chrono::steady_clock::now() < until);
    return std::nullopt;
}
#endif

} // namespace

int runApp(const Options& o) {
    auto run = std::make_unique<AppRun>(o);
    if (auto code = run->start()) return *code;
#ifdef __EMSCRIPTEN__
    if (web::inBrowser()) {
        // The page keeps the run and calls one frame per animation frame; this never returns.
        web::runInBrowser([r = run.release()](int budgetMs) { return runFrames(*r, budgetMs); });
    }
#endif
    for (;;)
        if (auto code = run->step()) return *code;
}
