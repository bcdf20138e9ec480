/*
 * Checks that stored preferences survive reopening and that a damaged database is replaced by a
 * working one. Each test uses its own TempDir, opens Prefs there with a Log whose echo is off, and
 * then looks at the values, the files left in the directory or the logged lines.
 */
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {
struct TempDir {
    // The process id and test name keep test processes running side by side out of each other's
    // directory.
    fs::path path = fs::temp_directory_path() / ("tanker-prefs-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempDir() { fs::remove_all(path); fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};
} // namespace

TEST(Prefs, ValuesSurviveReopeningAndAbsentKeysReadZero) {
    TempDir d;
    tk::Log log;
    log.setEcho(false);
    {
        // This store goes out of scope before the second open, so the values read there must come
        // from disk.
        auto p = tk::Prefs::open(d.path, log);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->getInt("LEVEL"), 0);
        EXPECT_EQ(p->getString("URL_PREFIX"), "");
        EXPECT_TRUE(p->setInt("LEVEL", 11));
        // The smallest 32-bit int, written as a subtraction because 2147483648 does not fit an int
        // literal.
        EXPECT_TRUE(p->setInt("NEG", -2147483647 - 1));
        // Quotes and SQL in the value would break a statement that pasted it in as text.
        EXPECT_TRUE(p->setString("URL_PREFIX", "it's \"quoted\"; DROP TABLE prefs"));
    }
    auto p = tk::Prefs::open(d.path, log);
    EXPECT_EQ(p->getInt("LEVEL"), 11);
    EXPECT_EQ(p->getInt("NEG"), -2147483647 - 1);
    EXPECT_EQ(p->getString("URL_PREFIX"), "it's \"quoted\"; DROP TABLE prefs");
    EXPECT_EQ(p->getInt("URL_PREFIX"), 0); // a string does not read as a number
    // The count belongs to this instance: reading adds nothing, and the writes of the earlier one
    // are not included.
    EXPECT_EQ(p->writes(), 0);
}

TEST(Prefs, DamagedFileIsMovedAsideLoggedAndReplaced) {
    TempDir d;
    tk::Log log;
    log.setEcho(false);
    { std::ofstream(d.path / "prefs.sqlite3") << "this is not a database, it is a shopping list\n" << std::string(5000, 'x'); }
    // The temporary stream above is destroyed at the end of its statement, so the file is complete
    // before open reads it.
    auto p = tk::Prefs::open(d.path, log);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->getInt("LEVEL"), 0);
    EXPECT_TRUE(p->setInt("LEVEL", 1));
    int aside = 0;
    // rfind with position 0 tests for a prefix; the rest of the name is left open.
    for (auto& e : fs::directory_iterator(d.path))
        if (e.path().filename().string().rfind("prefs.sqlite3.corrupt-", 0) == 0) {
            ++aside;
            std::ifstream in(e.path());
            std::string first;
            std::getline(in, first);
            EXPECT_EQ(first, "this is not a database, it is a shopping list"); // kept as it was
        }
    EXPECT_EQ(aside, 1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("is damaged"), std::string::npos);
}

TEST(Prefs, ATableOfAnotherShapeCountsAsDamaged) {
    TempDir d;
    tk::Log log;
    log.setEcho(false);
    {
        auto p = tk::Prefs::open(d.path, log);
        ASSERT_TRUE(p);
    }
    // Someone replaced the table with one that has no value column.
    {
        std::string cmd = "sqlite3 '" + (d.path / "prefs.sqlite3").string() + "' 'DROP TABLE prefs; CREATE TABLE prefs(key TEXT)'";
        // A non-zero result means that the shell could not do the change, so the test is skipped
        // and not failed.
        if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "no sqlite3 shell";
    }
    auto p = tk::Prefs::open(d.path, log);
    ASSERT_TRUE(p);
    // This needs a value column, so it shows that the table was really replaced.
    EXPECT_TRUE(p->setInt("LEVEL", 3));
    EXPECT_EQ(p->getInt("LEVEL"), 3);
    EXPECT_TRUE(log.seen(log.lines().back()));
}
