/*
 * Registers a wrapper around the process's default SQLite VFS and makes it the default in turn.
 * Opening a file through it pairs SQLite's handle with the real one behind it, and calls on the
 * handle go on to the real file. Writes, truncations, syncs and deletes first pass through
 * change(), which counts them and can end the process or supply an error code. The counter and
 * fault settings are plain globals shared by every connection, so install() has to run before the
 * database is opened, and connections have to be closed before uninstall().
 */
#include "FaultVfs.h"

#include <sqlite3.h>

#include <unistd.h>

namespace faultvfs {

namespace {

sqlite3_vfs* base = nullptr;
sqlite3_vfs shim;
Counters count;
int crashAt = 0;
int failCode = 0;

// SQLite allocates szOsFile bytes and sees them as an sqlite3_file, so that member must stay first
// for the casts to hold. The real handle has no allocation of its own; it lives and dies with the
// same block.
struct File {
    sqlite3_file file;  // our methods
    sqlite3_file* real; // the system layer's file, right after this struct
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

enum class Op { Write, Sync, Delete };

// Every change to a file goes through here first. Only writes fail on a full disk.
int change(Op op) {
    ++count.ops;
    if (op == Op::Sync) ++count.syncs;
    // _exit runs no destructors or exit handlers, so SQLite cannot roll back or tidy its files, as
    // in a real crash. Counting from zero with crashAt 3, two changes go through and the third
    // ends the process before it starts.
    if (crashAt > 0 && count.ops >= crashAt) _exit(kCrashExit);
    return op == Op::Write ? failCode : SQLITE_OK;
}

int xClose(sqlite3_file* f) {
    const int rc = real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK;
    f->pMethods = nullptr;
    return rc;
}
int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 off) { return real(f)->pMethods->xRead(real(f), p, n, off); }
int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 off) {
    if (int rc = change(Op::Write)) return rc;
    return real(f)->pMethods->xWrite(real(f), p, n, off);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (int rc = change(Op::Write)) return rc;
    return real(f)->pMethods->xTruncate(real(f), size);
}
int xSync(sqlite3_file* f, int flags) {
    change(Op::Sync);
    return real(f)->pMethods->xSync(real(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int xLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int xUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int xFileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) { return real(f)->pMethods->xShmLock(real(f), offset, n, flags); }
void xShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int xShmUnmap(sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); }
int xFetch(sqlite3_file* f, sqlite3_int64 off, int n, void** out) {
    // No memory-mapped pages: every change must pass through xWrite to be counted.
    *out = nullptr;
    // SQLITE_OK with a null pointer means the page is not mapped, and SQLite falls back to xRead.
    return SQLITE_OK;
}
int xUnfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

const sqlite3_io_methods methods = {
    3, xClose, xRead, xWrite, xTruncate, xSync, xFileSize, xLock, xUnlock, xCheckReservedLock, xFileControl,
    xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock, xShmBarrier, xShmUnmap, xFetch, xUnfetch,
};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->real->pMethods = nullptr;
    const int rc = base->xOpen(base, name, file->real, flags, outFlags);
    // SQLite calls xClose after a failed open if pMethods is set, so this mirrors what the real
    // open left behind.
    f->pMethods = file->real->pMethods ? &methods : nullptr;
    return rc;
}
int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
    // In rollback-journal mode deleting the journal is the commit itself, so a delete is a crash
    // point too. The result can be ignored, as only Op::Write yields an error.
    change(Op::Delete);
    return base->xDelete(base, name, syncDir);
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return base->xAccess(base, name, flags, out); }
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) { return base->xFullPathname(base, name, n, out); }
void* xDlOpen(sqlite3_vfs*, const char* name) { return base->xDlOpen(base, name); }
void xDlError(sqlite3_vfs*, int n, char* msg) { base->xDlError(base, n, msg); }
void (*xDlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return base->xDlSym(base, h, sym); }
void xDlClose(sqlite3_vfs*, void* h) { base->xDlClose(base, h); }
int xRandomness(sqlite3_vfs*, int n, char* out) { return base->xRandomness(base, n, out); }
int xSleep(sqlite3_vfs*, int us) { return base->xSleep(base, us); }
int xCurrentTime(sqlite3_vfs*, double* t) { return base->xCurrentTime(base, t); }
int xGetLastError(sqlite3_vfs*, int n, char* msg) { return base->xGetLastError ? base->xGetLastError(base, n, msg) : 0; }
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) { return base->xCurrentTimeInt64(base, t); }

} // namespace

void install() {
    // A second pass would find the shim as the default and make it its own base, so calls would
    // recurse without end.
    if (base) return;
    base = sqlite3_vfs_find(nullptr);
    shim = {};
    shim.iVersion = 2;
    shim.szOsFile = int(sizeof(File)) + base->szOsFile;
    shim.mxPathname = base->mxPathname;
    shim.zName = "tanker-fault";
    shim.xOpen = xOpen;
    shim.xDelete = xDelete;
    shim.xAccess = xAccess;
    shim.xFullPathname = xFullPathname;
    shim.xDlOpen = xDlOpen;
    shim.xDlError = xDlError;
    shim.xDlSym = xDlSym;
    shim.xDlClose = xDlClose;
    shim.xRandomness = xRandomness;
    shim.xSleep = xSleep;
    shim.xCurrentTime = xCurrentTime;
    shim.xGetLastError = xGetLastError;
    shim.xCurrentTimeInt64 = xCurrentTimeInt64;
    sqlite3_vfs_register(&shim, 1);
}

void uninstall() {
    if (!base) return;
    sqlite3_vfs_unregister(&shim);
    // Unregistering the default leaves the choice of a new one to SQLite, so the old default is
    // named explicitly.
    sqlite3_vfs_register(base, 1);
    base = nullptr;
    crashAt = 0;
    failCode = 0;
}

Counters& counters() { return count; }
void crashBefore(int op) { crashAt = op; }
void failWrites(int sqliteCode) { failCode = sqliteCode; }

} // namespace faultvfs
