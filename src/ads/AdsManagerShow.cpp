// The ad manager's show requests: each public entry point is a row of the waterfall table,
// read by one function, under the rules that keep full-screen adverts polite.
#include "ads/AdsManager.h"

#include "platform/core/Engine.h"

#include <cstdlib>

namespace {

using N = AdNetwork;
using Then = Waterfall::Then;

// Both load flags are set here, so a request that the rules let through starts a new Audience
// Network interstitial and a new rewarded video, even when Zorvi then takes the request.
const Waterfall kZorviFirst{"ShowInterstitialZorviAD", AdFormat::Interstitial, true, true,
                            {N::Zorvi, N::AudienceNetwork, N::AdMob}, Then::ReloadAdmobAndSayNotReady};
const Waterfall kAudienceNetworkFirst{"ShowInterstitialFB", AdFormat::Interstitial, false, false,
                                      {N::AudienceNetwork, N::Zorvi, N::AdMob}, Then::ReloadAdmobAndSayNotReady};
const Waterfall kAdmobFirst{"ShowAdmobInst", AdFormat::Interstitial, true, false,
                            {N::AdMob, N::AudienceNetwork, N::Zorvi}, Then::ReloadAdmobUnlessAdmobShowed};
const Waterfall kOnlyAdmob{"ShowOnlyAdmobAd", AdFormat::Interstitial, false, false, {N::AdMob},
                           Then::ReloadAdmobAndSayNotReady};
const Waterfall kOnlyZorvi{"ShowOnlyZorviADInst", AdFormat::Interstitial, false, false, {N::Zorvi}, Then::Nothing};
const Waterfall kOnlyAudienceNetwork{"ShowOnlyFBInst", AdFormat::Interstitial, false, false, {N::AudienceNetwork},
                                     Then::Nothing};
const Waterfall kRewardedZorviFirst{"ShowRewVideoZorviAD", AdFormat::RewardedVideo, false, false,
                                    {N::Zorvi, N::AudienceNetwork, N::AdMob}, Then::LoadAdmobVideo};
const Waterfall kRewardedAdmob{"ShowRewardedAdmob", AdFormat::RewardedVideo, false, false, {N::AdMob},
                               Then::LoadAdmobVideo};
const Waterfall kRewardedAudienceNetwork{"ShowRewardedVideoFB", AdFormat::RewardedVideo, false, false,
                                         {N::AudienceNetwork}, Then::Nothing};

} // namespace

void AdsManager::ShowInterstitialZorviAD() { show(kZorviFirst); }
void AdsManager::ShowInterstitialFB() { show(kAudienceNetworkFirst); }
void AdsManager::ShowAdmobInst() { show(kAdmobFirst); }
void AdsManager::ShowOnlyAdmobAd() { show(kOnlyAdmob); }
void AdsManager::ShowOnlyZorviADInst() { show(kOnlyZorvi); }
void AdsManager::ShowOnlyFBInst() { show(kOnlyAudienceNetwork); }
void AdsManager::ShowRewVideoZorviAD() { show(kRewardedZorviFirst); }
void AdsManager::ShowRewardedAdmob() { show(kRewardedAdmob); }
void AdsManager::ShowRewardedVideoFB() { show(kRewardedAudienceNetwork); }

// Runs one table row in four steps: ask the rules, start the row's loads, offer the request to the
// networks in order, then do the row's follow-up. The entry points differ only in the row they
// pass.
void AdsManager::show(const Waterfall& w) {
    // The gap is read again for each request and must be set before refusal() judges by it.
    rules_.setGap(minInterstitialGap());
    // A refusal ends the request before any load or network call, so it changes no advert.
    if (auto refused = rules_.refusal(w.format, now())) {
        log(*refused);
        return;
    }
    if (w.newAudienceNetworkInterstitial) LoadInterstitial();
    if (w.newAudienceNetworkVideo) LoadRewardedVideo();

    bool asked = false, admobAsked = false;
    // The first network that accepts ends the walk, so at most one is asked per request.
    for (AdNetwork network : w.order) {
        if (askToShow(network, w.format)) {
            asked = true;
            admobAsked = network == AdNetwork::AdMob;
            break;
        }
    }
    switch (w.then) {
    case Then::Nothing: break;
    case Then::ReloadAdmobAndSayNotReady:
        if (!asked) {
            reloadAdmob();
            log("Ads not ready for default placement");
        }
        break;
    // This looks at AdMob alone: if AdMob had nothing and Audience Network took the request, asked
    // is true but admobAsked is false, and AdMob is still reloaded.
    case Then::ReloadAdmobUnlessAdmobShowed:
        if (!admobAsked) reloadAdmob();
        break;
    case Then::LoadAdmobVideo:
        if (!asked) RequestRewardBasedVideo();
        break;
    }
}

