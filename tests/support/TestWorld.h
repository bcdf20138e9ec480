#pragma once
// A small world for tests: an Engine with saved preferences in memory, a fixed frame time and
// helpers to run frames and game time.
#include "platform/core/Engine.h"
#include "platform/core/Prefs.h"
#include "platform/core/SceneLoader.h"

#include <cmath>
#include <memory>
#include <string>

struct TestWorld {
    explicit TestWorld(std::filesystem::path content = std::filesystem::path(TANKER_SOURCE_DIR) / "content")
        : engine(std::make_unique<tk::Engine>(content)) {
        engine->log().setEcho(false);
        engine->setPrefs(tk::Prefs::inMemory(engine->log()));
    }
    tk::Engine& e() { return *engine; }
    tk::Engine* operator->() { return engine.get(); }

    void frames(int n) { for (int i = 0; i < n; ++i) engine->frame(dt); }
    // Runs whole frames until `s` seconds of unscaled time have passed.
    void seconds(float s) { frames(int(std::lround(s / dt))); }
    tk::Object* object(const std::string& name, tk::Object* parent = nullptr) { return engine->createObject(name, parent); }

    float dt = 1.0f / 60.0f;
    std::unique_ptr<tk::Engine> engine;
};
