/*
 * Records the chosen game mode in the game state and moves to the next screen: free ride goes
 * straight to loading, missions pass through level selection first.
 */
#include "screens/ModeSelection.h"

#include "core/GameManager.h"
#include "core/UIManager.h"
#include "platform/core/Engine.h"

TK_REGISTER(ModeSelection) {
    t.method("OnFreeRideButton", &ModeSelection::OnFreeRideButton);
    t.method("OnMissionButton", &ModeSelection::OnMissionButton);
    t.method("OnBackButton", &ModeSelection::OnBackButton);
}

void ModeSelection::onEnable() {
    UIScreen::onEnable();
}

void ModeSelection::OnFreeRideButton() {
    GameManager* gm = GameManager::Instance(engine());
    if (gm) {
        gm->playButtonSound();
        // Set before the screen changes, so the mode is in place when the next screen opens.
        gm->GameMode = GAME_MODE::FREE_RIDE;
    }
    if (UIManager* ui = GameManager::UI.get()) ui->Show(SCREEN_NAME::LOADING);
}

void ModeSelection::OnMissionButton() {
    GameManager* gm = GameManager::Instance(engine());
    if (gm) {
        gm->playButtonSound();
        gm->GameMode = GAME_MODE::LEVELS;
    }
    // The screen changes even without a game manager; the mode is then left unrecorded.
    if (UIManager* ui = GameManager::UI.get()) ui->Show(SCREEN_NAME::LEVEL_SELECTION);
}

void ModeSelection::OnBackButton() {
    if (GameManager* gm = GameManager::Instance(engine())) gm->playButtonSound();
    if (UIManager* ui = GameManager::UI.get()) ui->Show(SCREEN_NAME::SELECTION_MENU);
}
