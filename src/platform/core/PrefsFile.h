#pragma once
// The file side of the saved preferences: opening and checking prefs.sqlite3, telling damage
// from a file that is only busy or cannot be written, the last good copy, moving a damaged
// file aside. Used by Prefs; nothing else needs it.
#include <filesystem>
#include <string>

struct sqlite3;

namespace tk::prefsfile {

// Why a file could not be used.
enum class Trouble {
    None,
    Damage,     // SQLite says corrupt or not a database, the quick check fails, or the table is not ours
    Busy,       // another program holds a lock: wait and try again
    Unwritable, // full disk, read-only folder or file, I/O error, no permission: leave it as it is
};

enum class Mode {
    ReadWrite, // created when missing; WAL journal, full syncs
    ReadOnly,  // a normal reader (needs the WAL's shared-memory file)
    Immutable, // reads the file as it lies, no locks and no side files (read-only folders, the copy)
};

struct Opened {
    sqlite3* db = nullptr; // owned by the caller; null unless trouble is None
    Trouble trouble = Trouble::None;
    std::string why;       // SQLite's message, with the system's reason where there is one
};

// Opens `file` and checks that it is a sound store of ours.
Opened openChecked(const std::filesystem::path& file, Mode mode);
// ":memory:" store for tests.
Opened openInMemory();

// Copies the whole database into `to` with SQLite's online backup: into "<to>.tmp", then renamed.
bool copyDatabase(sqlite3* from, const std::filesystem::path& to, std::string& why);

// Renames `file` (and its -wal and -shm) to "<file>.corrupt-<UTC time stamp>"; returns the new
// name, or an empty path (and why) when it could not be moved.
std::filesystem::path moveAside(const std::filesystem::path& file, std::string& why);

// What the last failed call on `db` said: SQLite's message and the system's reason.
std::string reason(sqlite3* db, int rc);
Trouble classify(int rc);

} // namespace tk::prefsfile
