// Frame time of the 3D test view (scene 90: terrain, road, buildings, trees, the tanker truck,
// sun shadows, sky and fog), drawn offscreen at 1280 x 720. Run with SDL_VIDEODRIVER=offscreen.
// The _Particles case draws the same view with the effect pools full: every sprite of the
// budget (smoke and sparks) in front of the camera and every skid mark on the road.
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/render/Camera.h"
#include "platform/render/Particles.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Fills both pools in front of the main camera, with lives longer than the run.
void fillParticles(tk::Engine& engine, tk::Particles& fx) {
    static const tk::ParticleKind smoke{{0.4f, 0.4f, 0.42f, 0.4f}, {0.5f, 0.5f, 0.52f, 0.2f}, 1.5f, 1.5f, 1e6f, 0, 0, false};
    static const tk::ParticleKind sparks{{1, 0.8f, 0.3f, 1}, {1, 0.5f, 0.1f, 1}, 0.3f, 0.3f, 1e6f, 0, 0, true};
    tk::Camera* cam = tk::Camera::main(engine);
    const tk::Vec3 at = cam ? cam->transform().position() + cam->transform().forward() * 15.0f : tk::Vec3(0);
    for (int i = 0; i < tk::Particles::kBudget; ++i) fx.emit(i % 4 ? smoke : sparks, at, {0, 0, 0}, 3, 1);
    fx.advance(2.0f); // the spread is in their speed: two seconds put them over a few metres
    for (int i = 0; i < tk::Particles::kMarkBudget; ++i) {
        const tk::Vec3 a = at + tk::Vec3(float(i % 8) - 4, -at.y + 0.05f, float(i / 8) * 0.1f - 12);
        fx.mark(a, a + tk::Vec3(0, 0, 0.5f), 0.4f, 1);
    }
}

void drawFrames(benchmark::State& state, int scene, int msaa, bool particles = false) {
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
    tk::Particles* fx = particles ? engine.addModule(std::make_unique<tk::Particles>()) : nullptr;
    // Warm up: meshes and textures are uploaded on the first frames.
    for (int i = 0; i < 3; ++i) engine.frame(1.0f / 60);
    if (fx) fillParticles(engine, *fx);
    renderer->finish();
    for (auto _ : state) {
        engine.frame(1.0f / 60);
        renderer->finish();
    }
    state.counters["draw_calls"] = renderer->stats().drawCalls;
    state.counters["meshes"] = renderer->stats().meshesDrawn;
    if (fx) state.counters["particles"] = fx->aliveCount() + fx->markCount();
}

void BM_TestView3D_1280x720(benchmark::State& state) { drawFrames(state, 90, 4); }
void BM_TestView3D_1280x720_NoMsaa(benchmark::State& state) { drawFrames(state, 90, 0); }
void BM_UiLayout_1280x720(benchmark::State& state) { drawFrames(state, 91, 4); }
void BM_TestView3D_1280x720_Particles(benchmark::State& state) { drawFrames(state, 90, 4, true); }

} // namespace

BENCHMARK(BM_TestView3D_1280x720)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_TestView3D_1280x720_NoMsaa)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_TestView3D_1280x720_Particles)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_UiLayout_1280x720)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
