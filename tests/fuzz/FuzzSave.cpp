// Fuzz target: the save reader. The input is the save file; whatever it holds, the game opens
// it (or moves it aside), reads its progress in range, and completes a level over it.
#include "core/SavedProgress.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path dir = fs::temp_directory_path() / ("tanker-fuzz-save-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "prefs.sqlite3", std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    tk::Log log;
    log.setEcho(false);
    auto prefs = tk::Prefs::open(dir, log, {.busyWaitSeconds = 0});
    const tk::Prefs* p = prefs.get();
    auto check = [](bool inRange) { if (!inRange) std::abort(); };
    const int level = SavedProgress::unlockedLevel(p);
    check(level >= 1 && level <= 11);
    for (int n = 1; n <= SavedProgress::kLevels; ++n) {
        const int stars = SavedProgress::levelStars(p, n);
        check(stars >= 0 && stars <= 3);
        const int seconds = SavedProgress::levelSeconds(p, n, 100 + n);
        check(seconds >= 0 && seconds <= 100 + n);
    }
    const int total = SavedProgress::totalStars(p);
    check(total >= 0 && total <= 30);
    check(SavedProgress::score(p) >= 0);
    const auto done = SavedProgress::levelCompletion(p, 1 + int(size % 10), 3, 50, [](int n) { return 100 + n; });
    check(done.totalStars >= 0 && done.totalStars <= 30);
    prefs->save(done.changes);
    prefs.reset();
    fs::remove_all(dir);
    return 0;
}
