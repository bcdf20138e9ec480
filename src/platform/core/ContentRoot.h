#pragma once
// Where the game's content folder is. Every content, settings and font file is read from one
// root, found at start-up in this order:
//   1. $TANKER_CONTENT, when it is set (a wrong folder there is an error, never passed over);
//   2. share/tanker/content beside the binary's folder: the layout `cmake --install` makes;
//   3. content/ in the binary's own folder: a portable copy, and the build tree (where the
//      build copies the source tree's content and the font).
// The binary's folder is where it runs from (SDL_GetBasePath), so an installed or copied game
// finds its content wherever it is put.
#include <filesystem>
#include <optional>
#include <string>

namespace tk {

// True when `dir` holds the game's content (its start-up scene).
bool isContentRoot(const std::filesystem::path& dir);

// `envValue` is $TANKER_CONTENT (nullptr when unset), `binaryDir` the running binary's folder.
// On failure says where it looked and what to do.
std::optional<std::filesystem::path> findContentRoot(const char* envValue, const std::filesystem::path& binaryDir,
                                                     std::string& error);

} // namespace tk
