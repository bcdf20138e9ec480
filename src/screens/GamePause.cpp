/*
 * Picks the hint for the game mode and brings the pause's adverts up and down; a flag set before
 * the screen opens drops the interstitial for that one opening.
 */
#include "screens/GamePause.h"

#include "ads/AdsManager.h"
#include "core/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"

TK_REGISTER(GamePause) {
    t.field("hint", &GamePause::hint);
    t.field("missionHint", &GamePause::missionHint);
    t.field("freeRideHint", &GamePause::freeRideHint);
}

// The pause asks for no video interstitial of its own: only the Audience Network one.
void GamePause::onEnable() {
    UIScreen::onEnable();
    const bool interstitial = !withoutInterstitial_;
    // Cleared as soon as it is read, so the next pause by the button asks for the interstitial
    // again.
    withoutInterstitial_ = false;
    if (tk::Text* t = hint.get()) {
        const GameManager* gm = GameManager::Instance(engine());
        // With no game manager the mission hint is used.
        t->text = gm && gm->GameMode == GAME_MODE::FREE_RIDE ? freeRideHint : missionHint;
    }
    if (AdsManager* ads = AdsManager::Instance(engine())) {
        if (interstitial) ads->ShowInterstitialFB();
        ads->ShowAdmobBanner();
        ads->ShowBannerZorviTOP();
        ads->LoadBannerFBBottom();
    }
}

void GamePause::onDisable() {
    if (AdsManager* ads = AdsManager::Instance(engine())) {
        ads->DestroyBannerAdmobMedium();
        ads->DestroyFbBanner();
    }
}
