// The ad manager's four banner slots: AdMob top-right and bottom-left medium rectangle,
// the Audience Network banner at the bottom (or top), and the Zorvi banner top-left.
#include "ads/AdsManager.h"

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
    if (adView) adView->Dispose();
    adView = services().audienceNetwork.newAdView(FBBannerid, fan::AdSize::BANNER_HEIGHT_50);
    adView->Register(gameObject());

    const tk::Ref<AdsManager> self(this);
    // The view that loaded: the callbacks belong to it, whatever adView holds by then.
    const std::weak_ptr<fan::AdView> view = adView;
    adView->AdViewDidLoad = [self, view, top] {
        AdsManager* m = self.get();
        std::shared_ptr<fan::AdView> v = view.lock();
        if (!m || !v) return;
        m->currentScreenOrientation = ::currentScreenOrientation(m->engine());
        if (top) v->Show(0.0, double(m->BannerSize));
        else v->Show(fan::AdPosition::BOTTOM);
        m->log("Banner loaded");
    };
    adView->AdViewDidFailWithError = [self](const std::string& error) {
        if (AdsManager* m = self.get()) m->log("Banner failed to load with error: " + error);
    };
    adView->AdViewWillLogImpression = [self] {
        if (AdsManager* m = self.get()) m->log("Banner logged impression.");
    };
    adView->AdViewDidClick = [self] {
        if (AdsManager* m = self.get()) m->log("Banner clicked.");
    };
    adView->LoadAd();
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
