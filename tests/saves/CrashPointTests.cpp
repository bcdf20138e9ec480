// A crash at any moment of a save point leaves the save wholly before or wholly after it. A
// child process runs the save point and ends just before its Nth write, sync or truncation, for
// every N until the save point completes; the parent then starts the game's way and compares.
#include "FaultVfs.h"
#include "SaveFixture.h"

#include "core/AppConstants.h"
#include "core/SavedProgress.h"

#include <functional>
#include <iostream>
#include <map>
#include <sys/wait.h>

namespace {

using Rows = std::map<std::string, std::string>;

// Every row of the save, as the next start of the game sees it.
Rows startAndRead(const fs::path& dir) {
    QuietLog log;
    auto p = tk::Prefs::open(dir, log);
    Rows rows;
    sqlite3* db = nullptr;
    sqlite3_open_v2((dir / "prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, quote(value) FROM prefs", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        rows[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

Rows applied(Rows rows, const tk::PrefChanges& c) {
    for (auto& [k, v] : c.values()) rows[k] = std::holds_alternative<long long>(v) ? std::to_string(std::get<long long>(v)) : "'" + std::get<std::string>(v) + "'";
    return rows;
}

// Runs `savePoint` in a child that ends just before file change `n`; true when it was cut short.
bool cutShortAt(int n, const std::function<void()>& savePoint) {
    std::cout.flush();
    const pid_t pid = fork();
    if (pid == 0) {
        faultvfs::install();
        faultvfs::crashBefore(n);
        savePoint();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) == faultvfs::kCrashExit) return true;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    return false;
}

// The game's start: open the save, and run the first-run set-up unless it is done.
void startGame(const fs::path& dir) {
    QuietLog log;
    auto p = tk::Prefs::open(dir, log);
    if (p->getInt(AppConstants::IS_FIRST_TIME) != 1) p->save(SavedProgress::firstRunSetUp());
}

int levelTime(int n) { return 90 + 10 * n; }

struct Tally {
    int points = 0, syncs = 0;
};

// Crashes `savePoint` at every file change in turn; `prepare` sets the folder up before each.
Tally crashEverywhere(const SaveFolder& s, const std::function<void()>& prepare, const std::function<void()>& savePoint,
                      const Rows& before, const Rows& after) {
    Tally t;
    for (int n = 1; n < 1000; ++n) {
        prepare();
        const bool cut = cutShortAt(n, savePoint);
        const Rows now = startAndRead(s.dir);
        EXPECT_EQ(s.count("prefs.sqlite3.corrupt-"), 0) << "a crash at change " << n << " read as damage";
        if (!cut) {
            EXPECT_EQ(now, after) << "the uncut save point";
            break;
        }
        ++t.points;
        EXPECT_TRUE(now == before || now == after) << "a crash before change " << n << " left a partial save ("
                                                   << now.size() << " rows)";
    }
    // How many of those changes were syncs: counted on one whole run.
    prepare();
    faultvfs::install();
    faultvfs::counters() = {};
    savePoint();
    t.syncs = faultvfs::counters().syncs;
    faultvfs::uninstall();
    return t;
}

} // namespace

TEST(CrashPoints, TheFirstRunIsWholeOrAbsentAndLevelOneAlwaysOpens) {
    SaveFolder s;
    const Rows after = applied({}, SavedProgress::firstRunSetUp());
    const auto prepare = [&] { fs::remove_all(s.dir); fs::create_directories(s.dir); };
    const auto firstStart = [&] { startGame(s.dir); };
    // Before: nothing at all (the next start creates an empty table).
    const Tally t = crashEverywhere(s, prepare, firstStart, Rows{}, after);
    EXPECT_GT(t.points, 5);
    std::cout << "first run: crashed at " << t.points << " file changes (" << t.syncs << " syncs), each left the save whole\n";
    // And after any of them the next start plays level 1.
    for (int n = 1; n <= t.points; ++n) {
        prepare();
        cutShortAt(n, firstStart);
        startGame(s.dir);
        QuietLog log;
        auto p = tk::Prefs::open(s.dir, log);
        EXPECT_EQ(SavedProgress::unlockedLevel(p.get()), 1) << "crash " << n;
        EXPECT_EQ(p->getInt(AppConstants::IS_LOCKED_CAR2), 1) << "crash " << n;
    }
}

TEST(CrashPoints, ALevelCompletionIsWholeOrAbsent) {
    SaveFolder s;
    const fs::path before = s.dir.string() + "-before";
    fs::remove_all(before);
    startGame(before);
    {
        QuietLog log;
        auto p = tk::Prefs::open(before, log);
        ASSERT_TRUE(p->save(SavedProgress::levelCompletion(p.get(), 1, 3, 40, levelTime).changes));
        ASSERT_TRUE(p->save(SavedProgress::levelCompletion(p.get(), 2, 2, 30, levelTime).changes));
    }
    const Rows start = startAndRead(before);
    tk::PrefChanges completion;
    {
        QuietLog log;
        auto p = tk::Prefs::open(before, log);
        completion = SavedProgress::levelCompletion(p.get(), 3, 3, 55, levelTime).changes;
    }
    const Rows after = applied(start, completion);
    ASSERT_EQ(after.at("TOTAL_STARS"), "8");
    ASSERT_EQ(after.at("IS_LOCKED_CAR3"), "1");
    const auto prepare = [&] {
        fs::remove_all(s.dir);
        fs::copy(before, s.dir);
    };
    const auto complete = [&] {
        QuietLog log;
        auto p = tk::Prefs::open(s.dir, log);
        p->save(SavedProgress::levelCompletion(p.get(), 3, 3, 55, levelTime).changes);
    };
    const Tally t = crashEverywhere(s, prepare, complete, start, after);
    EXPECT_GT(t.points, 3);
    std::cout << "level completion: crashed at " << t.points << " file changes (" << t.syncs << " syncs), each left the save whole\n";
    fs::remove_all(before);
}
