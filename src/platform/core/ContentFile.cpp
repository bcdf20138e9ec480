#include "platform/core/ContentFile.h"

#include <SDL.h>

namespace tk {

bool readContentFile(const std::filesystem::path& file, std::string& bytes, std::string& error) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) {
        error = file.string() + ": cannot read the file (" + SDL_GetError() + ")";
        return false;
    }
    bytes.clear();
    // Packaged assets may not know their size in advance: read in blocks until the end.
    char block[16384];
    for (;;) {
        const size_t n = SDL_RWread(rw, block, 1, sizeof block);
        if (n == 0) break;
        bytes.append(block, n);
    }
    SDL_RWclose(rw);
    return true;
}

bool contentFileExists(const std::filesystem::path& file) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

} // namespace tk
