#pragma once
// The player's save folder when --save-dir names none: the platform's per-user data folder for
// the game, ~/.local/share/Tanker/ on Linux (SDL_GetPrefPath with no organisation folder).
// Earlier versions saved one folder deeper, in Tanker/Tanker/; their saves are moved up once,
// the first time a version with the new folder starts.
#include <filesystem>
#include <string>

namespace tk {

class Log;

// The folder to save in, with any old saves moved into it; "./save" where the platform has none.
std::filesystem::path defaultSaveFolder(Log& log);

// Moves the save files (prefs.sqlite3 and its journal, backup and damaged copies) of `oldDir`
// into `newDir` unless `newDir` already has a save, then removes `oldDir` if that left it
// empty. The main file goes last, so a move cut short is finished at the next start. Returns
// the folder the saves are in now: `oldDir` again when they could not be moved, so nothing is
// ever lost or left behind a fresh start.
std::filesystem::path moveOldSaves(const std::filesystem::path& oldDir, const std::filesystem::path& newDir, Log& log);

} // namespace tk
