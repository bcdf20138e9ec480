// Frame time of the driving scene as a player sees it (level 1, the truck under way, HUD and
// minimap), drawn offscreen at 1280 x 720. The truck first drives 4 s headless; then the
// renderer is added and every frame is timed to the end of the GPU's work. Run with
// SDL_VIDEODRIVER=offscreen; LP_NUM_THREADS sets the software rasteriser's threads.
#include "GameSetup.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <map>
#include <string>

namespace {

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

void driveFrames(benchmark::State& state, const std::map<std::string, std::string>& settings) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    GameSetup game(1);
    tk::Engine& e = *game.engine;
    for (auto& [k, v] : settings) e.settings[k] = v;
    tk::Window window;
    tk::WindowOptions wo;
    wo.width = 1280;
    wo.height = 720;
    wo.offscreen = true;
    std::string error;
    if (!window.open(wo, error)) {
        state.SkipWithError(("no OpenGL context: " + error).c_str());
        return;
    }
    e.screenWidth = window.drawableWidth();
    e.screenHeight = window.drawableHeight();
    if (!e.loadSceneNow(2)) {
        state.SkipWithError(e.contentError().c_str());
        return;
    }
    for (int i = 0; i < 240; ++i) e.frame(1.0f / 60);
    tk::RendererOptions ro;
    ro.fontPath = e.setting("fontPath");
    tk::Renderer* renderer = e.addModule(std::make_unique<tk::Renderer>(window, ro));
    // Warm up: meshes, textures and labels are uploaded on the first frames.
    for (int i = 0; i < 5; ++i) {
        e.frame(1.0f / 60);
        window.present();
    }
    renderer->finish();
    const double cpu0 = cpuSeconds();
    for (auto _ : state) {
        e.frame(1.0f / 60);
        window.present();
        renderer->finish();
    }
    const double frames = double(state.iterations());
    const tk::Renderer::Stats& s = renderer->stats();
    state.counters["cpu_ms"] = (cpuSeconds() - cpu0) * 1e3 / frames;
    state.counters["draws"] = s.drawCalls;
    state.counters["triangles"] = double(s.triangles);
    state.counters["map_draws"] = s.textureDrawCalls;
    state.counters["map_triangles"] = double(s.textureTriangles);
    state.counters["shadow_triangles"] = double(s.shadowTriangles);
}

void BM_Driving_1280x720(benchmark::State& state) { driveFrames(state, {}); }
void BM_Driving_1280x720_Msaa4(benchmark::State& state) { driveFrames(state, {{"msaa", "4"}}); }
void BM_Driving_1280x720_NoMsaa(benchmark::State& state) { driveFrames(state, {{"msaa", "0"}}); }
void BM_Driving_1280x720_High(benchmark::State& state) { driveFrames(state, {{"quality", "high"}}); }

} // namespace

BENCHMARK(BM_Driving_1280x720)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_Driving_1280x720_Msaa4)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_Driving_1280x720_NoMsaa)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_Driving_1280x720_High)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
