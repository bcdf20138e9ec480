#include "core/GameManager.h"
#include "core/UIManager.h"
#include "core/UIScreen.h"
#include "core/t_BasicAlgo.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

// A scene with a screen manager and screens, each with or without the slide animation.
class Screens : public ::testing::Test {
protected:
    void SetUp() override {
        GameManager::resetStatics();
        w.object("GM")->addComponent<GameManager>();
    }
    tk::Object* screen(SCREEN_NAME name, bool animated, bool freezes) {
        tk::Object* o = w.object(toString(name));
        o->setActive(false);
        if (animated) o->addComponent<t_BasicAlgo>();
        auto* s = o->addComponent<UIScreen>();
        s->Name = name;
        s->isTimeScaleSetZero = freezes;
        list.emplace_back(s);
        return o;
    }
    // Builds the manager from content, as scenes do, so UI_LIST is filled the same way.
    UIManager* manager() {
        tk::Object* o = w.object("UI");
        auto* m = o->addComponent<UIManager>();
        tk::Json j = tk::Json::array();
        for (auto& s : list) j.push_back(s->gameObject().name);
        setField(*m, "UI_LIST", j);
        return m;
    }
    float scale() { return w->time().timeScale; }
    TestWorld w;
    std::vector<tk::Ref<UIScreen>> list;
};

} // namespace

TEST_F(Screens, ShowSlidesTheOldScreenOutWhileTheNewOneSlidesIn) {
    tk::Object* hud = screen(SCREEN_NAME::GAME_PLAY, true, false);
    tk::Object* pause = screen(SCREEN_NAME::PAUSE, true, true);
    UIManager* ui = manager();
    ui->Show(SCREEN_NAME::GAME_PLAY);
    w.seconds(1);
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_NEAR(hud->transform.localPosition().x, 0, 1e-3);
    ui->Show(SCREEN_NAME::PAUSE);
    EXPECT_EQ(ui->CurrentScreen, SCREEN_NAME::PAUSE);
    EXPECT_EQ(ui->LastScreen, SCREEN_NAME::GAME_PLAY);
    w.seconds(0.25f);
    EXPECT_TRUE(hud->activeSelf());               // both animations run at once
    EXPECT_GT(hud->transform.localPosition().x, 0);
    EXPECT_LT(pause->transform.localPosition().x, 0);
    EXPECT_EQ(scale(), 1);                        // the pause freezes only once it is in
    w.seconds(0.35f);
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_EQ(scale(), 0);
    // Resume: the time scale goes back to 1 before the HUD is shown, so both animations run.
    pause->getComponent<UIScreen>()->OnResumeButton();
    EXPECT_EQ(scale(), 1);
    w.seconds(0.6f);
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_EQ(GameManager::Instance(w.e())->gameStatus, GAME_STATUS::GAME_PLAY);
}

TEST_F(Screens, AFreezingScreenWithoutAnimationStopsTheGameAtOnce) {
    screen(SCREEN_NAME::GAME_OVER, false, true);
    UIManager* ui = manager();
    ui->Show(SCREEN_NAME::GAME_OVER);
    EXPECT_EQ(scale(), 0);
}

TEST_F(Screens, MissingNamesAndDuplicatesAndTheCurrentScreenAgain) {
    tk::Object* menu = screen(SCREEN_NAME::MAIN_MENU, true, false);
    tk::Object* firstHud = screen(SCREEN_NAME::GAME_PLAY, false, false);
    tk::Object* secondHud = screen(SCREEN_NAME::GAME_PLAY, false, false);
    UIManager* ui = manager();
    ui->Show(SCREEN_NAME::GAME_PLAY);
    EXPECT_TRUE(firstHud->activeSelf());
    EXPECT_FALSE(secondHud->activeSelf()); // only the first of two with one name
    EXPECT_EQ(ui->GetUI(SCREEN_NAME::GAME_PLAY), firstHud->getComponent<UIScreen>());
    ui->Show(SCREEN_NAME::LEVEL_SELECTION);  // no such screen: nothing hidden or shown
    EXPECT_EQ(ui->CurrentScreen, SCREEN_NAME::GAME_PLAY);
    EXPECT_EQ(ui->LastScreen, SCREEN_NAME::GAME_PLAY);
    EXPECT_TRUE(firstHud->activeSelf());
    EXPECT_EQ(ui->GetUI(SCREEN_NAME::LEVEL_SELECTION), nullptr);
    // Showing the current, animated screen again starts its hide, then shows it again:
    // it stays up instead of vanishing when the hide would have ended.
    ui->Show(SCREEN_NAME::MAIN_MENU);
    w.seconds(1);
    ui->Show(SCREEN_NAME::MAIN_MENU);
    w.seconds(1);
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_NEAR(menu->transform.localPosition().x, 0, 1e-3);
}

TEST_F(Screens, TheMenuSceneShowsTheMainMenuOnItsFirstFrame) {
    tk::Object* menu = screen(SCREEN_NAME::MAIN_MENU, false, false);
    manager();
    w.frames(1);
    EXPECT_FALSE(menu->activeSelf()); // this test world is not scene 1
    EXPECT_EQ(GameManager::UI->CurrentScreen, SCREEN_NAME::MAIN_MENU);
}

TEST_F(Screens, MenuAndRestartButtonsLoadScenesAndSetTheStatus) {
    screen(SCREEN_NAME::PAUSE, false, true);
    manager();
    auto* s = list[0].get();
    w->time().timeScale = 0;
    s->OnRestartButton();
    EXPECT_EQ(scale(), 1);
    EXPECT_EQ(w->pendingScene(), w->sceneIndex());
    EXPECT_EQ(GameManager::Instance(w.e())->gameStatus, GAME_STATUS::GAME_PLAY);
    s->OnMenuButton();
    EXPECT_EQ(w->pendingScene(), w->sceneIndex() - 1);
    EXPECT_EQ(GameManager::Instance(w.e())->gameStatus, GAME_STATUS::BEGIN);
}
