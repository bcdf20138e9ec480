#pragma once
#include "ads/AudienceNetwork.h"

class LocalAdServices;

// Audience Network on this platform: house adverts, loads that fill after a delay or fail with
// "No fill"; callbacks go out only while the object an ad was registered with is alive.
class LocalAudienceNetwork : public fan::AudienceNetwork {
public:
    explicit LocalAudienceNetwork(LocalAdServices& host) : host_(host) {}
    void Initialize() override;
    void SetUrlPrefix(const std::string& prefix) override;
    std::shared_ptr<fan::InterstitialAd> newInterstitialAd(const std::string& placementId) override;
    std::shared_ptr<fan::RewardedVideoAd> newRewardedVideoAd(const std::string& placementId) override;
    std::shared_ptr<fan::AdView> newAdView(const std::string& placementId, fan::AdSize size) override;
    double Convert(double pixels) const override;

    const std::string& urlPrefix() const { return urlPrefix_; }
    // The rewarded video made last, so a test can play the part of the service's server.
    std::shared_ptr<fan::RewardedVideoAd> lastRewardedVideo() const { return lastRewardedVideo_.lock(); }

private:
    LocalAdServices& host_;
    std::string urlPrefix_;
    std::weak_ptr<fan::RewardedVideoAd> lastRewardedVideo_;
};
