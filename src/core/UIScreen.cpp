/*
 * Ties a screen's visibility to its object's active state, with an optional animation component
 * found once in awake. With one, showing and hiding are handed to it and it finishes the job;
 * without one, both take effect at once. The button handlers undo a freeze and set the game status
 * before they change scene or screen.
 */
#include "core/UIScreen.h"

#include "core/GameManager.h"
#include "core/ITweenBehaviour.h"
#include "core/UIManager.h"
#include "core/t_BasicAlgo.h"
#include "platform/core/Engine.h"

TK_REGISTER(UIScreen) {
    t.field("Name", &UIScreen::Name, screenNames());
    t.field("isTimeScaleSetZero", &UIScreen::isTimeScaleSetZero);
    t.method("OnMenuButton", &UIScreen::OnMenuButton);
    t.method("OnRestartButton", &UIScreen::OnRestartButton);
    t.method("OnResumeButton", &UIScreen::OnResumeButton);
}

void UIScreen::awake() {
    for (auto& c : gameObject().components())
        if (dynamic_cast<ITweenBehaviour*>(c.get())) { tweenComponent_.reset(c.get()); break; }
}

ITweenBehaviour* UIScreen::tweenBehaviour() const {
    return dynamic_cast<ITweenBehaviour*>(tweenComponent_.get());
}

bool UIScreen::isHiding() const {
    // Looks for the concrete t_BasicAlgo, so a screen with another kind of animation reads as not
    // hiding.
    auto* algo = dynamic_cast<t_BasicAlgo*>(tweenComponent_.get());
    return algo && algo->hiding();
}

void UIScreen::onEnable() {
    // With an animation the freeze is not done here: t_BasicAlgo does it in CallBack_Show, once
    // the screen has arrived.
    if (ITweenBehaviour* t = tweenBehaviour()) t->Show();
    else if (isTimeScaleSetZero) engine().time().timeScale = 0;
}

void UIScreen::HideScreen() {
    if (ITweenBehaviour* t = tweenBehaviour()) t->Hide();
    else gameObject().setActive(false);
}

void UIScreen::OnMenuButton() {
    // The time scale belongs to the engine, not to this screen, so a freeze is lifted before
    // leaving.
    engine().time().timeScale = 1;
    GameManager* gm = GameManager::Instance(engine());
    if (gm) {
        gm->playButtonSound();
        gm->gameStatus = GAME_STATUS::BEGIN;
    }
    engine().loadScene(engine().sceneIndex() - 1);
}

void UIScreen::OnRestartButton() {
    engine().time().timeScale = 1;
    GameManager* gm = GameManager::Instance(engine());
    if (gm) {
        gm->playButtonSound();
        gm->gameStatus = GAME_STATUS::GAME_PLAY;
    }
    engine().loadScene(engine().sceneIndex());
}

void UIScreen::OnResumeButton() {
    GameManager* gm = GameManager::Instance(engine());
    if (gm) {
        gm->playButtonSound();
        gm->gameStatus = GAME_STATUS::GAME_PLAY;
    }
    engine().time().timeScale = 1;
    if (UIManager* ui = GameManager::UI.get()) ui->Show(SCREEN_NAME::GAME_PLAY);
}
