// The result screens: the level-complete screen's saved progress, its labels and buttons, and
// the pause screen.
#include "core/AppConstants.h"
#include "core/driving/DrivingFixture.h"
#include "screens/LevelComplete.h"
#include "platform/audio/Audio.h"

#include <cmath>
#include <vector>

namespace {

class ResultScreens : public DrivingScene {
protected:
    // A first run's saved progress, as the first-run initialisation leaves it.
    void freshSave() {
        // LEVEL holds the highest level open, so 1 means nothing else is open yet. Tests call this
        // before load(), so the scene starts from these values.
        setPref("LEVEL", 1);
        for (int n = 1; n <= 10; ++n) {
            setPref("LEVEL_STARS" + std::to_string(n), 0);
            setPref("LEVEL_REMAINING_TIME" + std::to_string(n), 0);
        }
    }
    // The truck's level-complete routine has just set the result.
    void complete(int stars, int remaining) {
        gm->levelStars = stars;
        gm->levelRemainingTime = remaining;
        // Timer and game manager have to agree on the seconds left, as they would after a real
        // finish.
        timer()->RemainingTime = float(remaining);
        gm->gameStatus = GAME_STATUS::SUCCESS;
        ui()->Show(SCREEN_NAME::LEVEL_COMPLETE);
        w.frames(1);
    }
    LevelComplete* screenComp() { return obj("Canvas/Complete")->getComponent<LevelComplete>(); }
    int lit() {
        int n = 0;
        // activeSelf looks at the star's own switch, whatever its parents do.
        for (auto& s : screenComp()->stars) n += s->activeSelf() ? 1 : 0;
        return n;
    }
};

} // namespace

TEST_F(ResultScreens, FirstAndRepeatedCompletionsKeepTheBests) {
    freshSave();
    load(1);
    complete(2, 40);
    EXPECT_EQ(pref("LEVEL"), 2);
    EXPECT_EQ(pref("LEVEL_STARS1"), 2);
    EXPECT_EQ(pref("LEVEL_REMAINING_TIME1"), 40);
    EXPECT_EQ(pref("TOTAL_STARS"), 2);
    // 2 stars x 40 s left = 80. The label further down shows 60 s, from a 100 s start on this
    // difficulty less the 40 left.
    EXPECT_EQ(pref("SCORES"), 80);
    EXPECT_EQ(lit(), 2);
    EXPECT_TRUE(active("Canvas/Complete/TooSlow"));
    EXPECT_FALSE(active("Canvas/Complete/Trophy"));
    EXPECT_EQ(obj("Canvas/Complete/Time")->getComponent<tk::Text>()->text, "01:00");

    // Played again, the other way round: more stars, less time left.
    obj("Canvas/Complete")->getComponent<UIScreen>()->OnRestartButton();
    w.frames(2);
    complete(3, 30);
    EXPECT_EQ(pref("LEVEL_STARS1"), 3);
    // Bests are kept separately: the 3 stars come from this run and the 40 s from the first, so
    // the score is 3 x 40 = 120, not 3 x 30 = 90. LEVEL stays 2, as level 2 was already open.
    EXPECT_EQ(pref("LEVEL_REMAINING_TIME1"), 40);
    EXPECT_EQ(pref("SCORES"), 120);
    EXPECT_EQ(pref("TOTAL_STARS"), 3);
    EXPECT_EQ(pref("LEVEL"), 2);
    EXPECT_EQ(lit(), 3);
    EXPECT_TRUE(active("Canvas/Complete/Trophy"));
    EXPECT_FALSE(active("Canvas/Complete/TooSlow"));
}

