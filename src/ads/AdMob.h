#pragma once
// What the game asks of Google AdMob (the Google Mobile Ads plugin): initialisation,
// interstitials, the single reward-based video, banner views and the ad-request builder.
// The plugin raises its events on the main thread, inside the frame loop.
#include "ads/AdEvent.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace admob {

enum class Gender { Unknown, Male, Female };
enum class AdSize { Banner, MediumRectangle };
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct Date {
    int year = 1970, month = 1, day = 1;
    bool operator==(const Date&) const = default;
};

// The targeting that goes with a load.
struct AdRequest {
    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    Gender gender = Gender::Unknown;
    std::optional<Date> birthday;
    std::optional<bool> tagForChildDirectedTreatment;
    std::vector<std::pair<std::string, std::string>> extras;

    class Builder;
};

class AdRequest::Builder {
public:
    Builder& AddTestDevice(const std::string& id) { r_.testDevices.push_back(id); return *this; }
    Builder& AddKeyword(const std::string& word) { r_.keywords.push_back(word); return *this; }
    Builder& SetGender(Gender g) { r_.gender = g; return *this; }
    Builder& SetBirthday(Date d) { r_.birthday = d; return *this; }
    Builder& TagForChildDirectedTreatment(bool on) { r_.tagForChildDirectedTreatment = on; return *this; }
    Builder& AddExtra(const std::string& key, const std::string& value) { r_.extras.emplace_back(key, value); return *this; }
    AdRequest Build() const { return r_; }

private:
    AdRequest r_;
};

struct AdFailedToLoadEventArgs {
    std::string Message;
};

struct Reward {
    std::string Type;
    double Amount = 0;
};

// One full-screen advert; a new one is made for every load.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    AdEvent<> OnAdLoaded;
    AdEvent<const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;
    AdEvent<> OnAdLeavingApplication;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    // Releases the advert; a second call does nothing.
    virtual void Destroy() = 0;
};

// The plugin's one reward-based video object, loaded again and again.
class RewardBasedVideoAd {
public:
    virtual ~RewardBasedVideoAd() = default;
    AdEvent<> OnAdLoaded;
    AdEvent<const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdStarted;
    AdEvent<const Reward&> OnAdRewarded;
    AdEvent<> OnAdClosed;
    AdEvent<> OnAdCompleted;
    AdEvent<> OnAdLeavingApplication;

    virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

// A banner at a fixed size and screen position; it shows itself once loaded.
class BannerView {
public:
    virtual ~BannerView() = default;
    AdEvent<> OnAdLoaded;
    AdEvent<const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;
    AdEvent<> OnAdLeavingApplication;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Removes the banner; a second call does nothing.
    virtual void Destroy() = 0;
};

// The plugin itself: MobileAds.Initialize and the constructors of its ad objects.
class MobileAds {
public:
    virtual ~MobileAds() = default;
    virtual void Initialize(const std::string& appId) = 0;
    virtual std::shared_ptr<InterstitialAd> newInterstitialAd(const std::string& adUnitId) = 0;
    // RewardBasedVideoAd.Instance: the same object on every call.
    virtual std::shared_ptr<RewardBasedVideoAd> rewardBasedVideoInstance() = 0;
    virtual std::shared_ptr<BannerView> newBannerView(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
};

} // namespace admob
