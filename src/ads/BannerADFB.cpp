/*
 * Loads one Audience Network banner at a time for a scene object. Each public loader reduces to a
 * placement id, a size and a position, which load() passes to the shared banner loader. The
 * position is applied only when the view reports that it has loaded. All loaders share one view
 * slot, so a later call disposes the banner of an earlier one.
 */
#include "ads/BannerADFB.h"
#include "ads/AudienceNetworkBanner.h"

#include "platform/core/Engine.h"
#include "platform/core/Prefs.h"

TK_REGISTER(BannerADFB) {
    t.method("LoadBanner", &BannerADFB::LoadBanner);
    t.method("LoadBanner1", &BannerADFB::LoadBanner1);
    t.method("LoadBanner2", &BannerADFB::LoadBanner2);
    t.method("LoadBanner3", &BannerADFB::LoadBanner3);
    t.method("LoadBanner4", &BannerADFB::LoadBanner4);
    t.method("LoadBanner5", &BannerADFB::LoadBanner5);
    t.method("LoadBannerMediumNormalAdID", &BannerADFB::LoadBannerMediumNormalAdID);
    t.method("LoadBannerMedium", &BannerADFB::LoadBannerMedium);
}

BannerADFB::BannerADFB() : adSizeArray(fan::allAdSizes()) {}

void BannerADFB::awake() {
    fan::AudienceNetwork& audienceNetwork = adServices(engine()).audienceNetwork;
    audienceNetwork.Initialize();
    const tk::Prefs* prefs = engine().prefs();
    // Without a preferences store the prefix is set to an empty string.
    audienceNetwork.SetUrlPrefix(prefs ? prefs->getString("URL_PREFIX") : std::string());
}

void BannerADFB::onDestroy() {
    if (adView) adView->Dispose();
}

// The ids are looked up at each load, not kept in a field.
std::string BannerADFB::placementA() const { return adSetting(engine(), "bannerADFB", "placementA"); }
std::string BannerADFB::placementB() const { return adSetting(engine(), "bannerADFB", "placementB"); }

void BannerADFB::LoadBanner() { load(kTestPrefix + placementA(), fan::AdSize::BANNER_HEIGHT_50, {true, 0}); }
void BannerADFB::LoadBanner1() { load(kTestPrefix + placementA(), fan::AdSize::BANNER_HEIGHT_50, {true, 10}); }
void BannerADFB::LoadBanner2() { load(kTestPrefix + placementA(), fan::AdSize::BANNER_HEIGHT_50, {true, 20}); }
void BannerADFB::LoadBanner3() { load(kTestPrefix + placementA(), fan::AdSize::BANNER_HEIGHT_50, {true, 30}); }
void BannerADFB::LoadBanner4() { load(kTestPrefix + placementA(), fan::AdSize::BANNER_HEIGHT_50, {true, 50}); }
void BannerADFB::LoadBanner5() { load(kTestPrefix + placementA(), fan::AdSize::BANNER_HEIGHT_50, {true, 80}); }

void BannerADFB::LoadBannerMediumNormalAdID() {
    load(placementA(), fan::AdSize::RECTANGLE_HEIGHT_250, {false, 0, fan::AdPosition::BOTTOM});
}

void BannerADFB::LoadBannerMedium() {
    load(placementB(), fan::AdSize::RECTANGLE_HEIGHT_250, {false, 0, fan::AdPosition::CUSTOM});
}

// Captures the position by value, since the callback runs after this call's arguments may be gone.
void BannerADFB::load(const std::string& placementId, fan::AdSize size, Where where) {
    loadAudienceNetworkBanner(*this, adServices(engine()).audienceNetwork, adView, placementId, size,
                              [where](tk::Component& owner, fan::AdView& view) {
                                  // The cast holds because load() passes this component as the
                                  // owner.
                                  auto& b = static_cast<BannerADFB&>(owner);
                                  b.currentScreenOrientation = ::currentScreenOrientation(b.engine());
                                  if (where.fromBottom) {
                                      // The screen's height in the service's layout units, taken now that the banner is here.
                                      const double height =
                                          adServices(b.engine()).audienceNetwork.Convert(double(b.engine().screenHeight));
                                      // y counts down from the top, so the offset is taken from
                                      // the height: with a converted height of 640, LoadBanner4's
                                      // offset of 50 gives y 590.
                                      view.Show(0.0, height - double(where.offset));
                                  } else {
                                      view.Show(where.edge);
                                  }
                              });
}
