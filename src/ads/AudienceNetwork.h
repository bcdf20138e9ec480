#pragma once
// What the game asks of Facebook Audience Network: initialisation, the URL-prefix setting,
// interstitials, rewarded videos, banner views and the pixel-to-layout conversion. An ad's
// callbacks are delivered through the scene object it was registered with, on the main thread;
// an ad whose object is gone calls nothing back.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tk { class Object; }

namespace fan {

enum class AdSize { BANNER_HEIGHT_50, BANNER_HEIGHT_90, RECTANGLE_HEIGHT_250 };
enum class AdPosition { CUSTOM = 0, TOP = 1, BOTTOM = 2 };

// Every value of the size enumeration, in order.
inline std::vector<AdSize> allAdSizes() {
    return {AdSize::BANNER_HEIGHT_50, AdSize::BANNER_HEIGHT_90, AdSize::RECTANGLE_HEIGHT_250};
}

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    std::function<void()> InterstitialAdDidLoad;
    std::function<void(const std::string& error)> InterstitialAdDidFailWithError;
    std::function<void()> InterstitialAdWillLogImpression;
    std::function<void()> InterstitialAdDidClick;
    std::function<void()> InterstitialAdDidClose;
    std::function<void()> InterstitialAdWillClose;
    // The advert's activity ended (closed or not).
    std::function<void()> interstitialAdActivityDestroyed;

    virtual const std::string& PlacementId() const = 0;
    virtual void Register(tk::Object& object) = 0;
    virtual void LoadAd() = 0;
    virtual bool IsValid() const = 0;
    // Shows the advert if it has loaded; returns whether it did.
    virtual bool Show() = 0;
    // Releases the advert; a second call does nothing.
    virtual void Dispose() = 0;
};

class RewardedVideoAd {
public:
    virtual ~RewardedVideoAd() = default;
    std::function<void()> RewardedVideoAdDidLoad;
    std::function<void(const std::string& error)> RewardedVideoAdDidFailWithError;
    std::function<void()> RewardedVideoAdWillLogImpression;
    std::function<void()> RewardedVideoAdDidClick;
    std::function<void()> RewardedVideoAdDidSucceed; // server-side reward validation
    std::function<void()> RewardedVideoAdDidFail;
    std::function<void()> RewardedVideoAdComplete;   // watched to the end
    std::function<void()> RewardedVideoAdWillClose;
    std::function<void()> RewardedVideoAdDidClose;
    std::function<void()> RewardedVideoAdActivityDestroyed;

    virtual const std::string& PlacementId() const = 0;
    virtual void Register(tk::Object& object) = 0;
    virtual void LoadAd() = 0;
    virtual bool IsValid() const = 0;
    virtual bool Show() = 0;
    virtual void Dispose() = 0;
};

class AdView {
public:
    virtual ~AdView() = default;
    std::function<void()> AdViewDidLoad;
    std::function<void(const std::string& error)> AdViewDidFailWithError;
    std::function<void()> AdViewWillLogImpression;
    std::function<void()> AdViewDidClick;

    virtual const std::string& PlacementId() const = 0;
    virtual void Register(tk::Object& object) = 0;
    virtual void LoadAd() = 0;
    virtual bool IsValid() const = 0;
    // Shows a loaded banner at an edge, or at x, y in layout units (y down from the top).
    virtual bool Show(AdPosition position) = 0;
    virtual bool Show(double x, double y) = 0;
    virtual void Dispose() = 0;
};

// The SDK: AudienceNetworkAds.Initialize, AdSettings.SetUrlPrefix, AdUtility.Convert and the
// constructors of its ad objects.
class AudienceNetwork {
public:
    virtual ~AudienceNetwork() = default;
    virtual void Initialize() = 0;
    virtual void SetUrlPrefix(const std::string& prefix) = 0;
    virtual std::shared_ptr<InterstitialAd> newInterstitialAd(const std::string& placementId) = 0;
    // A rewarded video without reward data (so no server-side validation).
    virtual std::shared_ptr<RewardedVideoAd> newRewardedVideoAd(const std::string& placementId) = 0;
    virtual std::shared_ptr<AdView> newAdView(const std::string& placementId, AdSize size) = 0;
    // Screen pixels to the SDK's layout units.
    virtual double Convert(double pixels) const = 0;
};

} // namespace fan
