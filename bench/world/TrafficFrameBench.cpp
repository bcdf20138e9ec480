// One frame of a busy traffic scene: 1,000 vehicles on looped routes, each started late by one
// of the delayed starters, measured after a given number of minutes of game time. The cost of a
// frame must be the same after one minute and after ten.
#include "platform/core/Engine.h"
#include "world/traffic/AiS.h"
#include "world/traffic/OnOff.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

constexpr int kVehicles = 1000;
constexpr float kDt = 1.0f / 60.0f;

struct TrafficScene {
    tk::Engine engine;
    std::vector<AiS*> vehicles;

    TrafficScene() {
        engine.log().setEcho(false);
        tk::Object* routes = engine.createObject("Routes");
        for (int i = 0; i < kVehicles; ++i) {
            // Each vehicle gets a square route of its own, 40 units a side.
            const tk::Vec3 centre(float(i % 40) * 100.0f, 0, float(i / 40) * 100.0f);
            tk::Object* car = engine.createObject("Car" + std::to_string(i));
            car->transform.setPosition(centre + tk::Vec3(-20, 0, -20));
            auto* ai = car->addComponent<AiS>();
            ai->setEnabled(false);
            for (tk::Vec3 corner : {tk::Vec3(-20, 0, 20), tk::Vec3(20, 0, 20), tk::Vec3(20, 0, -20), tk::Vec3(-20, 0, -20)}) {
                tk::Object* p = engine.createObject("P", routes);
                p->transform.setPosition(centre + corner);
                ai->waypoints.push_back({});
                ai->waypoints.back().object.reset(p);
            }
            switch (i % 3) {
            case 0: car->addComponent<OnOff1>(); break;
            case 1: car->addComponent<OnOff2>(); break;
            default: car->addComponent<OnOffScritp>(); break;
            }
            vehicles.push_back(ai);
        }
    }

    // Runs game time in ordinary frames, so every starter sees every frame as in play.
    void run(double seconds) {
        const long frames = std::lround(seconds / kDt);
        for (long f = 0; f < frames; ++f) engine.frame(kDt);
    }
};

void BM_TrafficFrame(benchmark::State& state) {
    TrafficScene scene;
    scene.run(double(state.range(0)) * 60.0);
    int driving = 0;
    for (AiS* ai : scene.vehicles) driving += ai->enabled() && ai->getCurrentSpeed() > 0;
    state.counters["driving"] = driving;
    state.counters["game_minutes_before"] = double(scene.engine.time().time / 60.0);
    for (auto _ : state) scene.engine.frame(kDt);
}
BENCHMARK(BM_TrafficFrame)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

} // namespace
