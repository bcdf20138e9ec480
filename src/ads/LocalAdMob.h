#pragma once
#include "ads/AdMob.h"

class LocalAdServices;

// AdMob on this platform: house adverts, loads that fill after a delay or fail with "No fill".
class LocalAdMob : public admob::MobileAds {
public:
    explicit LocalAdMob(LocalAdServices& host) : host_(host) {}
    void Initialize(const std::string& appId) override;
    std::shared_ptr<admob::InterstitialAd> newInterstitialAd(const std::string& adUnitId) override;
    std::shared_ptr<admob::RewardBasedVideoAd> rewardBasedVideoInstance() override;
    std::shared_ptr<admob::BannerView> newBannerView(const std::string& adUnitId, admob::AdSize size,
                                                     admob::AdPosition position) override;

private:
    LocalAdServices& host_;
    std::shared_ptr<admob::RewardBasedVideoAd> rewardBasedVideo_;
};
