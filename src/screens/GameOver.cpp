/*
 * Requests interstitials and banners when the game-over screen is enabled and takes banners down
 * when it is disabled, doing neither if there is no AdsManager.
 */
#include "screens/GameOver.h"

#include "ads/AdsManager.h"
#include "platform/core/Engine.h"

TK_REGISTER(GameOver) {}

void GameOver::onEnable() {
    UIScreen::onEnable();
    if (AdsManager* ads = AdsManager::Instance(engine())) {
        ads->ShowInterstitialZorviAD();
        ads->ShowInterstitialFB();
        ads->ShowAdmobBanner();
        ads->ShowBannerZorviTOP();
        ads->LoadBannerFBBottom();
    }
}

void GameOver::onDisable() {
    if (AdsManager* ads = AdsManager::Instance(engine())) {
        ads->DestroyBannerAdmobMedium();
        ads->DestroyFbBanner();
    }
}
