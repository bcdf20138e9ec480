#include "screens/GameOver.h"

#include "platform/core/Engine.h"
#if defined(TANKER_LINKS_ADS)
#include "ads/AdsManager.h"
#define TANKER_ADS 1
#endif

TK_REGISTER(GameOver) {}

void GameOver::onEnable() {
    UIScreen::onEnable();
#ifdef TANKER_ADS
    if (AdsManager* ads = AdsManager::Instance(engine())) {
        ads->ShowInterstitialZorviAD();
        ads->ShowInterstitialFB();
        ads->ShowAdmobBanner();
        ads->ShowBannerZorviTOP();
        ads->LoadBannerFBBottom();
    }
#endif
}

void GameOver::onDisable() {
#ifdef TANKER_ADS
    if (AdsManager* ads = AdsManager::Instance(engine())) {
        ads->DestroyBannerAdmobMedium();
        ads->DestroyFbBanner();
    }
#endif
}
