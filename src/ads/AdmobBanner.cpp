/*
 * Keeps one bottom banner at a time: start reads the ids and initialises AdMob, a request replaces
 * the banner held, and destroying the component takes it down.
 */
#include "ads/AdmobBanner.h"

#include "ads/AdServices.h"
#include "platform/core/Engine.h"

TK_REGISTER(AdmobBanner) {
    t.method("RequestBannerAdmob", &AdmobBanner::RequestBannerAdmob);
    t.method("DestroyBannerAd", &AdmobBanner::DestroyBannerAd);
}

void AdmobBanner::start() {
    idApp = adSetting(engine(), "admobBanner", "appId");
    idBanner = adSetting(engine(), "admobBanner", "bannerId");
    adServices(engine()).admob.Initialize(idApp);
}

void AdmobBanner::onDestroy() { DestroyBannerAd(); }

void AdmobBanner::RequestBannerAdmob() {
    // One banner per component: a new request takes the old one down first.
    if (adBanner) adBanner->Destroy();
    adBanner = adServices(engine()).admob.newBannerView(idBanner, admob::AdSize::Banner, admob::AdPosition::Bottom);
    adBanner->LoadAd(AdRequestBuild());
}

void AdmobBanner::DestroyBannerAd() {
    // The pointer stays set afterwards; destroying the same banner again does nothing.
    if (adBanner) adBanner->Destroy();
}
