#pragma once
#include "ads/AdMob.h"
#include "platform/core/Component.h"

#include <memory>
#include <string>

// An AdMob banner at the bottom of the screen, on a scene object of its own, for scene content
// to request and remove. Its app and banner ids are settings (group "admobBanner": appId, bannerId).
class AdmobBanner : public tk::Component {
    TK_COMPONENT(AdmobBanner, tk::Component)
public:
    void start() override;
    void onDestroy() override;

    void RequestBannerAdmob();
    void DestroyBannerAd();

private:
    admob::AdRequest AdRequestBuild() const { return admob::AdRequest::Builder().Build(); }

    std::shared_ptr<admob::BannerView> adBanner;
    std::string idApp;
    std::string idBanner;
};
