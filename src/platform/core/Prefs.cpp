/*
 * Stores preferences in an SQLite file and keeps the run going in memory when that file cannot be
 * used. Opening sorts the outcome into sound, busy, damaged or unwritable, and sets db_, saving_,
 * unread_ and problem_ to match. Reads look in pending_ first and then in the database, so unsaved
 * values read back as if saved. A save point merges its changes into pending_, reopens the file if
 * there is no writable handle, and writes all of pending_ in one transaction; pending_ is emptied
 * only after the commit, or when the file's own progress takes precedence.
 */
#include "platform/core/Prefs.h"

#include "platform/core/Log.h"
#include "platform/core/PrefsFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <system_error>
#include <thread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace tk {

using namespace prefsfile;

// Owns the connection. readOnly makes save() try for a writable handle before it writes.
struct Prefs::Db {
    sqlite3* db = nullptr;
    bool readOnly = false;
    ~Db() { if (db) sqlite3_close(db); }
};

namespace {

// A null handle gives a null Db, so a null db_ is the one sign that no database is open.
std::unique_ptr<Prefs::Db> wrap(sqlite3* db, bool readOnly) {
    if (!db) return nullptr;
    auto d = std::make_unique<Prefs::Db>();
    d->db = db;
    d->readOnly = readOnly;
    return d;
}

fs::path withSuffix(const fs::path& p, const char* suffix) {
    fs::path s = p;
    s += suffix;
    return s;
}

// A failed query also counts as no rows, so refreshCopy then leaves the existing copy alone.
bool hasRows(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM prefs LIMIT 1", -1, &st, nullptr) != SQLITE_OK) return false;
    const bool any = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return any;
}

// The last good copy, refreshed after every sound open. An empty store is not copied: it
// would replace a copy that still holds progress.
void refreshCopy(sqlite3* db, const fs::path& file, Log& log) {
    if (!hasRows(db)) return;
    std::string why;
    const fs::path copy = withSuffix(file, ".bak");
    if (!copyDatabase(db, copy, why)) log.write("Could not refresh the last good copy " + copy.string() + ": " + why);
}

// SQLite's message for a file it cannot open names the last call that failed, which is not
// always the cause: a test file in the folder says whether the folder itself takes no writes.
std::string folderProblem(const fs::path& dir) {
    const fs::path probe = dir / ".prefs-write-test";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return std::string("; the folder cannot be written: ") + std::strerror(errno);
    // Creating an empty file can succeed on a full disk, so one byte is written as well. errno is
    // saved at once because close and unlink may overwrite it.
    const bool full = ::write(fd, "x", 1) != 1;
    const int err = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    return full ? std::string("; the folder takes no data: ") + std::strerror(err) : std::string();
}

// Finalizes the statement on every return path. Finalizing a null statement does nothing, so a
// failed prepare needs no special case; callers check rc before using st.
struct Stmt {
    sqlite3_stmt* st = nullptr;
    int rc = SQLITE_OK;
    Stmt(sqlite3* db, const char* sql) { rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr); }
    ~Stmt() { sqlite3_finalize(st); }
};

} // namespace

// ------------------------------------------------------------------------------ opening

namespace {

// A damaged file: moved aside, then the last good copy restored, else a fresh store.
std::unique_ptr<Prefs::Db> recover(const fs::path& file, const std::string& damage, Log& log, bool& keptAsIs) {
    keptAsIs = false;
    std::string why;
    const fs::path aside = moveAside(file, why);
    if (aside.empty()) {
        log.write("Saved progress " + file.string() + " is damaged (" + damage + ") but could not be moved aside (" +
                  why + "); it is left as it is and this run's progress is kept in memory");
        keptAsIs = true;
        return nullptr;
    }
    const std::string said = "Saved progress " + file.string() + " is damaged (" + damage + "); moved it to " + aside.string();
    const fs::path copy = withSuffix(file, ".bak");
    std::error_code ec;
    std::string copyProblem;
    if (fs::exists(copy, ec)) {
        Opened good = openChecked(copy, Mode::Immutable);
        if (good.db) {
            const bool restored = copyDatabase(good.db, file, copyProblem);
            sqlite3_close(good.db);
            if (restored) {
                // The restored file has to pass the same check as any other before it is used. If
                // it fails, it is moved aside too, so that the fresh store below does not open it.
                Opened r = openChecked(file, Mode::ReadWrite);
                if (r.db) {
                    log.write(said + " and restored the last good copy " + copy.string());
                    return wrap(r.db, false);
                }
                copyProblem = r.why;
                std::string ignored;
                moveAside(file, ignored);
            }
        } else {
            copyProblem = good.why;
            // Only a damaged copy is moved. One that could not be opened for another reason stays
            // where it is and may serve at a later start.
            if (good.trouble == Trouble::Damage) {
                // Kept for a closer look, like the save itself; never overwritten.
                std::string notMoved;
                const fs::path copyAside = moveAside(copy, notMoved);
                if (!copyAside.empty()) copyProblem += "; moved it to " + copyAside.string();
            }
        }
    }
    Opened fresh = openChecked(file, Mode::ReadWrite);
    const std::string copyText = copyProblem.empty() ? " (there is no last good copy)"
                                                     : " (the last good copy " + copy.string() + " could not be used: " + copyProblem + ")";
    if (!fresh.db) {
        log.write(said + copyText + "; cannot start a new one (" + fresh.why + "), this run's progress is kept in memory");
        return nullptr;
    }
    log.write(said + " and started fresh" + copyText);
    return wrap(fresh.db, false);
}

} // namespace

