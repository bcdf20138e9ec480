/*
 * Keeps integers and strings by key in one SQLite table. Both ways of making a store go through
 * openChecked, which sets up the connection, verifies the database and creates the table; open
 * also moves a file that fails aside and tries once more. Each read or write prepares a
 * short-lived statement on the store's single connection. Reads fall back to zero or an empty
 * string instead of reporting errors, while writes return whether they succeeded.
 */
#include "platform/core/Prefs.h"

#include "platform/core/Log.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <system_error>

namespace tk {

struct Prefs::Db {
    sqlite3* db = nullptr;
    ~Db() { if (db) sqlite3_close(db); }
};

namespace {

// The value column has no declared type, so SQLite keeps integers and text as they were bound; the
// getters depend on this when they check the stored type.
const char* kSchema = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";

bool exec(sqlite3* db, const char* sql, std::string& error) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
    error = msg ? msg : sqlite3_errmsg(db);
    // SQLite allocated the message, so it must be freed by SQLite, after the copy into error.
    // Freeing null does nothing.
    sqlite3_free(msg);
    return false;
}

// Opens the file and checks that it is a sound store of ours; on failure says why.
sqlite3* openChecked(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "cannot open";
        // A failed open usually still hands back a handle, which has to be closed; closing null is
        // harmless.
        sqlite3_close(db);
        return nullptr;
    }
    // Waits up to two seconds for another connection's lock before giving up with a busy error.
    sqlite3_busy_timeout(db, 2000);
    // In WAL mode, FULL syncs the log at each commit, so a finished write survives a power cut.
    bool ok = exec(db, "PRAGMA journal_mode=WAL", error) && exec(db, "PRAGMA synchronous=FULL", error);
    if (ok) {
        sqlite3_stmt* st = nullptr;
        // quick_check gives a single row "ok" for a sound database, otherwise rows describing
        // problems, of which the first is reported.
        ok = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK;
        if (ok && sqlite3_step(st) == SQLITE_ROW) {
            const char* r = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            if (!r || std::string(r) != "ok") { ok = false; error = r ? r : "integrity check failed"; }
        } else if (ok) {
            ok = false;
            error = sqlite3_errmsg(db);
        } else {
            error = sqlite3_errmsg(db);
        }
        // The row's text belongs to the statement, so it was copied into error before this.
        sqlite3_finalize(st);
    }
    // IF NOT EXISTS accepts an existing prefs table of any shape; the SELECT then fails if it
    // lacks the expected columns.
    ok = ok && exec(db, kSchema, error) && exec(db, "SELECT key, value FROM prefs LIMIT 1", error);
    if (!ok) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

std::string timeStamp() {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

} // namespace

std::unique_ptr<Prefs> Prefs::open(const std::filesystem::path& dir, Log& log) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path file = dir / "prefs.sqlite3";
    std::string error;
    sqlite3* db = openChecked(file.string(), error);
    if (!db) {
        // Never overwrite a damaged save: keep it beside the new one for a closer look.
        std::filesystem::path aside = file;
        aside += ".corrupt-" + timeStamp();
        // A second file set aside within the same second gets "-1" after the stamp, then "-2", so
        // no earlier copy is replaced.
        for (int i = 1; std::filesystem::exists(aside); ++i) {
            aside = file;
            aside += ".corrupt-" + timeStamp() + "-" + std::to_string(i);
        }
        std::filesystem::rename(file, aside, ec);
        // The WAL may hold commits not yet in the main file, so it moves along under a matching
        // name. Left behind, it would sit beside the fresh database under the name SQLite looks
        // for.
        for (const char* side : {"-wal", "-shm"}) {
            std::filesystem::path s = file;
            s += side;
            std::filesystem::path sa = aside;
            sa += side;
            if (std::filesystem::exists(s)) std::filesystem::rename(s, sa, ec);
        }
        log.write("Saved progress " + file.string() + " is damaged (" + error + "); moved it to " +
                  aside.string() + " and started fresh");
        db = openChecked(file.string(), error);
        if (!db) {
            log.write("Cannot create saved progress " + file.string() + ": " + error);
            return nullptr;
        }
    }
    auto d = std::make_unique<Db>();
    d->db = db;
    // The constructor is private, so make_unique cannot call it.
    return std::unique_ptr<Prefs>(new Prefs(std::move(d), file, log));
}

