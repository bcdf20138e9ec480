#pragma once
// A small world for tests: an Engine with saved preferences in memory, a fixed frame time and
// helpers to run frames and game time.
#include "platform/core/Engine.h"
#include "platform/core/Prefs.h"
#include "platform/core/SceneLoader.h"

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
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

// Sets a component's content field from JSON through the registry, as a scene file would;
// references are paths from the scene's roots.
inline void setField(tk::Component& c, const std::string& field, const tk::Json& value) {
    struct Ctx : tk::FieldContext {
        tk::Engine& e;
        std::vector<std::function<void()>> later;
        std::string problem;
        explicit Ctx(tk::Engine& en) : e(en) {}
        void error(const std::string& p) override { problem = p; }
        void defer(std::function<void()> fn) override { later.push_back(std::move(fn)); }
        tk::Object* findObject(const std::string& path) override { return e.findObject(path); }
        tk::Engine& engine() override { return e; }
    } ctx(c.engine());
    const tk::FieldInfo* f = c.typeInfo().findField(field);
    if (!f) throw std::runtime_error("no field " + field);
    f->read(c, value, ctx);
    for (auto& fn : ctx.later) fn();
    if (!ctx.problem.empty()) throw std::runtime_error(field + ": " + ctx.problem);
}