std::unique_ptr<Prefs> Prefs::open(const fs::path& dir, Log& log, OpenOptions options) {
    std::error_code ec;
    // An error here is not examined, because a folder that could not be made shows up as a failed
    // open below.
    fs::create_directories(dir, ec);
    const fs::path file = dir / "prefs.sqlite3";

    // A lock held by another program is waited for: it is never damage.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(options.busyWaitSeconds);
    Opened r;
    bool waited = false;
    while (true) {
        r = openChecked(file, Mode::ReadWrite);
        if (r.trouble != Trouble::Busy || std::chrono::steady_clock::now() >= deadline) break;
        // Logged on the first busy try only, so a long wait gives one line.
        if (!waited) log.write("Saved progress " + file.string() + " is in use by another program (" + r.why + "); waiting for it");
        waited = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }

    if (r.trouble == Trouble::None) {
        if (waited) log.write("Saved progress " + file.string() + " is free again");
        // Runs only after a sound open, so a damaged file cannot replace the good copy.
        refreshCopy(r.db, file, log);
        return std::unique_ptr<Prefs>(new Prefs(wrap(r.db, false), file, log));
    }
    if (r.trouble == Trouble::Damage) {
        bool keptAsIs = false;
        auto db = recover(file, r.why, log, keptAsIs);
        std::unique_ptr<Prefs> p(new Prefs(std::move(db), file, log));
        if (!p->db_) {
            p->saving_ = false;
            // If the damaged file is still in place, a later save that manages to open it must
            // keep its contents and drop this run's values. If it was moved away, nothing is left
            // to protect and the waiting values may be written.
            p->unread_ = keptAsIs;
            p->problem_ = "the saved progress is damaged and cannot be replaced";
        }
        return p;
    }

    // Busy for too long, or the file cannot be written: it stays as it is and what can be read
    // is read; the run's progress waits in memory for a save that succeeds.
    std::unique_ptr<Prefs> p(new Prefs(nullptr, file, log));
    p->saving_ = false;
    // Added before problem_ is set, so the folder's trouble appears both in problem() and in the
    // log lines below.
    if (r.trouble == Trouble::Unwritable) r.why += folderProblem(dir);
    p->problem_ = r.why;
    const bool exists = fs::exists(file, ec);
    if (r.trouble == Trouble::Busy) {
        log.write("Saved progress " + file.string() + " is still in use by another program after " +
                  std::to_string(int(options.busyWaitSeconds)) + " s (" + r.why + "); playing on without saving");
        // An existing file was never read, so this run starts from defaults. unread_ keeps those
        // values from overwriting the real progress once the lock is gone.
        p->unread_ = exists;
        return p;
    }
    if (exists) {
        Opened ro = openChecked(file, Mode::ReadOnly);
        // Damage ends the attempt; any other failure gets a second try in the other mode.
        if (!ro.db && ro.trouble != Trouble::Damage) ro = openChecked(file, Mode::Immutable);
        if (ro.db) {
            // unread_ stays false here: the run sees the file's values, so its pending changes
            // build on them and may be written later.
            p->db_ = wrap(ro.db, true);
            log.write("Saved progress " + file.string() + " cannot be written (" + r.why +
                      "); it is read as it is and this run's progress is kept in memory until a save succeeds");
            return p;
        }
        p->unread_ = true;
        log.write("Saved progress " + file.string() + " cannot be opened (" + r.why + "; " + ro.why +
                  "); it is left as it is and this run's progress is kept in memory");
        return p;
    }
    log.write("Saved progress " + file.string() + " cannot be created (" + r.why +
              "); this run's progress is kept in memory until a save succeeds");
    return p;
}

