#pragma once
#include "ads/AdServices.h"
#include "platform/core/Component.h"

#include <memory>
#include <vector>

// An Audience Network banner on a scene object of its own, with eight preset placements for
// scene content to call. The placement ids are settings (group "bannerADFB": placementA,
// placementB); the test form of placement A asks the service for test adverts.
class BannerADFB : public tk::Component {
    TK_COMPONENT(BannerADFB, tk::Component)
public:
    BannerADFB();

    // The creation step: Audience Network and its URL prefix, as the ad manager does.
    void awake() override;
    void onDestroy() override;

    void LoadBanner();
    void LoadBanner1();
    void LoadBanner2();
    void LoadBanner3();
    void LoadBanner4();
    void LoadBanner5();
    void LoadBannerMediumNormalAdID();
    void LoadBannerMedium();

    static constexpr const char* kTestPrefix = "IMG_16_9_APP_INSTALL#";

private:
    // Where a loaded banner goes: an edge, or x 0 and the screen height less an offset.
    struct Where {
        bool fromBottom = true;
        float offset = 0;
        fan::AdPosition edge = fan::AdPosition::CUSTOM;
    };
    void load(const std::string& placementId, fan::AdSize size, Where where);
    std::string placementA() const;
    std::string placementB() const;

    std::shared_ptr<fan::AdView> adView;
    fan::AdPosition currentAdViewPosition = fan::AdPosition::CUSTOM;
    ScreenOrientation currentScreenOrientation = ScreenOrientation::Unknown;
    std::vector<fan::AdSize> adSizeArray;
    int CurrentAdSize = 1;
};
