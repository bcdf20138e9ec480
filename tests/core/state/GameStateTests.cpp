/*
 * Checks the saved-preference helpers and the life of the single GameManager. The preference tests
 * read back through tk::Prefs what the helpers wrote, or run InitPreferences and count log lines
 * and writes to see whether defaults went in again. The GameManager tests depend on static
 * registration shared across tests, so the fixture clears it first, and they vary whether a
 * component is woken before or after someone asks for the instance.
 */
#include "core/AppConstants.h"
#include "core/GameManager.h"
#include "core/InitPreferences.h"
#include "core/PlayerPrefsX.h"
#include "platform/core/Prefs.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

class GameState : public ::testing::Test {
protected:
    // Statics outlive each test's TestWorld, so without this reset a GameManager registered by an
    // earlier test could still count as the first one.
    void SetUp() override { GameManager::resetStatics(); }
    TestWorld w;
};

TEST_F(GameState, BooleansReadTrueOnlyForOne) {
    tk::Prefs& p = *w->prefs();
    // Only a stored 1 is true; 2 and -1 are non-zero yet must read false.
    const std::pair<int, bool> cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (auto [stored, reads] : cases) {
        p.setInt("B", stored);
        EXPECT_EQ(PlayerPrefsX::GetBool(w.e(), "B"), reads) << stored;
    }
    EXPECT_FALSE(PlayerPrefsX::GetBool(w.e(), "NEVER_WRITTEN"));
    EXPECT_TRUE(PlayerPrefsX::SetBool(w.e(), "B", true));
    EXPECT_EQ(p.getInt("B"), 1);
    EXPECT_TRUE(PlayerPrefsX::SetBool(w.e(), "B", false));
    EXPECT_EQ(p.getInt("B"), 0);
}

TEST_F(GameState, FirstRunWritesDefaultsOnceAndAgainWhenTheFlagIsDamaged) {
    auto run = [&] {
        w.object("Init")->addComponent<InitPreferences>();
        w.frames(1);
    };
    run();
    tk::Prefs& p = *w->prefs();
    EXPECT_EQ(w->log().count("Init Prefs"), 1);
    EXPECT_EQ(p.getInt(AppConstants::LEVEL), 1);
    EXPECT_EQ(p.getInt(AppConstants::IS_LOCKED_CAR2), 1);
    EXPECT_EQ(p.getInt(AppConstants::IS_LOCKED_CAR5), 0);
    EXPECT_TRUE(p.hasKey("LEVEL_REMAINING_TIME10"));
    EXPECT_FALSE(p.hasKey("LEVEL_STARS11"));
    // The write count is taken after the first run, so the one setInt below accounts for the whole
    // difference of 1.
    const long writes = p.writes();
    p.setInt(AppConstants::LEVEL, 6);
    run();
    EXPECT_EQ(p.writes(), writes + 1); // only our own write: the second start writes nothing
    EXPECT_EQ(p.getInt(AppConstants::LEVEL), 6);
    // A flag of 2 counts as damaged: the defaults are written again, and the saved level 6 falls
    // back to 1.
    p.setInt(AppConstants::IS_FIRST_TIME, 2);
    run();
    EXPECT_EQ(w->log().count("Init Prefs"), 2);
    EXPECT_EQ(p.getInt(AppConstants::LEVEL), 1);
}

TEST_F(GameState, TheFirstGameManagerSurvivesAndLaterCopiesRemoveThemselves) {
    tk::Object* first = w.object("GM");
    auto* gm = first->addComponent<GameManager>();
    EXPECT_EQ(w->log().count("Singelton Created..."), 1);
    gm->currentLevel = 7;
    gm->controlsType = 3;
    tk::Object* copy = w.object("GM copy");
    copy->addComponent<GameManager>();
    // The Ref turns false once its object is destroyed, which a plain pointer could not show. The
    // frame before the check lets the removal happen.
    tk::Ref<tk::Object> copyRef(copy);
    w.frames(1);
    EXPECT_FALSE(copyRef);
    EXPECT_EQ(GameManager::Instance(w.e()), gm);
    EXPECT_EQ(GameManager::Instance(w.e())->currentLevel, 7);
    EXPECT_EQ(w->log().count("Singelton Created..."), 1);
    EXPECT_TRUE(first->survivesSceneLoad());
}

TEST_F(GameState, InstanceBeforeCreationRegistersTheComponentAndItsCreationStaysQuiet) {
    tk::Object* o = nullptr;
    GameManager* gm = nullptr;
    {
        // Inside the scope the component exists but its creation step has not run, so the Instance
        // call below has to find and register it.
        tk::Engine::BuildScope building(w.e()); // as during a scene load: built, not yet woken
        o = w.object("GM");
        gm = o->addComponent<GameManager>();
    }
    EXPECT_EQ(GameManager::Instance(w.e()), gm);
    w->activateTree(*o);                       // its creation step finds itself registered
    EXPECT_EQ(w->log().count("Singelton Created..."), 0);
    EXPECT_TRUE(o->survivesSceneLoad());
}

TEST_F(GameState, InstanceWithNoGameManagerLogsAndReturnsNone) {
    EXPECT_EQ(GameManager::Instance(w.e()), nullptr);
    EXPECT_EQ(w->log().count("Singleton: no GameManager in the loaded scenes"), 1);
}
