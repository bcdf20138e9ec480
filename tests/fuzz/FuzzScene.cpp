// Fuzz target: the scene and prefab loader. The input is loaded as a scene and instantiated as a
// prefab, in a copy of the game's content (so it may use every prefab, mesh and setting); it is
// built or refused with a message, never a crash.
#include "core/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonText.h"
#include "platform/core/Prefs.h"
#include "platform/core/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshLibrary.h"
#include "platform/ui/UISystem.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Content {
    fs::path dir = fs::temp_directory_path() / ("tanker-fuzz-content-" + std::to_string(::getpid()));
    tk::Json settings = tk::Json::object();
    Content() {
        fs::remove_all(dir);
        fs::copy(fs::path(TANKER_SOURCE_DIR) / "content", dir, fs::copy_options::recursive);
        for (const char* name : {"settings.json", "ads.json", "store.json"}) {
            std::ifstream in(dir / "settings" / name);
            std::string text((std::istreambuf_iterator<char>(in)), {}), problem;
            tk::Json j;
            if (tk::parseJson(text, j, problem) && j.is_object()) settings.update(j);
        }
    }
    ~Content() { fs::remove_all(dir); }
};

void write(const fs::path& file, const uint8_t* data, size_t size) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Content content;
    write(content.dir / "scenes" / "scene0.json", data, size);
    write(content.dir / "prefabs" / "fuzz.json", data, size);
    {
        tk::Engine engine(content.dir);
        engine.log().setEcho(false);
        engine.settings = content.settings;
        engine.setPrefs(tk::Prefs::inMemory(engine.log()));
        // The modules of a headless run, so colliders, buttons and input find theirs.
        engine.addModule(std::make_unique<tk::Input>());
        engine.addModule(std::make_unique<tk::UISystem>(engine));
        auto* physics = engine.addModule(std::make_unique<tk::Physics>());
        physics->setMeshSource([&meshes = engine.service<tk::MeshLibrary>()](const std::string& name, std::vector<tk::Vec3>& v,
                                                                            std::vector<unsigned>& i) { return meshes.triangles(name, v, i); });
        // TANKER_FUZZ_SHOW=1 prints why an input was refused (to see what a seed still reaches).
        static const bool show = std::getenv("TANKER_FUZZ_SHOW") != nullptr;
        std::string error;
        if (!tk::SceneLoader::loadScene(engine, 0, error) && error.empty()) std::abort(); // refused without a word
        if (show) std::printf("  scene: %s\n", error.empty() ? "built" : error.substr(0, 200).c_str());
        error.clear();
        if (!tk::SceneLoader::instantiate(engine, "fuzz", nullptr, error) && error.empty()) std::abort();
        if (show) std::printf("  prefab: %s\n", error.empty() ? "built" : error.substr(0, 200).c_str());
        engine.frame(1.0f / 60.0f);
    }
    GameManager::resetStatics();
    return 0;
}
