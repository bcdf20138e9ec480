/*
 * Picks the content folder by looking for the start-up scene file in each place; a set environment
 * value is the only place tried.
 */
#include "platform/core/ContentRoot.h"

namespace tk {

namespace fs = std::filesystem;

bool isContentRoot(const fs::path& dir) {
    // With an error code, a missing or unreadable folder gives false instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(dir / "scenes" / "scene0.json", ec);
}

std::optional<fs::path> findContentRoot(const char* envValue, const fs::path& binaryDir, std::string& error) {
    if (envValue) {
        const fs::path dir = envValue;
        if (isContentRoot(dir)) return dir;
        error = "TANKER_CONTENT is \"" + dir.string() + "\", which holds no game content (no scenes/scene0.json there)";
        return std::nullopt;
    }
    // SDL_GetBasePath ends the folder with a separator; "bin/" and "bin" are the same folder.
    const fs::path bin = binaryDir.has_filename() ? binaryDir : binaryDir.parent_path();
    // For "/opt/game/bin/" these are "/opt/game/share/tanker/content" and "/opt/game/bin/content",
    // in that order.
    const fs::path candidates[] = {bin.parent_path() / "share" / "tanker" / "content", bin / "content"};
    std::string looked;
    for (const fs::path& dir : candidates) {
        if (isContentRoot(dir)) return dir.lexically_normal();
        looked += (looked.empty() ? "" : ", ") + dir.lexically_normal().string();
    }
    error = "no game content found (looked in " + looked + "); set TANKER_CONTENT to the content folder";
    return std::nullopt;
}

} // namespace tk
