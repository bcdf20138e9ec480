#include "platform/core/PrefsFile.h"

#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <system_error>

namespace fs = std::filesystem;

namespace tk::prefsfile {

namespace {

const char* kSchema = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";

// Closes a connection that is given up on. It must not checkpoint on the way out: that would
// write a journal (perhaps another database's) into the very file that is to be kept as it is.
void closeUntouched(sqlite3* db) {
    if (!db) return;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
}

Opened failed(sqlite3* db, int rc) {
    Opened r;
    r.trouble = classify(rc);
    r.why = db ? reason(db, rc) : std::string(sqlite3_errstr(rc));
    closeUntouched(db);
    return r;
}

Opened damaged(sqlite3* db, std::string why) {
    closeUntouched(db);
    Opened r;
    r.trouble = Trouble::Damage;
    r.why = std::move(why);
    return r;
}

// A file name as an SQLite URI ('%', '?' and '#' escaped), for the immutable parameter.
std::string uriOf(const fs::path& file) {
    std::string u = "file:";
    for (char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
            u += buf;
        } else {
            u += c;
        }
    }
    return u + "?immutable=1";
}

int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// The quick check's first line: "ok" for a sound file. Returns an SQLite code, or -1 with the
// check's own complaint in `complaint`.
int quickCheck(sqlite3* db, std::string& complaint) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        const char* r = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (!r || std::strcmp(r, "ok") != 0) {
            complaint = std::string("quick check: ") + (r ? r : "no answer");
            rc = -1;
        } else {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(st);
    return rc;
}

// Whether the file holds our table: `prefs` with `key` alone as its primary key and a `value`
// column. A file with nothing in it is a new store (`empty`). Returns an SQLite code, or -1 with
// the problem in `complaint`.
int checkTable(sqlite3* db, bool& empty, std::string& complaint) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('prefs')", -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool keyIsKey = false, hasValue = false, otherKey = false, any = false;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        any = true;
        const char* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const int pk = sqlite3_column_int(st, 1);
        const std::string n = name ? name : "";
        if (n == "key") keyIsKey = pk == 1;
        else if (pk > 0) otherKey = true;
        if (n == "value") hasValue = true;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return rc;
    if (any) {
        if (keyIsKey && hasValue && !otherKey) return SQLITE_OK;
        complaint = "the prefs table is not ours (it needs key as its primary key and a value column)";
        return -1;
    }
    rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(st);
    const long long objects = rc == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return rc;
    if (objects > 0) {
        complaint = "the file holds another program's tables and no prefs table";
        return -1;
    }
    empty = true;
    return SQLITE_OK;
}

std::string timeStamp() {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

fs::path withSuffix(const fs::path& p, const std::string& suffix) {
    fs::path s = p;
    s += suffix;
    return s;
}

// Checks first and changes nothing until the file is known to be ours: a damaged file must be
// kept exactly as it was found, so the switch to the WAL journal and the new table come after.
Opened checked(sqlite3* db, bool writable) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    std::string complaint;
    int rc = quickCheck(db, complaint);
    if (rc == -1) return damaged(db, complaint);
    if (rc != SQLITE_OK) return failed(db, rc);
    bool empty = false;
    rc = checkTable(db, empty, complaint);
    if (rc == -1) return damaged(db, complaint);
    if (rc != SQLITE_OK) return failed(db, rc);
    if (writable) {
        rc = exec(db, "PRAGMA journal_mode=WAL");
        if (rc == SQLITE_OK) rc = exec(db, "PRAGMA synchronous=FULL");
        if (rc == SQLITE_OK && empty) rc = exec(db, kSchema);
        if (rc != SQLITE_OK) return failed(db, rc);
    }
    Opened r;
    r.db = db;
    return r;
}

} // namespace

Trouble classify(int rc) {
    switch (rc & 0xff) {
    case SQLITE_OK: return Trouble::None;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return Trouble::Damage;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Trouble::Busy;
    default: return Trouble::Unwritable;
    }
}

std::string reason(sqlite3* db, int rc) {
    std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const int sys = db ? sqlite3_system_errno(db) : 0;
    if (sys != 0 && (rc & 0xff) != SQLITE_CORRUPT && (rc & 0xff) != SQLITE_NOTADB)
        why += std::string(": ") + std::strerror(sys);
    return why;
}

Opened openChecked(const fs::path& file, Mode mode) {
    sqlite3* db = nullptr;
    int rc = SQLITE_OK;
    switch (mode) {
    case Mode::ReadWrite:
        rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        break;
    case Mode::ReadOnly:
        rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        break;
    case Mode::Immutable:
        rc = sqlite3_open_v2(uriOf(file).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        break;
    }
    if (rc != SQLITE_OK) return failed(db, rc);
    return checked(db, mode == Mode::ReadWrite);
}

Opened openInMemory() {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return failed(db, rc);
    return checked(db, true);
}

bool copyDatabase(sqlite3* from, const fs::path& to, std::string& why) {
    const fs::path tmp = withSuffix(to, ".tmp");
    std::error_code ec;
    fs::remove(tmp, ec);
    sqlite3* dst = nullptr;
    int rc = sqlite3_open_v2(tmp.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* b = sqlite3_backup_init(dst, "main", from, "main");
        if (!b) {
            rc = sqlite3_errcode(dst);
        } else {
            rc = sqlite3_backup_step(b, -1);
            const int done = sqlite3_backup_finish(b);
            rc = rc == SQLITE_DONE ? done : rc;
        }
    }
    if (rc != SQLITE_OK) why = dst ? reason(dst, rc) : sqlite3_errstr(rc);
    const int closed = sqlite3_close(dst);
    if (rc == SQLITE_OK && closed != SQLITE_OK) {
        rc = closed;
        why = sqlite3_errstr(closed);
    }
    if (rc == SQLITE_OK) {
        fs::rename(tmp, to, ec);
        if (!ec) return true;
        why = ec.message();
    }
    for (const char* side : {"", "-journal", "-wal", "-shm"}) fs::remove(withSuffix(tmp, side), ec);
    return false;
}

fs::path moveAside(const fs::path& file, std::string& why) {
    std::error_code ec;
    const std::string stamp = timeStamp();
    fs::path aside = withSuffix(file, ".corrupt-" + stamp);
    for (int i = 1; fs::exists(aside, ec) && i < 1000; ++i) aside = withSuffix(file, ".corrupt-" + stamp + "-" + std::to_string(i));
    fs::rename(file, aside, ec);
    if (ec) {
        why = ec.message();
        return {};
    }
    // The journal side files belong to the damaged file: they go with it, or they would be
    // played into the next store.
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        const fs::path s = withSuffix(file, side);
        if (fs::exists(s, ec)) fs::rename(s, withSuffix(aside, side), ec);
    }
    return aside;
}

} // namespace tk::prefsfile
