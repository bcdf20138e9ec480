// Whole mission drives, headless: each level of the list is loaded in the driving scene and
// driven by the autopilot on EASY until the level is won (or lost, or 600 s of game time have
// passed), the way `tanker --headless --scene 2 --autopilot` plays it.
//
//   level_bench [--levels A-B] [--frames N]
//
// Prints, per level: the scene load, the first frame, the game time driven, the wall time and
// the frame-time median and 99th percentile (the logic and physics of a frame: nothing is
// drawn). With --frames N only N frames after the first are run (for a profiler: the frames are
// inside measuredFrames, the first one inside firstFrame, each its own function).
#include "GameSetup.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kDt = 1.0f / 60.0f;

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

[[gnu::noinline]] void firstFrame(tk::Engine& engine) { engine.frame(kDt); }

[[gnu::noinline]] void measuredFrames(tk::Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.frame(kDt);
}

struct LevelRun {
    int level = 0;
    double loadS = 0, firstFrameS = 0, gameS = 0, wallS = 0;
    double medianUs = 0, p99Us = 0;
    const char* outcome = "";
};

LevelRun drive(int level, int fixedFrames) {
    LevelRun r;
    r.level = level;
    const auto start = Clock::now();
    GameSetup game(level);
    tk::Engine& e = *game.engine;
    auto t = Clock::now();
    if (!e.loadSceneNow(2)) {
        std::fprintf(stderr, "level_bench: %s\n", e.contentError().c_str());
        std::exit(2);
    }
    r.loadS = since(t);
    t = Clock::now();
    firstFrame(e);
    r.firstFrameS = since(t);
    std::vector<double> frames;
    if (fixedFrames >= 0) {
        measuredFrames(e, fixedFrames);
        r.outcome = "frames";
    } else {
        const long limit = long(600 / kDt);
        for (long f = 0; f < limit; ++f) {
            t = Clock::now();
            e.frame(kDt);
            frames.push_back(since(t) * 1e6);
            const GAME_STATUS s = game.status();
            if (s == GAME_STATUS::SUCCESS || s == GAME_STATUS::GAME_OVER) {
                r.outcome = s == GAME_STATUS::SUCCESS ? "won" : "lost";
                break;
            }
        }
        if (!*r.outcome) r.outcome = "unfinished";
    }
    r.gameS = e.time().unscaledTime;
    r.wallS = since(start);
    if (!frames.empty()) {
        std::sort(frames.begin(), frames.end());
        r.medianUs = frames[frames.size() / 2];
        r.p99Us = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    }
    return r;
}

} // namespace

int main(int argc, char** argv) {
    int first = 1, last = 10, fixedFrames = -1;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--levels") && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%d-%d", &first, &last) == 1) last = first;
        } else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) {
            fixedFrames = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: level_bench [--levels A-B] [--frames N]\n");
            return 2;
        }
    }
    first = std::clamp(first, 1, 10);
    last = std::clamp(last, first, 10);
    double game = 0, wall = 0;
    std::printf("level  load_ms  first_frame_ms  game_s  wall_s  frame_median_us  frame_p99_us  outcome\n");
    for (int level = first; level <= last; ++level) {
        const LevelRun r = drive(level, fixedFrames);
        game += r.gameS;
        wall += r.wallS;
        std::printf("%5d  %7.1f  %14.1f  %6.1f  %6.2f  %15.1f  %12.1f  %s\n", r.level, r.loadS * 1e3, r.firstFrameS * 1e3,
                    r.gameS, r.wallS, r.medianUs, r.p99Us, r.outcome);
        std::fflush(stdout);
    }
    std::printf("total: %.1f game s in %.2f wall s: %.1fx real time\n", game, wall, wall > 0 ? game / wall : 0.0);
    return 0;
}
