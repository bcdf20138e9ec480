#pragma once
// An SQLite file layer for tests, over the system's own: it counts every write, sync and
// truncation of every file, and can end the process just before the Nth of them (a crash at
// that moment) or fail every write with an SQLite code (a full disk, an I/O error).
namespace faultvfs {

// Makes it the default file layer of the process (idempotent).
void install();
// Back to the system's layer.
void uninstall();

struct Counters {
    int ops = 0;   // writes, syncs and truncations so far
    int syncs = 0;
};
Counters& counters();
// 0: never. Otherwise the process exits with code kCrashExit just before operation N (1-based).
void crashBefore(int op);
constexpr int kCrashExit = 86;
// 0: writes go through. Otherwise every write and truncation fails with this SQLite code.
void failWrites(int sqliteCode);

} // namespace faultvfs