TEST_F(ResultScreens, TrucksUnlockAtLevelsThreeFiveAndSeven) {
    const struct { int level; const char* key; } cases[] = {
        {3, "IS_LOCKED_CAR3"}, {4, nullptr}, {5, "IS_LOCKED_CAR4"}, {7, "IS_LOCKED_CAR5"}};
    for (auto c : cases) {
        // Each case gets a new engine, empty in-memory preferences and cleared statics, so a truck
        // unlocked by one case cannot show up in the next. The preferences must be in place before
        // freshSave() writes to them.
        w.engine = std::make_unique<tk::Engine>(w->contentDir());
        w->log().setEcho(false);
        w->setPrefs(tk::Prefs::inMemory(w->log()));
        GameManager::resetStatics();
        freshSave();
        setPref("LEVEL", c.level);
        load(c.level);
        complete(1, 10);
        // All three keys are checked every time, so level 4 proves that nothing unlocks and the
        // others that just one truck does.
        for (const char* key : {"IS_LOCKED_CAR3", "IS_LOCKED_CAR4", "IS_LOCKED_CAR5"})
            EXPECT_EQ(pref(key), c.key && std::string(key) == c.key ? 1 : 0) << "level " << c.level << " " << key;
        EXPECT_EQ(pref("LEVEL"), c.level + 1);
    }
}

TEST_F(ResultScreens, NextLevelButtonStartsTheNextLevel) {
    freshSave();
    load(4);
    complete(2, 50);
    // Time is slowed first so that the check for 1.0 below shows the button restoring it.
    w->time().timeScale = 0.2f;
    ASSERT_TRUE(active("Canvas/Complete/DialogueBG/Next"));
    screenComp()->OnNextButton();
    EXPECT_EQ(gm->currentLevel, 5);
    EXPECT_EQ(gm->gameStatus, GAME_STATUS::GAME_PLAY);
    EXPECT_FLOAT_EQ(w->time().timeScale, 1.0f);
    w.frames(2);
    EXPECT_TRUE(active("Level5"));
    EXPECT_FALSE(active("Level4"));
    EXPECT_EQ(screen(), SCREEN_NAME::GAME_PLAY);
}

TEST_F(ResultScreens, LevelTenHasNoNextButtonAndUnlocksLevelEleven) {
    freshSave();
    setPref("LEVEL", 10);
    load(10);
    complete(3, 70);
    EXPECT_FALSE(active("Canvas/Complete/DialogueBG/Next"));
    EXPECT_TRUE(active("Canvas/Complete/DialogueBG"));
    // 11 is stored even though no Next button leads there.
    EXPECT_EQ(pref("LEVEL"), 11);
    EXPECT_EQ(pref("TOTAL_STARS"), 3);
}

TEST_F(ResultScreens, TimeTakenIsMeasuredAgainstTheDifficultyStart) {
    freshSave();
    load(1, GAME_MODE::LEVELS, GAME_STATUS::GAME_PLAY, 1, 2);  // NORMAL: 85 seconds
    // 85 - 10 = 75 s, shown as 01:15.
    complete(1, 10);
    EXPECT_EQ(obj("Canvas/Complete/Time")->getComponent<tk::Text>()->text, "01:15");
}

TEST(TimeTaken, MinutesAndSecondsAfterRoundingToMilliseconds) {
    // 59.9996 rounds to 60.000 and carries into the minute, while 59.998 keeps its value and loses
    // its fraction. Minutes wrap at the hour: 3725 s is 62 min 5 s, shown as 02:05.
    const struct { float s; const char* text; } cases[] = {
        {125.0f, "02:05"}, {74.6f, "01:14"}, {59.9996f, "01:00"}, {59.998f, "00:59"}, {3725.0f, "02:05"}, {0, "00:00"}};
    for (auto c : cases) EXPECT_EQ(LevelComplete::formatTimeTaken(c.s), c.text) << c.s;
}

TEST_F(ResultScreens, PauseAndResumeSwitchTheHudAndItsMinimap) {
    load();
    EXPECT_TRUE(active("Canvas/HUD/Map0"));
    EXPECT_TRUE(active("Canvas/HUD/Map9"));
    EXPECT_TRUE(active("Canvas/HUD/Instructions"));
    hud()->OnPauseButton();
    EXPECT_EQ(screen(), SCREEN_NAME::PAUSE);
    EXPECT_TRUE(active("Canvas/Pause"));
    // activeSelf shows that the map piece itself was switched off, not merely hidden along with
    // the HUD above it.
    EXPECT_FALSE(obj("Canvas/HUD/Map0")->activeSelf());
    obj("Canvas/Pause")->getComponent<UIScreen>()->OnResumeButton();
    EXPECT_EQ(gm->gameStatus, GAME_STATUS::GAME_PLAY);
    EXPECT_TRUE(active("Canvas/HUD/Map0"));
    // The instructions came once in this run: not after a resume, not on the next drive.
    EXPECT_FALSE(active("Canvas/HUD/Instructions"));
    hud()->DisableMiniMap();
    EXPECT_FALSE(active("Canvas/HUD/Map5"));
    obj("Canvas/Pause")->getComponent<UIScreen>()->OnRestartButton();
    // The restart has to undo DisableMiniMap() as well, which is why Map5 is checked again.
    w.frames(2);
    EXPECT_FALSE(active("Canvas/HUD/Instructions"));
    EXPECT_TRUE(active("Canvas/HUD/Map5"));
}

