// Save points: whole or not at all; a save that cannot be written waits in memory.
#include "FaultVfs.h"
#include "SaveFixture.h"

namespace {

// Faults last no longer than the test: uninstall() also clears the failure code, even when an
// ASSERT leaves early. Declare it before the Prefs, which is then destroyed first and closes its
// file while the layer is still there.
struct FailingDisk {
    FailingDisk() { faultvfs::install(); }
    ~FailingDisk() { faultvfs::uninstall(); }
};

// Reads through a connection of its own, so it sees what the file holds and not what Prefs keeps
// in memory. Without a row for the key it gives -1.
long long stored(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    const long long v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return v;
}

} // namespace

TEST(PrefsSave, AFailedSaveWaitsInMemoryAndGoesWithTheNextOneThatSucceeds) {
    for (const int code : {SQLITE_FULL, SQLITE_IOERR_WRITE, SQLITE_READONLY}) {
        SCOPED_TRACE(sqlite3_errstr(code));
        // The folder's path is the same for each code, so the constructor's wipe is what gives
        // every round an empty save.
        SaveFolder s;
        QuietLog log;
        FailingDisk disk;
        auto p = tk::Prefs::open(s.dir, log);
        int synced = 0;
        p->onSaved([&] { ++synced; });
        ASSERT_TRUE(p->save(tk::PrefChanges().setInt("LEVEL", 3).setInt("LEVEL_STARS2", 1)));
        EXPECT_EQ(synced, 1);

        faultvfs::failWrites(code);
        EXPECT_FALSE(p->save(tk::PrefChanges().setInt("LEVEL", 4).setInt("LEVEL_STARS3", 2)));
        EXPECT_FALSE(p->save(tk::PrefChanges().setInt("IS_LOCKED_CAR3", 1)));
        EXPECT_FALSE(p->saving());
        EXPECT_FALSE(p->problem().empty());
        EXPECT_EQ(synced, 1);
        // The run plays on with its progress, and the file still holds the last save point whole.
        EXPECT_EQ(p->getInt("LEVEL"), 4);
        EXPECT_EQ(p->getInt("LEVEL_STARS3"), 2);
        EXPECT_EQ(stored(s.file, "LEVEL"), 3);
        EXPECT_EQ(stored(s.file, "LEVEL_STARS3"), -1);
        // Two saves failed, but the outage is logged once.
        EXPECT_EQ(log.count("Saving progress to " + s.file.string() + " failed (" + p->problem() +
                            "); it is kept in memory until a save succeeds"), 1);
        EXPECT_EQ(s.count("prefs.sqlite3.corrupt-"), 0);

        faultvfs::failWrites(0);
        // This save names just LEVEL_STARS4; the other three values checked below come from the
        // two that failed. They go out together, so onSaved runs once and synced goes from 1 to 2.
        ASSERT_TRUE(p->save(tk::PrefChanges().setInt("LEVEL_STARS4", 3)));
        EXPECT_TRUE(p->saving());
        EXPECT_EQ(synced, 2);
        EXPECT_TRUE(log.has("Progress is saved again"));
        for (auto [key, want] : {std::pair<const char*, int>{"LEVEL", 4}, {"LEVEL_STARS3", 2}, {"IS_LOCKED_CAR3", 1}, {"LEVEL_STARS4", 3}})
            EXPECT_EQ(stored(s.file, key), want) << key;
    }
}

TEST(PrefsSave, AFullDiskAtStartUpStillReadsTheSave) {
    SaveFolder s;
    QuietLog log;
    { auto p = tk::Prefs::open(s.dir, log); ASSERT_TRUE(p->setInt("LEVEL", 5)); }
    // The save was written and closed on the system's layer; only the second open meets the full
    // disk.
    FailingDisk disk;
    faultvfs::failWrites(SQLITE_FULL);
    QuietLog log2;
    auto p = tk::Prefs::open(s.dir, log2);
    EXPECT_EQ(p->getInt("LEVEL"), 5);
    EXPECT_FALSE(p->setInt("LEVEL", 6));
    EXPECT_FALSE(p->saving());
    EXPECT_EQ(s.count("prefs.sqlite3.corrupt-"), 0);
    faultvfs::failWrites(0);
    EXPECT_TRUE(p->setInt("LEVEL_STARS5", 2));
    // 6 is the value whose own setInt failed; it went out with LEVEL_STARS5.
    EXPECT_EQ(stored(s.file, "LEVEL"), 6);
}

TEST(PrefsSave, InTheBrowsersStorageASavePointIsDoneOnceItsCopyIs) {
    SaveFolder s;
    QuietLog log;
    FailingDisk disk;
    auto p = tk::Prefs::open(s.dir, log);
    int copies = 0;
    // The test plays the browser: the callback only counts requests for a copy, and storageCopied
    // reports how one ended.
    p->keepInStorage([&] { ++copies; });
    const std::string failed = "Saving progress to " + s.file.string() + " failed (the browser's storage did not take it: QuotaExceededError); it is kept in memory until a save succeeds";

    ASSERT_TRUE(p->setInt("LEVEL", 2));
    EXPECT_EQ(copies, 1);
    p->storageCopied(false, "QuotaExceededError");
    p->storageCopied(false, "QuotaExceededError");
    EXPECT_FALSE(p->saving());
    EXPECT_EQ(log.count(failed), 1);

    // The file took the next one, but it is not done until its copy is.
    ASSERT_TRUE(p->setInt("LEVEL", 3));
    EXPECT_EQ(copies, 2);
    EXPECT_FALSE(p->saving());
    p->storageCopied(true, "");
    EXPECT_TRUE(p->saving());
    EXPECT_TRUE(p->problem().empty());
    EXPECT_EQ(log.count("Progress is saved again to " + s.file.string()), 1);

    // A copy that ends well says nothing of a save point the file could not take.
    ASSERT_TRUE(p->setInt("LEVEL", 4));
    faultvfs::failWrites(SQLITE_FULL);
    EXPECT_FALSE(p->setInt("LEVEL", 5));
    p->storageCopied(true, "");
    EXPECT_FALSE(p->saving());
    // Levels 2, 3 and 4 each asked for a copy; level 5 never reached the file, so it asked for
    // none.
    EXPECT_EQ(copies, 3);
    faultvfs::failWrites(0);
}