std::unique_ptr<Prefs> Prefs::inMemory(Log& log) {
    Opened r = openInMemory();
    std::unique_ptr<Prefs> p(new Prefs(wrap(r.db, false), ":memory:", log));
    if (!p->db_) p->saving_ = false;
    return p;
}

Prefs::Prefs(std::unique_ptr<Db> db, fs::path file, Log& log) : db_(std::move(db)), file_(std::move(file)), log_(log) {}

// Defined here because destroying the unique_ptr needs the complete Db type, which the header only
// declares. Nothing is flushed: values still in pending_ are lost with the object.
Prefs::~Prefs() = default;

// ------------------------------------------------------------------------------ reading

std::optional<Prefs::Found> Prefs::lookup(const std::string& key) const {
    // Pending values hide the stored ones, since they are newer.
    if (auto it = pending_.find(key); it != pending_.end()) {
        if (const auto* i = std::get_if<long long>(&it->second)) return Found{Found::Integer, *i, {}};
        return Found{Found::Text, 0, std::get<std::string>(it->second)};
    }
    if (!db_) return std::nullopt;
    Stmt s(db_->db, "SELECT value FROM prefs WHERE key = ?");
    if (s.rc != SQLITE_OK) return std::nullopt;
    sqlite3_bind_text(s.st, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
    // An error while stepping reads the same as a missing key.
    if (sqlite3_step(s.st) != SQLITE_ROW) return std::nullopt;
    // SQLite keeps a type with each value, not just with the column, so a key may hold something
    // this class never writes. Those become Other, with text that serves only for the log.
    switch (sqlite3_column_type(s.st, 0)) {
    case SQLITE_INTEGER: return Found{Found::Integer, static_cast<long long>(sqlite3_column_int64(s.st, 0)), {}};
    case SQLITE_TEXT: {
        const unsigned char* t = sqlite3_column_text(s.st, 0);
        // The byte count is asked for after the text, so it matches that text, and it preserves
        // any NUL inside the value.
        return Found{Found::Text, 0, std::string(reinterpret_cast<const char*>(t), size_t(sqlite3_column_bytes(s.st, 0)))};
    }
    case SQLITE_FLOAT: return Found{Found::Other, 0, std::to_string(sqlite3_column_double(s.st, 0))};
    case SQLITE_NULL: return Found{Found::Other, 0, "NULL"};
    default: return Found{Found::Other, 0, "a blob"};
    }
}

// Unlike getInt, this lets a caller tell a saved 0 from a key that is absent or holds another
// type.
std::optional<long long> Prefs::findInt(const std::string& key) const {
    const auto v = lookup(key);
    if (!v || v->kind != Found::Integer) return std::nullopt;
    return v->integer;
}

int Prefs::getInt(const std::string& key) const {
    const auto v = findInt(key);
    // A stored 3000000000 reads as 2147483647 where int has 32 bits. The stored value is not
    // changed, and nothing is logged.
    return v ? int(std::clamp<long long>(*v, INT_MIN, INT_MAX)) : 0;
}

int Prefs::getInt(const std::string& key, int lo, int hi, int missing) const {
    const auto v = lookup(key);
    if (!v) return missing;
    const bool integer = v->kind == Found::Integer;
    const int read = integer ? int(std::clamp<long long>(v->integer, lo, hi)) : missing;
    // With the range 1 to 10, a stored 99 reads as 10 and is logged, while a stored 7 is returned
    // silently. The key enters repaired_ only when a repair happens, and insert reports true only
    // the first time, which limits the log to one line per key. The file itself is not corrected.
    if ((!integer || v->integer != read) && repaired_.insert(key).second) {
        const std::string was = integer ? std::to_string(v->integer) : v->kind == Found::Text ? "'" + v->text + "'" : v->text;
        log_.write("Saved " + key + " = " + was +
                   (integer ? " is outside " + std::to_string(lo) + " to " + std::to_string(hi) : std::string(" is not an integer")) +
                   "; read as " + std::to_string(read));
    }
    return read;
}

std::string Prefs::getString(const std::string& key) const {
    const auto v = lookup(key);
    return v && v->kind == Found::Text ? v->text : std::string();
}

// True for a value of any type, so a key can exist and still read as 0 or as an empty string.
bool Prefs::hasKey(const std::string& key) const { return lookup(key).has_value(); }

// ------------------------------------------------------------------------------ save points

bool Prefs::reopenForWriting() {
    // One attempt, without the waiting loop of open(), as this runs in the middle of play. Damage
    // found now is only reported; the file is not moved aside.
    Opened r = openChecked(file_, Mode::ReadWrite);
    if (!r.db) {
        problem_ = r.trouble == Trouble::Damage ? "the file now reads as damaged: " + r.why : r.why;
        return false;
    }
    if (unread_) {
        // Nothing of the file could be read when the run began, so what waits in memory was built
        // on defaults: the file's progress wins.
        log_.write("Saved progress " + file_.string() + " can be read again; its progress is kept and the " +
                   std::to_string(pending_.size()) + " unsaved values of this run are dropped");
        pending_.clear();
        unread_ = false;
    }
    // Replacing db_ closes the earlier read-only handle. Until this point it stayed open, so a
    // failed attempt still leaves the file's values readable.
    db_ = wrap(r.db, false);
    return true;
}

bool Prefs::writePending() {
    sqlite3* db = db_->db;
    // IMMEDIATE takes the write lock at the start, so a competing writer shows up here and not
    // halfway through the rows.
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        Stmt s(db, "INSERT INTO prefs(key, value) VALUES(?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
        rc = s.rc;
        for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) {
            // The statement is prepared once and reused; it must be reset before new values can be
            // bound.
            sqlite3_reset(s.st);
            sqlite3_bind_text(s.st, 1, it->first.c_str(), int(it->first.size()), SQLITE_TRANSIENT);
            if (const auto* i = std::get_if<long long>(&it->second)) sqlite3_bind_int64(s.st, 2, *i);
            else {
                const std::string& t = std::get<std::string>(it->second);
                sqlite3_bind_text(s.st, 2, t.c_str(), int(t.size()), SQLITE_TRANSIENT);
            }
            rc = sqlite3_step(s.st);
            // A finished insert reports DONE, which is turned into OK so that the loop goes on and
            // the commit below runs.
            rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
        }
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // The message is fetched first, because the ROLLBACK would replace the connection's last
        // error.
        const std::string why = reason(db, rc);
        // Some errors make SQLite roll back by itself. Autocommit is off only while a transaction
        // is still open, so ROLLBACK is sent only then.
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        // Logs the first failure and any change of reason. Repeated saves that fail in the same
        // way stay quiet.
        if (saving_ || why != problem_)
            log_.write("Saving progress to " + file_.string() + " failed (" + why + "); it is kept in memory until a save succeeds");
        saving_ = false;
        problem_ = why;
        return false;
    }
    pending_.clear();
    ++writes_;
    // saving_ is left as it was, since the file has the data but the storage may not. savedAgain()
    // has to wait for a good report in storageCopied().
    if (inStorage_) {
        // Done once the browser's storage holds it too: storageCopied().
        onSaved_();
        return true;
    }
    savedAgain();
    if (onSaved_) onSaved_();
    return true;
}

