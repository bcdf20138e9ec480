#include "screens/GamePause.h"

#include "ads/AdsManager.h"
#include "platform/core/Engine.h"

TK_REGISTER(GamePause) {}

// The pause asks for no video interstitial of its own: only the Audience Network one.
void GamePause::onEnable() {
    UIScreen::onEnable();
    const bool interstitial = !withoutInterstitial_;
    withoutInterstitial_ = false;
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
