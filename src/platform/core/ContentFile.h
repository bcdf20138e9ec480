#pragma once
// Content, settings and fonts are read through SDL's file layer, never the C++ streams: on a
// phone the content is packed inside the app, where only SDL's reader reaches it, and in the
// browser it is a preloaded in-memory file system.
#include <filesystem>
#include <string>

namespace tk {

// The whole file as bytes. On failure `error` is "FILE: cannot read the file (REASON)".
bool readContentFile(const std::filesystem::path& file, std::string& bytes, std::string& error);

// Whether the file can be opened for reading (a packaged asset has no directory entry to look at).
bool contentFileExists(const std::filesystem::path& file);

} // namespace tk