// Logs only on the change from failing to working, so it must look at saving_ before setting it.
void Prefs::savedAgain() {
    if (!saving_) log_.write("Progress is saved again to " + file_.string());
    saving_ = true;
    problem_.clear();
}

void Prefs::storageCopied(bool ok, const std::string& why) {
    // A copy holds the whole file; it says nothing of changes that have not reached the file.
    if (!pending_.empty()) return;
    if (ok) {
        savedAgain();
        return;
    }
    const std::string problem = "the browser's storage did not take it: " + (why.empty() ? std::string("no reason given") : why);
    if (saving_ || problem != problem_)
        log_.write("Saving progress to " + file_.string() + " failed (" + problem + "); it is kept in memory until a save succeeds");
    saving_ = false;
    problem_ = problem;
}

bool Prefs::save(const PrefChanges& changes) {
    // Merged before anything can fail, so the new values read back at once even if the write does
    // not succeed. A newer value replaces a pending one under the same key. An empty set of
    // changes still retries what is waiting.
    for (auto& [k, v] : changes.values()) pending_[k] = v;
    if (!db_ || db_->readOnly) {
        // Both are noted first because reopenForWriting() clears unread_ on success and replaces
        // problem_ on failure.
        const bool wasUnread = unread_;
        const std::string before = problem_;
        if (!reopenForWriting()) {
            if (problem_ != before) log_.write("Saving progress to " + file_.string() + " failed (" + problem_ + "); it is kept in memory until a save succeeds");
            saving_ = false;
            return false;
        }
        // The reopen has just dropped the pending values, this call's included, so the result is
        // false although the file is writable again. saving_ turns true because the next save
        // point can go straight to the file.
        if (wasUnread) {
            saving_ = true;
            problem_.clear();
            return false;
        }
    }
    return writePending();
}

} // namespace tk
