/*
 * Runs the countdown in a small scene built by hand and checks its label, its log line and what it
 * does to the game at zero. The fixture puts the label and the timer on one object and gives the
 * screen manager a single game-over screen to show. StartTime() runs as a coroutine on the game
 * manager, so time passes only while the test world runs frames, one tick per second of game time.
 * Reaching zero ends the level only if the status is GAME_PLAY, so tests that expect an ending set
 * it first.
 */
#include "core/GameManager.h"
#include "core/Timer.h"
#include "core/UIManager.h"
#include "core/UIScreen.h"
#include "platform/ui/Graphic.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(TimerFormat, MinutesAndSecondsWithoutHours) {
    // Hours are dropped, so 3725 seconds (1:02:05) read 02:05. Fractions are cut, not rounded, and
    // a value below zero reads 00:00.
    const std::pair<float, const char*> cases[] = {
        {90, "01:30"}, {89, "01:29"}, {1, "00:01"}, {0, "00:00"}, {3725, "02:05"}, {59.5f, "00:59"}, {-0.5f, "00:00"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(Timer::format(seconds), text) << seconds;
}

class Countdown : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before the objects are made: the timer registers itself in a static, which
        // would otherwise still refer to the previous test's scene.
        GameManager::resetStatics();
        gm = w.object("GM")->addComponent<GameManager>();
        tk::Object* over = w.object("GameOver");
        over->setActive(false);
        overScreen = over->addComponent<UIScreen>();
        overScreen->Name = SCREEN_NAME::GAME_OVER;
        ui = w.object("UI")->addComponent<UIManager>();
        setField(*ui, "UI_LIST", tk::Json::array({"GameOver"}));
        tk::Object* label = w.object("Clock");
        text = label->addComponent<tk::Text>();
        text->text = "--:--";
        timer = label->addComponent<Timer>();
        runner = w.object("Controller");
        runner->addComponent<tk::Component>();
    }
    void start(float seconds) {
        // Written directly, past the limits that setStart() applies, so a test can start from any
        // value.
        timer->RemainingTime = seconds;
        gm->startCoroutine(timer->StartTime());
    }
    TestWorld w;
    GameManager* gm;
    UIManager* ui;
    UIScreen* overScreen;
    tk::Text* text;
    Timer* timer;
    tk::Object* runner;
};

TEST_F(Countdown, NinetySecondsTickOnTheLabelAndEndTheLevelAtZero) {
    EXPECT_EQ(GameManager::TIMER.get(), timer);
    gm->gameStatus = GAME_STATUS::GAME_PLAY;
    start(90);
    EXPECT_EQ(w->log().count("90"), 1);
    EXPECT_EQ(text->text, "--:--"); // first written one second later
    // The extra hundredth puts each check just after a tick rather than right on it.
    w.seconds(1.01f);
    EXPECT_EQ(text->text, "01:29");
    w.seconds(88);
    EXPECT_EQ(text->text, "00:01");
    EXPECT_EQ(gm->gameStatus, GAME_STATUS::GAME_PLAY);
    w.seconds(1);
    EXPECT_EQ(text->text, "00:00");
    EXPECT_EQ(gm->gameStatus, GAME_STATUS::GAME_OVER);
    EXPECT_EQ(ui->CurrentScreen, SCREEN_NAME::GAME_OVER);
}

TEST_F(Countdown, ReachingZeroAfterTheLevelEndedChangesOnlyTheLabel) {
    for (GAME_STATUS s : {GAME_STATUS::SUCCESS, GAME_STATUS::PAUSE}) {
        gm->gameStatus = s;
        start(2);
        w.seconds(2.1f);
        EXPECT_EQ(text->text, "00:00");
        EXPECT_EQ(gm->gameStatus, s);
        // MAIN_MENU is the value the manager starts with: no screen was ever shown.
        EXPECT_EQ(ui->CurrentScreen, SCREEN_NAME::MAIN_MENU);
    }
}

TEST_F(Countdown, AFractionalStartEndsTheLevelBelowZeroAndZeroNeverTicks) {
    gm->gameStatus = GAME_STATUS::GAME_PLAY;
    start(0);
    w.seconds(3);
    EXPECT_EQ(gm->gameStatus, GAME_STATUS::GAME_PLAY);
    // 1.5 goes to 0.5 and then to -0.5, so the end must be tested as zero or less, not as equal to
    // zero.
    start(1.5f);
    w.seconds(2.1f);
    EXPECT_EQ(gm->gameStatus, GAME_STATUS::GAME_OVER);
}

TEST_F(Countdown, AStartBeyondADayCountsFromADayAndOneBelowZeroNeverTicks) {
    gm->gameStatus = GAME_STATUS::GAME_PLAY;
    timer->setStart(1e30f);
    EXPECT_EQ(timer->startValue(), Timer::kLongest);
    gm->startCoroutine(timer->StartTime());
    w.seconds(1.01f);
    // One tick off 86400 seconds leaves 86399.
    EXPECT_EQ(text->text, "59:59"); // 23:59:59 without the hours
    // Every ordered comparison with a NaN is false, so it needs a case of its own beside the
    // negative values.
    for (float below : {-1e30f, -5.0f, std::nanf("")}) {
        timer->setStart(below);
        EXPECT_EQ(timer->startValue(), 0) << below;
        EXPECT_EQ(timer->RemainingTime, 0) << below;
    }
}

TEST_F(Countdown, SlowMotionStretchesEachTick) {
    gm->gameStatus = GAME_STATUS::GAME_PLAY;
    w->time().timeScale = 0.2f;
    start(10);
    // At a time scale of 0.2 one tick takes five seconds: none has come after 4.9, one after 5.1.
    w.seconds(4.9f);
    EXPECT_FLOAT_EQ(timer->RemainingTime, 10);
    w.seconds(0.2f);
    EXPECT_FLOAT_EQ(timer->RemainingTime, 9);
}
