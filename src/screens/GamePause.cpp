#include "screens/GamePause.h"

#include "platform/core/Engine.h"
#if defined(TANKER_LINKS_ADS)
#include "ads/AdsManager.h"
#define TANKER_ADS 1
#endif

TK_REGISTER(GamePause) {}

// The pause asks for no video interstitial of its own: only the Audience Network one.
void GamePause::onEnable() {
    UIScreen::onEnable();
#ifdef TANKER_ADS
    if (AdsManager* ads = AdsManager::Instance(engine())) {
        ads->ShowInterstitialFB();
        ads->ShowAdmobBanner();
        ads->ShowBannerZorviTOP();
        ads->LoadBannerFBBottom();
    }
#endif
}

void GamePause::onDisable() {
#ifdef TANKER_ADS
    if (AdsManager* ads = AdsManager::Instance(engine())) {
        ads->DestroyBannerAdmobMedium();
        ads->DestroyFbBanner();
    }
#endif
}
