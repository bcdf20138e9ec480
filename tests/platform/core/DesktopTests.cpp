// Where an installed or copied game finds its content, and where it keeps its saves.
#include "platform/core/ContentRoot.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/SaveFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

// A folder of its own for each test, named by process and test so that parallel runs do not
// collide. Create it only inside a running test, because current_test_info() is null elsewhere.
// Leftovers are cleared on entry, and the folder goes when the object does.
struct TempDir {
    fs::path path = fs::temp_directory_path() / ("tanker-desktop-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempDir() { fs::remove_all(path); fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};

// The least these tests need findContentRoot() to accept as content: a scenes folder with
// scene0.json in it.
void makeContent(const fs::path& dir) {
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "scene0.json") << "{}";
}

// Replaces what the file held and closes it before returning. A missing parent folder makes it
// fail silently.
void write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

// A file that cannot be opened reads as an empty string.
std::string read(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(ContentRoot, FoundFromTheEnvironmentOrBesideTheBinary) {
    TempDir d;
    makeContent(d.path / "env");
    makeContent(d.path / "installed/share/tanker/content");
    makeContent(d.path / "installed/bin/content");      // both layouts: the installed one wins
    makeContent(d.path / "portable/content");
    fs::create_directories(d.path / "empty/bin");
    // Kept in a named string because the first case stores only its c_str() pointer.
    const std::string env = (d.path / "env").string();
    struct Case { const char* name; const char* env; fs::path binaryDir; fs::path found; };
    // The trailing slash has its own case because parent_path() of "installed/bin/" is
    // "installed/bin", not "installed"; a plain step up would then miss the share folder.
    const Case cases[] = {
        {"environment first", env.c_str(), d.path / "installed/bin", d.path / "env"},
        {"installed, SDL's trailing slash", nullptr, d.path / "installed/bin/", d.path / "installed/share/tanker/content"},
        {"installed", nullptr, d.path / "installed/bin", d.path / "installed/share/tanker/content"},
        {"portable copy", nullptr, d.path / "portable", d.path / "portable/content"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto root = tk::findContentRoot(c.env, c.binaryDir, error);
        ASSERT_TRUE(root) << c.name << ": " << error;
        // Compared in canonical form, so a result spelled with ".." or reached through a link
        // still matches.
        EXPECT_EQ(fs::weakly_canonical(*root), fs::weakly_canonical(c.found)) << c.name;
    }
}

TEST(ContentRoot, MissingContentSaysWhereItLookedAndAWrongEnvironmentIsNotPassedOver) {
    TempDir d;
    makeContent(d.path / "bin/content");
    std::string error;
    // Good content lies beside the binary, yet the call must fail: a path set in the environment
    // is final and is not replaced by another find.
    EXPECT_FALSE(tk::findContentRoot((d.path / "nowhere").string().c_str(), d.path / "bin", error));
    EXPECT_NE(error.find("TANKER_CONTENT"), std::string::npos) << error;
    EXPECT_NE(error.find("nowhere"), std::string::npos) << error;

    error.clear();
    // Neither place exists here, so the error must list both the installed and the portable path
    // it tried.
    EXPECT_FALSE(tk::findContentRoot(nullptr, d.path / "empty/bin", error));
    EXPECT_NE(error.find((d.path / "empty/share/tanker/content").string()), std::string::npos) << error;
    EXPECT_NE(error.find((d.path / "empty/bin/content").string()), std::string::npos) << error;
    EXPECT_NE(error.find("set TANKER_CONTENT"), std::string::npos) << error;
}

TEST(SaveFolder, OldSavesMoveUpOnceAndStayReadable) {
    TempDir d;
    // The old folder lies inside the new one, so the move is one level up and the old folder's
    // other files stay within reach.
    const fs::path oldDir = d.path / "Tanker", newDir = d.path;
    fs::create_directories(oldDir);
    tk::Log log;
    log.setEcho(false);
    {
        // Opened in a block of its own so that p is gone before the files are moved.
        auto p = tk::Prefs::open(oldDir, log);
        ASSERT_TRUE(p);
        ASSERT_TRUE(p->setInt("LEVEL", 7));
    }
    write(oldDir / "prefs.sqlite3-wal", "journal");
    write(oldDir / "notes.txt", "the player's own file");

    EXPECT_EQ(tk::moveOldSaves(oldDir, newDir, log), newDir);
    EXPECT_FALSE(fs::exists(oldDir / "prefs.sqlite3"));
    EXPECT_EQ(read(newDir / "prefs.sqlite3-wal"), "journal");
    EXPECT_EQ(read(oldDir / "notes.txt"), "the player's own file");  // not a save: left where it was
    EXPECT_TRUE(log.seen("Saves moved from " + oldDir.string() + " to " + newDir.string()));
    // The text written above is no real SQLite journal, so it is taken away before the database is
    // opened.
    fs::remove(newDir / "prefs.sqlite3-wal");
    auto p = tk::Prefs::open(newDir, log);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->getInt("LEVEL"), 7);

    // Once moved, a later start leaves everything alone.
    const size_t lines = log.size();
    // There is no old save left to move: the same folder comes back and nothing is logged.
    EXPECT_EQ(tk::moveOldSaves(oldDir, newDir, log), newDir);
    EXPECT_EQ(log.size(), lines);
}

TEST(SaveFolder, NeverOverwritesASaveAndFinishesAMoveCutShort) {
    // mainInNew is the text expected in the new folder's prefs.sqlite3, or null when that file is
    // not checked; result is the folder the game should go on using.
    struct Case { const char* name; bool newHasSave; bool walMovedAlready; bool newDirMissing; const char* mainInNew; fs::path result; };
    TempDir d;
    const fs::path oldDir = d.path / "Tanker";
    const Case cases[] = {
        {"new folder has a save", true, false, false, "new", d.path},
        {"cut short after the journal", false, true, false, "old", d.path},
        {"cannot move: saves stay put", false, false, true, nullptr, oldDir},
    };
    for (const Case& c : cases) {
        // Clears the whole tree between cases; creating oldDir then brings d.path back as its
        // parent.
        fs::remove_all(d.path);
        fs::create_directories(oldDir);
        // "gone" is never created, so the move has no folder to go to.
        const fs::path newDir = c.newDirMissing ? d.path / "gone" : d.path;
        write(oldDir / "prefs.sqlite3", "old");
        if (c.newHasSave) write(newDir / "prefs.sqlite3", "new");
        if (c.walMovedAlready) write(newDir / "prefs.sqlite3-wal", "journal");
        tk::Log log;
        log.setEcho(false);
        EXPECT_EQ(tk::moveOldSaves(oldDir, newDir, log), c.result) << c.name;
        if (c.mainInNew) EXPECT_EQ(read(newDir / "prefs.sqlite3"), c.mainInNew) << c.name;
        if (c.newHasSave) EXPECT_EQ(read(oldDir / "prefs.sqlite3"), "old") << c.name;
        // The journal was already across while the main file was still in the old folder; the call
        // brings the main file over and leaves the journal as it was.
        if (c.walMovedAlready) EXPECT_EQ(read(newDir / "prefs.sqlite3-wal"), "journal") << c.name;
        if (c.newDirMissing) {
            EXPECT_EQ(read(oldDir / "prefs.sqlite3"), "old") << c.name;
            EXPECT_TRUE(log.lines().size() == 1 && log.lines()[0].find("Saves stay in") == 0) << c.name;
        }
    }
}
