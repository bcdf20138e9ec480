#pragma once
// The game as the app builds it for a headless or offscreen run, without the command line:
// content settings, saved preferences in memory, and the modules in the app's order. The
// benchmarks of whole drives start from here.
#include "app/Autopilot.h"
#include "core/GameManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Prefs.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshLibrary.h"
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

struct GameSetup {
    std::unique_ptr<tk::Engine> engine;
    Autopilot* autopilot = nullptr;

    // A drive of `level` (1..10) on EASY, driven by the autopilot, ready for loadSceneNow(2).
    explicit GameSetup(int level) {
        const std::filesystem::path content = std::filesystem::path(TANKER_SOURCE_DIR) / "content";
        GameManager::resetStatics();
        engine = std::make_unique<tk::Engine>(content);
        engine->log().setEcho(false);
        std::vector<std::filesystem::path> files;
        for (auto& entry : std::filesystem::directory_iterator(content / "settings"))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (auto& f : files) {
            std::ifstream in(f);
            const tk::Json j = tk::Json::parse(in, nullptr, false);
            if (j.is_object()) for (auto it = j.begin(); it != j.end(); ++it) engine->settings[it.key()] = it.value();
        }
        engine->settings["ads"] = "fill";
        engine->settings["start.level"] = std::to_string(level);
        engine->setPrefs(tk::Prefs::inMemory(engine->log()));
        engine->addModule(std::make_unique<tk::Input>());
        engine->addModule(std::make_unique<tk::UISystem>(*engine));
        autopilot = engine->addModule(std::make_unique<Autopilot>());
        autopilot->setEnabled(true);
        auto* physics = engine->addModule(std::make_unique<tk::Physics>());
        physics->setMeshSource(engine->service<tk::MeshLibrary>().triangleSource());
        engine->addModule(std::make_unique<tk::Audio>(content));
    }

    GAME_STATUS status() const {
        GameManager* gm = GameManager::Instance(*engine);
        return gm ? gm->gameStatus : GAME_STATUS::BEGIN;
    }
};