std::unique_ptr<Prefs> Prefs::inMemory(Log& log) {
    std::string error;
    // The same checks work in memory: SQLite answers the WAL request with the mode it keeps
    // instead of an error.
    sqlite3* db = openChecked(":memory:", error);
    if (!db) return nullptr;
    auto d = std::make_unique<Db>();
    d->db = db;
    return std::unique_ptr<Prefs>(new Prefs(std::move(d), ":memory:", log));
}

Prefs::Prefs(std::unique_ptr<Db> db, std::filesystem::path file, Log& log)
    : db_(std::move(db)), file_(std::move(file)), log_(log) {}

// Defined here because unique_ptr needs the complete Db to destroy it.
Prefs::~Prefs() = default;

namespace {
// Owns one prepared statement. If preparing fails, st stays null, which callers test before
// binding. It must end before the connection closes, since sqlite3_close refuses while statements
// are open.
struct Stmt {
    sqlite3_stmt* st = nullptr;
    Stmt(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &st, nullptr); }
    ~Stmt() { sqlite3_finalize(st); }
};
} // namespace

int Prefs::getInt(const std::string& key) const {
    Stmt s(db_->db, "SELECT value FROM prefs WHERE key = ?");
    if (!s.st) return 0;
    sqlite3_bind_text(s.st, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
    // The type check prevents SQLite's own conversion: a stored text "12" reads as 0 here, not 12.
    if (sqlite3_step(s.st) != SQLITE_ROW || sqlite3_column_type(s.st, 0) != SQLITE_INTEGER) return 0;
    return static_cast<int>(sqlite3_column_int64(s.st, 0));
}

std::string Prefs::getString(const std::string& key) const {
    Stmt s(db_->db, "SELECT value FROM prefs WHERE key = ?");
    if (!s.st) return {};
    sqlite3_bind_text(s.st, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(s.st) != SQLITE_ROW || sqlite3_column_type(s.st, 0) != SQLITE_TEXT) return {};
    return reinterpret_cast<const char*>(sqlite3_column_text(s.st, 0));
}

// Tells a stored 0 or empty string apart from a key that was never written, which the getters
// cannot.
bool Prefs::hasKey(const std::string& key) const {
    Stmt s(db_->db, "SELECT 1 FROM prefs WHERE key = ?");
    if (!s.st) return false;
    sqlite3_bind_text(s.st, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
    return sqlite3_step(s.st) == SQLITE_ROW;
}

bool Prefs::setInt(const std::string& key, int value) {
    // One statement inserts or replaces, so writing an integer over a string key also changes the
    // stored type.
    Stmt s(db_->db, "INSERT INTO prefs(key, value) VALUES(?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    if (!s.st) return false;
    sqlite3_bind_text(s.st, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(s.st, 2, value);
    // With no transaction open, the statement commits by itself, so SQLITE_DONE means the value is
    // stored and may be counted.
    if (sqlite3_step(s.st) != SQLITE_DONE) {
        log_.write("Saving " + key + " failed: " + sqlite3_errmsg(db_->db));
        return false;
    }
    ++writes_;
    return true;
}

bool Prefs::setString(const std::string& key, const std::string& value) {
    Stmt s(db_->db, "INSERT INTO prefs(key, value) VALUES(?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    if (!s.st) return false;
    sqlite3_bind_text(s.st, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s.st, 2, value.c_str(), int(value.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(s.st) != SQLITE_DONE) {
        log_.write("Saving " + key + " failed: " + sqlite3_errmsg(db_->db));
        return false;
    }
    ++writes_;
    return true;
}

} // namespace tk
