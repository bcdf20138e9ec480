#include "platform/core/SaveFolder.h"

#include "platform/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace tk {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSaveFile = "prefs.sqlite3";

bool isSaveFile(const fs::path& p) { return p.filename().string().rfind(kSaveFile, 0) == 0; }

} // namespace

fs::path moveOldSaves(const fs::path& oldDir, const fs::path& newDir, Log& log) {
    std::error_code ec;
    if (!fs::is_regular_file(oldDir / kSaveFile, ec) || fs::exists(newDir / kSaveFile, ec)) return newDir;

    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(oldDir, ec))
        if (entry.is_regular_file(ec) && isSaveFile(entry.path())) files.push_back(entry.path());
    // The main file last: while it is still in the old folder, the move is not done.
    std::stable_partition(files.begin(), files.end(), [](const fs::path& p) { return p.filename() != kSaveFile; });
    for (const fs::path& f : files) {
        const fs::path to = newDir / f.filename();
        if (fs::exists(to, ec)) continue;  // left by a move cut short: the copy there is the moved one
        fs::rename(f, to, ec);
        if (ec) {
            log.write("Saves stay in " + oldDir.string() + ": cannot move " + f.filename().string() + " to " + newDir.string() +
                      ": " + ec.message());
            return oldDir;
        }
    }
    log.write("Saves moved from " + oldDir.string() + " to " + newDir.string());
    fs::remove(oldDir, ec);  // only when empty; anything else the player put there stays
    return newDir;
}

fs::path defaultSaveFolder(Log& log) {
    char* p = SDL_GetPrefPath("", "Tanker");
    if (!p) return "./save";
    const fs::path dir = p;
    SDL_free(p);
    return moveOldSaves(dir / "Tanker", dir, log);
}

} // namespace tk
