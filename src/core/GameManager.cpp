/*
 * Publishes the game-wide state to content by field name, and holds the static links through which
 * components reach the current scene's parts.
 */
#include "core/GameManager.h"

#include "platform/audio/AudioSource.h"

// endReason is not in this table: GameController::start() clears it and Player sets it as a drive
// ends.
TK_REGISTER(GameManager) {
    t.field("currentLevel", &GameManager::currentLevel);
    t.field("interstitialAdCounter", &GameManager::interstitialAdCounter);
    t.field("levelRemainingTime", &GameManager::levelRemainingTime);
    t.field("isInstructionsShown", &GameManager::isInstructionsShown);
    t.field("gameStatus", &GameManager::gameStatus, gameStatusNames());
    t.field("selectedVehicle", &GameManager::selectedVehicle);
    t.field("isSound", &GameManager::isSound);
    t.field("controlsType", &GameManager::controlsType);
    t.field("levelStars", &GameManager::levelStars);
    t.field("GameMode", &GameManager::GameMode, gameModeNames());
    t.field("mode", &GameManager::mode);
    t.field("buttonSound", &GameManager::buttonSound);
}

void GameManager::awake() {
    Singleton<GameManager>::awake();
}

void GameManager::playButtonSound() const {
    if (tk::AudioSource* s = buttonSound.get()) s->play();
}

// Statics outlive any one GameManager, so they are cleared by hand; instance fields such as
// currentLevel are not touched.
void GameManager::resetStatics() {
    m_instance.reset();
    UI.reset();
    player.reset();
    TIMER.reset();
    isVideoShown = false;
}
