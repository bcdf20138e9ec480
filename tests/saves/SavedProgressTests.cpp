// The progress the game reads back is always in range, and a completion is one save point.
#include "SaveFixture.h"

#include "core/SavedProgress.h"

#include <climits>

namespace {

// A save whose values another program (or a bad disk) may have changed to anything; the table
// allows NULL so that case can be written too.
struct OddSave : SaveFolder {
    QuietLog log;
    std::unique_ptr<tk::Prefs> prefs;
    explicit OddSave(const std::string& inserts) {
        sql(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value); " + inserts);
        prefs = tk::Prefs::open(dir, log);
    }
};

int levelTime(int n) { return 100 + n; }

} // namespace

TEST(SavedProgress, StoredValuesOutOfRangeAreRepairedOnReadingAndLoggedOnce) {
    struct Case { const char* value; int level; };
    const Case levels[] = {{"'abc'", 1}, {"0", 1}, {"-5", 1}, {"3.7", 1}, {"NULL", 1}, {"9999999999", 11}, {"'2'", 1}, {"4", 4}};
    for (const auto& c : levels) {
        SCOPED_TRACE(std::string("LEVEL = ") + c.value);
        OddSave s(std::string("INSERT INTO prefs VALUES('LEVEL', ") + c.value + ")");
        EXPECT_EQ(SavedProgress::unlockedLevel(s.prefs.get()), c.level);
        EXPECT_EQ(SavedProgress::unlockedLevel(s.prefs.get()), c.level);
        EXPECT_EQ(s.log.size(), c.value == std::string("4") ? 0u : 1u); // two reads, one line
    }
    for (const char* big : {"999", "2147483647", "-2147483648", "9223372036854775807"}) {
        SCOPED_TRACE(big);
        OddSave s(std::string("INSERT INTO prefs VALUES('LEVEL_STARS2', ") + big + "), ('LEVEL_REMAINING_TIME2', " + big +
                  "), ('TOTAL_STARS', " + big + "), ('SCORES', " + big + ")");
        const int stars = SavedProgress::levelStars(s.prefs.get(), 2);
        EXPECT_TRUE(stars == 0 || stars == 3);
        const int secs = SavedProgress::levelSeconds(s.prefs.get(), 2, levelTime(2));
        EXPECT_TRUE(secs == 0 || secs == levelTime(2));
        EXPECT_LE(SavedProgress::totalStars(s.prefs.get()), 30);
        EXPECT_GE(SavedProgress::score(s.prefs.get()), 0);
        const long long v = std::stoll(big);
        EXPECT_EQ(s.log.size(), v < 0 || v > INT_MAX ? 4u : 3u); // SCORES only outside 0 to INT_MAX
    }
}

TEST(SavedProgress, ACompletionOverAnyStoredValuesEndsAtOnceWithTotalsInRange) {
    OddSave s("INSERT INTO prefs VALUES('LEVEL', 9999999999)");
    for (int n = 1; n <= 10; ++n)
        sql(s.file, "INSERT INTO prefs VALUES('LEVEL_STARS" + std::to_string(n) + "', " + (n % 2 ? "2147483647" : "'x'") +
                    "), ('LEVEL_REMAINING_TIME" + std::to_string(n) + "', 2147483647)");
    const auto done = SavedProgress::levelCompletion(s.prefs.get(), 4, 2, 50, levelTime);
    // Odd levels read 3 stars and their whole time; even ones none; level 4 now has 2 stars
    // and its whole time (the stored time, cut to the level's, beats the 50 s of this run).
    int most = 2 * levelTime(4);
    for (int n = 1; n <= 10; n += 2) most += 3 * levelTime(n);
    EXPECT_EQ(done.totalStars, 5 * 3 + 2);
    EXPECT_EQ(done.totalScore, most);
    EXPECT_EQ(done.changes.values().count("LEVEL"), 0u); // level 4 of 11 open: nothing new opens
    EXPECT_EQ(std::get<long long>(done.changes.values().at("TOTAL_STARS")), 17);
}

TEST(SavedProgress, ACompletionOpensTheNextLevelKeepsBestsAndUnlocksTrucks) {
    SaveFolder s;
    QuietLog log;
    auto p = tk::Prefs::open(s.dir, log);
    ASSERT_TRUE(p->save(SavedProgress::firstRunSetUp()));
    struct Step { int level, stars, seconds; int wantLevel, wantStars, wantSeconds, wantTotal; const char* unlock; };
    const Step steps[] = {
        {1, 2, 40, 2, 2, 40, 2, nullptr},
        {1, 1, 60, 2, 2, 60, 2, nullptr},   // a worse star count keeps the best; a better time is kept
        {2, 3, 500, 3, 3, 102, 5, nullptr}, // seconds beyond the level's time are cut to it
        {3, 3, 10, 4, 3, 10, 8, "IS_LOCKED_CAR3"},
    };
    for (const auto& st : steps) {
        SCOPED_TRACE("level " + std::to_string(st.level));
        const auto done = SavedProgress::levelCompletion(p.get(), st.level, st.stars, st.seconds, levelTime);
        ASSERT_TRUE(p->save(done.changes));
        EXPECT_EQ(SavedProgress::unlockedLevel(p.get()), st.wantLevel);
        EXPECT_EQ(SavedProgress::levelStars(p.get(), st.level), st.wantStars);
        EXPECT_EQ(SavedProgress::levelSeconds(p.get(), st.level, levelTime(st.level)), st.wantSeconds);
        EXPECT_EQ(SavedProgress::totalStars(p.get()), st.wantTotal);
        if (st.unlock) {
            EXPECT_EQ(p->getInt(st.unlock), 1);
        }
    }
    EXPECT_EQ(p->getInt("SCORES"), 2 * 60 + 3 * 102 + 3 * 10);
    EXPECT_EQ(log.size(), 0u);
}
