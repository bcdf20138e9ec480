// Frame time of the 3D test view (scene 90: terrain, road, buildings, trees, the tanker truck,
// sun shadows, sky and fog), drawn offscreen at 1280 x 720. Run with SDL_VIDEODRIVER=offscreen.
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

void drawFrames(benchmark::State& state, int scene, int msaa) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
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
    tk::Engine engine(std::filesystem::path(TANKER_SOURCE_DIR) / "content");
    engine.screenWidth = 1280;
    engine.screenHeight = 720;
    tk::RendererOptions ro;
    ro.msaaSamples = msaa;
    tk::Renderer* renderer = engine.addModule(std::make_unique<tk::Renderer>(window, ro));
    if (!engine.loadSceneNow(scene)) {
        state.SkipWithError(engine.contentError().c_str());
        return;
    }
    // Warm up: meshes and textures are uploaded on the first frames.
    for (int i = 0; i < 3; ++i) engine.frame(1.0f / 60);
    renderer->finish();
    for (auto _ : state) {
        engine.frame(1.0f / 60);
        renderer->finish();
    }
    state.counters["draw_calls"] = renderer->stats().drawCalls;
    state.counters["meshes"] = renderer->stats().meshesDrawn;
}

void BM_TestView3D_1280x720(benchmark::State& state) { drawFrames(state, 90, 4); }
void BM_TestView3D_1280x720_NoMsaa(benchmark::State& state) { drawFrames(state, 90, 0); }
void BM_UiLayout_1280x720(benchmark::State& state) { drawFrames(state, 91, 4); }

} // namespace

BENCHMARK(BM_TestView3D_1280x720)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_TestView3D_1280x720_NoMsaa)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_UiLayout_1280x720)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