TEST_F(ResultScreens, LeavingTheAppPausesADriveButNothingElse) {
    load();
    w->setFocus(false);
    EXPECT_EQ(screen(), SCREEN_NAME::PAUSE);
    EXPECT_EQ(gm->gameStatus, GAME_STATUS::PAUSE);
    w->setFocus(true); // coming back keeps the pause until the player resumes
    EXPECT_EQ(screen(), SCREEN_NAME::PAUSE);
    obj("Canvas/Pause")->getComponent<UIScreen>()->OnResumeButton();
    // The status is set by hand while the driving screen stays up, so only the status can hold
    // back the pause.
    gm->gameStatus = GAME_STATUS::SUCCESS; // a finished level is not paused
    w->setFocus(false);
    EXPECT_EQ(screen(), SCREEN_NAME::GAME_PLAY);
    EXPECT_EQ(gm->gameStatus, GAME_STATUS::SUCCESS);
}

// The earned stars are lit at once (the saved result does not wait), but each pops in on its
// turn with the chime, and then the level's score counts up to stars x seconds left.
TEST_F(ResultScreens, StarsPopInOneByOneWithTheChimeAndTheScoreCountsUp) {
    w->addModule(std::make_unique<tk::Audio>());
    freshSave();
    load(1);
    complete(2, 40);
    LevelComplete* screen = screenComp();
    ASSERT_EQ(lit(), 2);
    auto size = [&](int i) { return screen->stars[size_t(i)]->transform.localScale().x; };
    auto score = [&] { return obj("Canvas/Complete/Score")->getComponent<tk::Text>()->text; };
    tk::AudioSource* chime = screen->starSound.get();
    ASSERT_TRUE(chime);
    EXPECT_EQ(size(0), 0.0f);
    EXPECT_EQ(size(1), 0.0f);
    EXPECT_EQ(score(), "SCORE 0");

    std::vector<int> chimes;
    // voice() changes each time the source plays, so a new value counts as one chime.
    int voice = chime->voice();
    float biggest = 0;
    // Long enough for three stars and the count-up plus half a second, though two were earned, so
    // a third chime would be caught.
    const float end = screen->firstStarAt + 3 * screen->starInterval + screen->countTime + 0.5f;
    for (float t = 0; t < end; t += w.dt) {
        w.frames(1);
        biggest = std::max(biggest, size(0));
        if (chime->voice() != voice) {
            voice = chime->voice();
            // Hundredths of a second; the tolerance of 3 below is 0.03 s.
            chimes.push_back(int(std::lround(t * 100)));
        }
        // The time moves in steps of w.dt, so a window of half a step each side picks out the
        // frame nearest to 0.05 s after the first pop ends.
        if (std::abs(t - (screen->firstStarAt + screen->popTime + 0.05f)) < w.dt / 2) {
            EXPECT_NEAR(size(0), 1.0f, 0.01f) << "the first star has popped";
            EXPECT_EQ(size(1), 0.0f) << "the second waits its turn";
        }
    }
    EXPECT_GT(biggest, 1.05f) << "a pop grows past its size and settles";
    EXPECT_NEAR(size(1), 1.0f, 1e-4f);
    ASSERT_EQ(chimes.size(), 2u) << "one chime per star earned";
    EXPECT_NEAR(chimes[1] - chimes[0], screen->starInterval * 100, 3);
    EXPECT_EQ(score(), "SCORE 80");
}