// Asks one network to show if it has something ready; whether it was asked.
bool AdsManager::askToShow(AdNetwork network, AdFormat format) {
    const bool video = format == AdFormat::RewardedVideo;
    switch (network) {
    case AdNetwork::Zorvi: {
        zorvi::Zorvi& z = services().zorvi;
        if (!video) {
            if (!z.IsReady()) return false;
            // Recorded before Show(), so a close reported during that call would find the advert
            // already entered in the rules.
            rules_.opened(network, format);
            z.Show();
            return true;
        }
        if (!z.IsReady(kZorviVideoPlacement)) return false;
        rules_.opened(network, format);
        // The result may arrive after the manager is gone; the reference then yields null and the
        // result is dropped.
        const tk::Ref<AdsManager> self(this);
        z.Show(kZorviVideoPlacement, {[self](zorvi::ShowResult r) { if (AdsManager* m = self.get()) m->HandleShowResult(r); }});
        return true;
    }
    case AdNetwork::AudienceNetwork: {
        // One flag for both formats: a loaded video lets the interstitial be asked, and back.
        if (!isLoaded) return false;
        // Here the opening is recorded after Show(), because only its return value tells whether
        // an advert came up. A missing ad object counts as not shown.
        const bool shown = video ? rewardedVideoAd && rewardedVideoAd->Show() : interstitialAd && interstitialAd->Show();
        // Cleared whatever Show() returned, so later requests pass over this network for as long
        // as the flag stays false.
        isLoaded = false;
        if (shown) rules_.opened(network, format);
        return true;
    }
    case AdNetwork::AdMob:
        if (!video) {
            if (!admobInterstitialLoaded()) return false;
            rules_.opened(network, format);
            interstitial->Show();
            return true;
        }
        if (!rewardBasedVideo || !rewardBasedVideo->IsLoaded()) return false;
        rules_.opened(network, format);
        rewardBasedVideo->Show();
        log("RewardedVideoCompletedGameOverFromAdsAdmobCalled");
        return true;
    }
    return false;
}

// The closing time comes from the same clock that show() hands to refusal(), so the two can be
// compared when the gap is measured.
void AdsManager::advertClosed(AdNetwork network, AdFormat format) { rules_.closed(network, format, now()); }

double AdsManager::now() const { return engine().time().unscaledTime; }

// ads.minInterstitialGap: seconds, from content/settings/ads.json or --set; 45 when absent.
double AdsManager::minInterstitialGap() {
    const auto it = engine().settings.find("ads.minInterstitialGap");
    if (it == engine().settings.end()) return FullScreenRules::kDefaultGap;
    // Stays negative unless a number is read, so a value of another type or unreadable text falls
    // through to the warning.
    double seconds = -1;
    if (it->is_number()) seconds = it->get<double>();
    else if (it->is_string()) {
        const std::string text = it->get<std::string>();
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        // The whole text must be a number: "30" gives 30, while "30s" stops at the "s" and is
        // rejected. Empty text needs its own test, because there the end pointer already stands on
        // the terminator.
        if (!text.empty() && end && *end == '\0') seconds = v;
    }
    // Zero is accepted. The comparisons also turn away the infinity and NaN that strtod can read
    // from text.
    if (seconds >= 0 && seconds < 1e9) return seconds;
    // show() comes through here on every request, so the flag limits the warning to one per
    // manager.
    if (!gapWarned_) {
        gapWarned_ = true;
        log("Setting ads.minInterstitialGap: expected seconds (a number of 0 or more), found " + it->dump() +
            "; using 45");
    }
    return FullScreenRules::kDefaultGap;
}
