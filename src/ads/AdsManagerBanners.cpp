// The ad manager's four banner slots: AdMob top-right and bottom-left medium rectangle,
// the Audience Network banner at the bottom (or top), and the Zorvi banner top-left.
#include "ads/AdsManager.h"
#include "ads/AudienceNetworkBanner.h"

#include "platform/core/Engine.h"

admob::AdRequest AdsManager::AdRequestBuild() const { return admob::AdRequest::Builder().Build(); }

void AdsManager::ShowAdmobBanner() { RequestBannerAdmob(); }

void AdsManager::RequestBannerAdmob() {
    // A new request replaces the slot's banner: the old view goes, so no banner is left orphaned.
    if (adBanner) adBanner->Destroy();
    adBanner = services().admob.newBannerView(AdmobBannerID, admob::AdSize::Banner, admob::AdPosition::TopRight);
    adBanner->LoadAd(AdRequestBuild());
}

void AdsManager::ShowAdmobBannerMedium() { RequestBannerAdmobMediumRectangular(); }

void AdsManager::RequestBannerAdmobMediumRectangular() {
    if (adBannerMedium) adBannerMedium->Destroy();
    adBannerMedium = services().admob.newBannerView(AdmobBannerIDMedium, admob::AdSize::MediumRectangle,
                                                    admob::AdPosition::BottomLeft);
    adBannerMedium->LoadAd(AdRequestBuild());
}

void AdsManager::DestroyBannerAdmob() {
    if (adBanner) adBanner->Destroy();
}

void AdsManager::DestroyBannerAdmobMedium() {
    if (adBannerMedium) adBannerMedium->Destroy();
}

void AdsManager::LoadBannerFBTop() { loadFBBanner(true); }

void AdsManager::LoadBannerFBBottom() { loadFBBanner(false); }

void AdsManager::loadFBBanner(bool top) {
    loadAudienceNetworkBanner(*this, services().audienceNetwork, adView, FBBannerid, fan::AdSize::BANNER_HEIGHT_50,
                              [top](tk::Component& owner, fan::AdView& view) {
                                  auto& m = static_cast<AdsManager&>(owner);
                                  m.currentScreenOrientation = ::currentScreenOrientation(m.engine());
                                  if (top) view.Show(0.0, double(m.BannerSize));
                                  else view.Show(fan::AdPosition::BOTTOM);
                              });
}

void AdsManager::DestroyFbBanner() {
    if (adView) adView->Dispose();
}

void AdsManager::ShowBannerZorviTOP() {
    zorvi::Zorvi& z = services().zorvi;
    z.ShowBanner(ZorviBannerID);
    z.SetBannerPosition(zorvi::BannerPosition::TOP_LEFT);
}

void AdsManager::HideBannerZorvi() { services().zorvi.HideBanner(false); }
