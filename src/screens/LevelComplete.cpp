/*
 * Saves and shows the result of a finished level when the screen is enabled, and starts the next
 * one on request. onEnable() takes the level, stars and remaining time from GameManager, stores
 * improvements, and then rebuilds the totals from the stored values, so saving has to come before
 * summing. OnNextButton() raises the level and reloads the current scene.
 */
#include "screens/LevelComplete.h"

#include "ads/AdsManager.h"
#include "core/AppConstants.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/PlayerPrefsX.h"
#include "core/Timer.h"
#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"

#include <cmath>
#include <cstdio>

TK_REGISTER(LevelComplete) {
    t.field("stars", &LevelComplete::stars);
    t.field("completionTime", &LevelComplete::completionTime);
    t.field("totalStars", &LevelComplete::totalStars);
    t.field("totalScore", &LevelComplete::totalScore);
    t.field("tooSlowText", &LevelComplete::tooSlowText);
    t.field("trophy", &LevelComplete::trophy);
    t.method("OnNextButton", &LevelComplete::OnNextButton);
}

namespace {

void setActive(tk::Object* o, bool active) {
    if (o) o->setActive(active);
}

template <class T>
tk::Object* objectOf(const tk::Ref<T>& r) {
    // A null result is fine for setActive(), so an unset label or trophy is skipped.
    T* t = r.get();
    return t ? &t->gameObject() : nullptr;
}

} // namespace

std::string LevelComplete::formatTimeTaken(float seconds) {
    // Rounds to milliseconds before cutting to whole seconds: 59.9996 becomes 60 and prints
    // "01:00", while 59.9 prints "00:59".
    const double ms = std::round(double(seconds) * 1000.0);
    const long long whole = (long long)(ms / 1000.0);
    // Adding 60 before the second remainder keeps negative input in 0..59, so -5 seconds gives 55.
    // Minutes wrap as well: 3661 seconds print "01:01".
    const long long s = ((whole % 60) + 60) % 60;
    const long long m = (((whole / 60) % 60) + 60) % 60;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", m, s);
    return buf;
}

void LevelComplete::onEnable() {
    UIScreen::onEnable();
    tk::Engine& e = engine();
    GameManager* gm = GameManager::Instance(e);
    if (!gm) return;
    const int level = gm->currentLevel;

    // Level 10 offers no next level.
    if (level == 10)
        if (tk::Object* next = gameObject().find("DialogueBG/Next")) next->setActive(false);
    // All stars go off first because the loop below only switches stars on.
    for (auto& s : stars) setActive(s.get(), false);

    // Only finishing the furthest level raises the stored one: with 4 stored, level 4 makes it 5,
    // and replaying level 2 leaves it alone.
    if (level >= PlayerPrefsX::GetInt(e, AppConstants::LEVEL))
        PlayerPrefsX::SetInt(e, AppConstants::LEVEL, PlayerPrefsX::GetInt(e, AppConstants::LEVEL) + 1);

    // Bounded by the stars in the scene as well as by those earned.
    for (int i = 0; i < gm->levelStars && i < int(stars.size()); ++i) setActive(stars[size_t(i)].get(), true);
    const bool threeStars = gm->levelStars > 2;
    setActive(objectOf(tooSlowText), !threeStars);
    setActive(objectOf(trophy), threeStars);

    const std::string starsKey = AppConstants::LEVEL_STARS + std::to_string(level);
    const std::string timeKey = AppConstants::LEVEL_REMAINING_TIME + std::to_string(level);
    // Stars and time are kept as separate bests, possibly from different runs: 3 stars with 20
    // left, then 2 stars with 35 left, store 3 and 35.
    if (PlayerPrefsX::GetInt(e, starsKey) < gm->levelStars) PlayerPrefsX::SetInt(e, starsKey, gm->levelStars);
    if (PlayerPrefsX::GetInt(e, timeKey) < gm->levelRemainingTime) PlayerPrefsX::SetInt(e, timeKey, gm->levelRemainingTime);

    const GameController* controller = e.findObjectOfType<GameController>();
    const float start = controller ? controller->countdownStart() : 0.0f;
    const float remaining = GameManager::TIMER ? GameManager::TIMER->RemainingTime : 0.0f;
    // Time taken is the countdown's start minus what is left: 120 - 45.5 = 74.5 shows "01:14".
    if (tk::Text* label = completionTime.get()) label->text = formatTimeTaken(start - remaining);

    // Read again because the stored level may just have been raised.
    const int unlocked = PlayerPrefsX::GetInt(e, AppConstants::LEVEL);
    for (int n = 1; n <= unlocked; ++n) {
        const int s = PlayerPrefsX::GetInt(e, AppConstants::LEVEL_STARS + std::to_string(n));
        totalStars += s;
        // Each level scores its stars times its best remaining time: 3 stars with 40 and 2 stars
        // with 30 add 120 + 60 = 180.
        totalScore += s * PlayerPrefsX::GetInt(e, AppConstants::LEVEL_REMAINING_TIME + std::to_string(n));
    }
    PlayerPrefsX::SetInt(e, AppConstants::TOTAL_STARS, totalStars);
    PlayerPrefsX::SetInt(e, AppConstants::SCORES, totalScore);

    if (level == 3) PlayerPrefsX::SetBool(e, AppConstants::IS_LOCKED_CAR3, true);
    if (level == 5) PlayerPrefsX::SetBool(e, AppConstants::IS_LOCKED_CAR4, true);
    if (level == 7) PlayerPrefsX::SetBool(e, AppConstants::IS_LOCKED_CAR5, true);

    if (AdsManager* ads = AdsManager::Instance(e)) {
        ads->ShowInterstitialZorviAD();
        ads->ShowInterstitialFB();
        ads->ShowAdmobBanner();
        ads->ShowBannerZorviTOP();
        ads->LoadBannerFBBottom();
    }
}

void LevelComplete::onDisable() {
    if (AdsManager* ads = AdsManager::Instance(engine())) {
        ads->DestroyBannerAdmobMedium();
        ads->DestroyFbBanner();
    }
}

void LevelComplete::OnNextButton() {
    GameManager* gm = GameManager::Instance(engine());
    if (!gm) return;
    gm->playButtonSound();
    // The level number advances while the scene index stays the same, so the number must be raised
    // before the reload.
    gm->currentLevel += 1;
    gm->gameStatus = GAME_STATUS::GAME_PLAY;
    // Puts game time back to normal speed before the scene loads, whatever scale was in force.
    engine().time().timeScale = 1.0f;
    engine().loadScene(engine().sceneIndex());
}
