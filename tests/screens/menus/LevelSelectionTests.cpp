/*
 * Checks how the level selection turns saved progress into ten buttons, and what its buttons do.
 * The fixture builds the buttons by hand, show() opens the screen so that it reads the
 * preferences, and look() gathers what one button then displays. Tests change the preferences
 * before show(), because the buttons are compared only after the screen has been opened again. The
 * remaining tests press buttons and check the current screen, the chosen level and the log.
 */
#include "MenuWorld.h"

#include "core/AppConstants.h"
#include "core/InitPreferences.h"
#include "screens/LevelSelection.h"

namespace {

// Ten level buttons as the scene builds them: lock mark, three-star mark, "Stars" with three.
class Levels : public MenuWorld {
protected:
    void SetUp() override {
        MenuWorld::SetUp();
        // Runs for a frame first, so the default preferences exist before any screen reads them.
        w.object("Init")->addComponent<InitPreferences>();
        w.frames(1);
        levels = screen<LevelSelection>(SCREEN_NAME::LEVEL_SELECTION, "Levels");
        screen<UIScreen>(SCREEN_NAME::LOADING, "Loading");
        levels->greenSprite = {"green"};
        levels->blueSprite = {"blue"};
        // The order of creation matters: look() takes the lock mark as child 0 and the three-star
        // mark as child 1, while "Stars" is found by name. Level n is stored at index n - 1.
        for (int i = 0; i < 10; ++i) {
            tk::Object* b = w.object("Level" + std::to_string(i + 1), &levels->gameObject());
            b->addComponent<tk::Image>();
            w.object("Lock", b)->setActive(false);
            w.object("ThreeStars", b)->setActive(false);
            tk::Object* stars = w.object("Stars", b);
            for (int j = 0; j < 3; ++j) w.object("Star" + std::to_string(j + 1), stars);
            levels->locks.emplace_back(b);
        }
        // Comes after the screens it has to manage. A test that adds another screen calls
        // manager() again.
        ui = manager();
        w.frames(1);
    }
    // What a player sees on one button. It serves both as the result of look() and as the expected
    // value in the tables.
    struct Look { std::string sprite; bool lock; bool threeStars; int stars; };
    // Takes a level from 1 to 10. Stars are counted by their own active flags, whatever the state
    // of their parents.
    Look look(int level) {
        tk::Object* b = levels->locks[size_t(level - 1)].get();
        int stars = 0;
        for (size_t j = 0; j < 3; ++j) stars += b->find("Stars")->child(j)->activeSelf();
        return {b->getComponent<tk::Image>()->sprite.name, b->child(0)->activeSelf(), b->child(1)->activeSelf(), stars};
    }
    // Goes through another screen first, so that the level selection is truly opened again even if
    // it was already showing.
    void show() {
        ui->Show(SCREEN_NAME::LOADING);
        w.seconds(1);
        ui->Show(SCREEN_NAME::LEVEL_SELECTION);
    }
    LevelSelection* levels = nullptr;
    UIManager* ui = nullptr;
};

TEST_F(Levels, AFreshSaveOpensLevelOneOnly) {
    show();
    EXPECT_EQ(look(1).sprite, "green");
    EXPECT_FALSE(look(1).lock);
    EXPECT_EQ(look(1).stars, 0);
    for (int n = 2; n <= 10; ++n) {
        EXPECT_EQ(look(n).sprite, "blue") << n;
        EXPECT_TRUE(look(n).lock) << n;
        EXPECT_FALSE(look(n).threeStars) << n;
    }
}

TEST_F(Levels, ButtonsShowTheSavedStarsAndTheThreeStarMark) {
    tk::Prefs& p = *w->prefs();
    // Levels up to and including this one are open: 4 is green without stars, and 5 is the first
    // locked one.
    p.setInt(AppConstants::LEVEL, 4);
    const int saved[] = {3, 2, 1};
    for (int n = 1; n <= 3; ++n) p.setInt(AppConstants::LEVEL_STARS + std::to_string(n), saved[n - 1]);
    levels->locks[0]->child(0)->setActive(true); // a lock mark left on is hidden by three stars
    show();
    struct Case { int level; Look look; };
    const Case cases[] = {
        {1, {"green", false, true, 3}},
        {2, {"green", false, false, 2}},
        {3, {"green", false, false, 1}},
        {4, {"green", false, false, 0}},
        {5, {"blue", true, false, 0}},
        {10, {"blue", true, false, 0}},
    };
    for (const Case& c : cases) {
        Look l = look(c.level);
        EXPECT_EQ(l.sprite, c.look.sprite) << c.level;
        EXPECT_EQ(l.lock, c.look.lock) << c.level;
        EXPECT_EQ(l.threeStars, c.look.threeStars) << c.level;
        EXPECT_EQ(l.stars, c.look.stars) << c.level;
    }

    // One past the last level, as saved after level ten is completed: all ten buttons are open.
    p.setInt(AppConstants::LEVEL, 11);
    show();
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(look(n).sprite, "green") << n;
}

TEST_F(Levels, ALockedLevelOnlyClicksAfterLoggingBothNumbers) {
    show();
    levels->OnLevelButton(2);
    EXPECT_TRUE(clicked());
    EXPECT_EQ(ui->CurrentScreen, SCREEN_NAME::LEVEL_SELECTION);
    EXPECT_EQ(gm->currentLevel, 1);
    const auto& lines = w->log().lines();
    // Checked before the subtraction below, which would wrap around with fewer than two lines
    // because the size is unsigned.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "2");
    EXPECT_EQ(lines.back(), "1");
}

TEST_F(Levels, AnUnlockedLevelStartsThroughTheLoadingScreenReplaysIncluded) {
    w->prefs()->setInt(AppConstants::LEVEL, 5);
    show();
    // Level 3 lies below the highest open level, 5, so this is a replay. The level is chosen at
    // once, while the current screen becomes the loading screen.
    levels->OnLevelButton(3);
    EXPECT_EQ(gm->currentLevel, 3);
    EXPECT_EQ(ui->CurrentScreen, SCREEN_NAME::LOADING);
}

TEST_F(Levels, BackLeadsToTheModeSelectionAndPagingOnlyClicks) {
    screen<UIScreen>(SCREEN_NAME::MODE_SELECTION, "Modes");
    // The mode selection was added after SetUp, so the manager is fetched again to include it.
    ui = manager();
    show();
    levels->OnNext();
    EXPECT_TRUE(clicked());
    // OnBack belongs to the paging and stays on this screen, unlike OnBackButton below, which
    // leaves it.
    levels->OnBack();
    EXPECT_TRUE(clicked());
    EXPECT_EQ(ui->CurrentScreen, SCREEN_NAME::LEVEL_SELECTION);
    levels->OnBackButton();
    EXPECT_EQ(ui->CurrentScreen, SCREEN_NAME::MODE_SELECTION);
}

} // namespace
