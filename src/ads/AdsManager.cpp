/*
 * Loads adverts from three ad services and turns their callbacks into on-screen bookkeeping, log
 * lines and one reward event. Ids left empty by scene content are filled from the settings in
 * awake, and Start hands them to the services, subscribes the handlers and makes the first
 * requests. The interstitial loaders and LoadRewardedVideo ask rules_ first, so an advert on
 * screen is not replaced, and advertClosed reports its end. The AdMob interstitial renews itself
 * after a close and retries failures with a growing delay. Completed rewarded videos from the
 * different services meet in OnUserEarnedRewardEvent.
 */
#include "ads/AdsManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Prefs.h"

#include <algorithm>

namespace {
// Bounds of the wait before a failed AdMob interstitial is requested again. Successive failures
// wait 1, 2, 4, 8, 16 and 32, then 60, since the doubled 64 is capped.
constexpr float kFirstRetry = 1.0f;
constexpr float kLongestRetry = 60.0f;
} // namespace

// The strings are the names by which scene content reaches these members, so renaming a C++ member
// must leave its string alone or the content changed with it. The method table takes only
// functions without arguments or result, which is why handlers with event arguments have no place
// in it.
TK_REGISTER(AdsManager) {
    t.field("ZorviAdAppIdAndroid", &AdsManager::ZorviAdAppIdAndroid);
    t.field("ZorviBannerID", &AdsManager::ZorviBannerID);
    t.field("FbAdId", &AdsManager::FbAdId);
    t.field("FbRewardedID", &AdsManager::FbRewardedID);
    t.field("FBBannerid", &AdsManager::FBBannerid);
    t.field("AndroidInstID", &AdsManager::AndroidInstID);
    t.field("AndroidRewardedID", &AdsManager::AndroidRewardedID);
    t.field("AndroidAppID", &AdsManager::AndroidAppID);
    t.field("AdmobBannerID", &AdsManager::AdmobBannerID);
    t.field("AdmobBannerIDMedium", &AdsManager::AdmobBannerIDMedium);
    t.field("BannerSize", &AdsManager::BannerSize);
    // Public operations that scene content may bind to a control.
    for (auto [name, fn] : std::initializer_list<std::pair<const char*, void (AdsManager::*)()>>{
             {"Start", &AdsManager::Start},
             {"LoadFBAds", &AdsManager::LoadFBAds},
             {"LoadInterstitial", &AdsManager::LoadInterstitial},
             {"LoadRewardedVideo", &AdsManager::LoadRewardedVideo},
             {"ShowInterstitialZorviAD", &AdsManager::ShowInterstitialZorviAD},
             {"ShowInterstitialFB", &AdsManager::ShowInterstitialFB},
             {"ShowAdmobInst", &AdsManager::ShowAdmobInst},
             {"ShowRewVideoZorviAD", &AdsManager::ShowRewVideoZorviAD},
             {"ShowAdmobBanner", &AdsManager::ShowAdmobBanner},
             {"RequestBannerAdmob", &AdsManager::RequestBannerAdmob},
             {"ShowAdmobBannerMedium", &AdsManager::ShowAdmobBannerMedium},
             {"RequestBannerAdmobMediumRectangular", &AdsManager::RequestBannerAdmobMediumRectangular},
             {"DestroyBannerAdmob", &AdsManager::DestroyBannerAdmob},
             {"DestroyBannerAdmobMedium", &AdsManager::DestroyBannerAdmobMedium},
             {"LoadBannerFBTop", &AdsManager::LoadBannerFBTop},
             {"LoadBannerFBBottom", &AdsManager::LoadBannerFBBottom},
             {"DestroyFbBanner", &AdsManager::DestroyFbBanner},
             {"ShowBannerZorviTOP", &AdsManager::ShowBannerZorviTOP},
             {"HideBannerZorvi", &AdsManager::HideBannerZorvi},
             // The delayed retry of a failed AdMob interstitial.
             {"RetryInterstitial", &AdsManager::RetryInterstitial},
         })
        t.method(name, fn);
}

AdsManager::AdsManager() : adSizeArray(fan::allAdSizes()) {}

// Walks pairs of a settings key and a pointer to the matching string member, so one loop serves
// all the ids. An absent setting reads as an empty string and leaves the member as it was. For
// example, an empty AndroidInstID takes the value of adIds.AndroidInstID, while one set by the
// scene stays.
void AdsManager::takeIdsFromSettings() {
    for (auto [key, field] : std::initializer_list<std::pair<const char*, std::string AdsManager::*>>{
             {"ZorviAdAppIdAndroid", &AdsManager::ZorviAdAppIdAndroid},
             {"ZorviBannerID", &AdsManager::ZorviBannerID},
             {"FbAdId", &AdsManager::FbAdId},
             {"FbRewardedID", &AdsManager::FbRewardedID},
             {"FBBannerid", &AdsManager::FBBannerid},
             {"AndroidInstID", &AdsManager::AndroidInstID},
             {"AndroidRewardedID", &AdsManager::AndroidRewardedID},
             {"AndroidAppID", &AdsManager::AndroidAppID},
             {"AdmobBannerID", &AdsManager::AdmobBannerID},
             {"AdmobBannerIDMedium", &AdsManager::AdmobBannerIDMedium},
         }) {
        std::string& value = this->*field;
        const std::string fromSettings = adSetting(engine(), "adIds", key);
        // Content that set an id keeps it; "MyBannerID" is only the class default.
        if (!fromSettings.empty() && (value.empty() || (field == &AdsManager::ZorviBannerID && value == "MyBannerID")))
            value = fromSettings;
    }
}

// ---------------------------------------------------------------- start-up

void AdsManager::awake() {
    // Must come before Start, which passes these ids to the services and to the first requests.
    takeIdsFromSettings();
    fan::AudienceNetwork& audienceNetwork = services().audienceNetwork;
    audienceNetwork.Initialize();
    // Without a preference store the URL prefix is set to the empty string.
    const tk::Prefs* prefs = engine().prefs();
    audienceNetwork.SetUrlPrefix(prefs ? prefs->getString("URL_PREFIX") : std::string());
}

// Start is also registered for scene content, so it can run more than once: the services are
// initialised and adverts requested again each time, but the reward-based video is subscribed to
// only once.
void AdsManager::Start() {
    AdServices s = services();
    s.zorvi.Initialize(ZorviAdAppIdAndroid, false);
    s.admob.Initialize(AndroidAppID);
    // Zorvi tells its listener when any of its videos leaves the screen; the service is one for
    // the run, so the listener speaks to the registered manager (the one callers reach), if any.
    const tk::Ref<AdsManager> me(this);
    s.zorvi.OnAdFinished = [me](const std::string& placementId, zorvi::ShowResult) {
        // The placement id alone decides the format: kZorviVideoPlacement counts as a rewarded
        // video and any other id as an interstitial. If neither manager exists any more, the event
        // is dropped.
        if (AdsManager* m = m_instance ? m_instance.get() : me.get())
            m->advertClosed(AdNetwork::Zorvi,
                            placementId == kZorviVideoPlacement ? AdFormat::RewardedVideo : AdFormat::Interstitial);
    };

    // The plugin hands out the same video object on every call, so subscribing again would run
    // each handler twice per event. A non-null rewardBasedVideo marks the subscriptions as made.
    if (!rewardBasedVideo) {
        rewardBasedVideo = s.admob.rewardBasedVideoInstance();
        const tk::Ref<AdsManager> self(this);
        // Wraps a member function as a callback that looks the manager up when the event fires and
        // does nothing if it has gone.
        auto call = [self](void (AdsManager::*fn)()) {
            return [self, fn] { if (AdsManager* m = self.get()) (m->*fn)(); };
        };
        admob::RewardBasedVideoAd& v = *rewardBasedVideo;
        // Stores an undo action for each subscription, to be run in onDestroy. The action holds
        // the event by reference, which stays valid because rewardBasedVideo shares ownership of
        // the object the event belongs to.
        auto keep = [this](auto& event, auto token) {
            unsubscribeRewardBasedVideo_.push_back([&event, token] { event.unsubscribe(token); });
        };
        keep(v.OnAdLoaded, v.OnAdLoaded.subscribe(call(&AdsManager::HandleRewardBasedVideoLoaded)));
        keep(v.OnAdFailedToLoad, v.OnAdFailedToLoad.subscribe([self](const admob::AdFailedToLoadEventArgs& a) {
            if (AdsManager* m = self.get()) m->HandleRewardBasedVideoFailedToLoad(a);
        }));
        keep(v.OnAdOpening, v.OnAdOpening.subscribe(call(&AdsManager::HandleRewardBasedVideoOpened)));
        keep(v.OnAdStarted, v.OnAdStarted.subscribe(call(&AdsManager::HandleRewardBasedVideoStarted)));
        keep(v.OnAdRewarded, v.OnAdRewarded.subscribe([self](const admob::Reward& r) {
            if (AdsManager* m = self.get()) m->HandleRewardBasedVideoRewarded(r);
        }));
        keep(v.OnAdLeavingApplication,
             v.OnAdLeavingApplication.subscribe(call(&AdsManager::HandleRewardBasedVideoLeftApplication)));
        // Not a handler of the game's: only the bookkeeping of what is on screen.
        keep(v.OnAdClosed, v.OnAdClosed.subscribe([self] {
            if (AdsManager* m = self.get()) m->advertClosed(AdNetwork::AdMob, AdFormat::RewardedVideo);
        }));
    }

    // These follow the subscription block because RequestRewardBasedVideo does nothing while
    // rewardBasedVideo is null. The first two calls go to AdMob, the last two to Audience Network.
    RequestInterstitial();
    RequestRewardBasedVideo();
    LoadInterstitial();
    LoadRewardedVideo();
}

void AdsManager::onDestroy() {
    // The reward-based video is the plugin's and outlives us (rewardBasedVideo keeps it alive).
    for (auto& unsubscribe : unsubscribeRewardBasedVideo_) unsubscribe();
    // The actions refer to events inside the video, so they are dropped once run.
    unsubscribeRewardBasedVideo_.clear();
    if (adBanner) adBanner->Destroy();
    if (interstitialAd) interstitialAd->Dispose();
    if (rewardedVideoAd) rewardedVideoAd->Dispose();
    if (adView) adView->Dispose();
}

// ---------------------------------------------------------------- AdMob requests

admob::AdRequest AdsManager::CreateAdRequest() const {
    // Both AdMob formats load with this one fixed targeting. Passing false for child-directed
    // treatment stores an explicit false in the optional, which differs from leaving the tag
    // unset.
    return admob::AdRequest::Builder()
        .AddTestDevice("SIMULATOR")
        .AddTestDevice("0123456789ABCDEF0123456789ABCDEF")
        .AddKeyword("game")
        .SetGender(admob::Gender::Male)
        .SetBirthday({1985, 1, 1})
        .TagForChildDirectedTreatment(false)
        .AddExtra("color_bg", "9B30FF")
        .Build();
}

// Replaces the AdMob interstitial with a new object and loads it. The new object has events of its
// own, so nothing has to be unsubscribed from the old one.
void AdsManager::RequestInterstitial() {
    // Any request supersedes a retry still waiting, so failures never run two chains at once.
    cancelInvoke("RetryInterstitial");
    // Destroying the interstitial on screen would take it away in the frame it opened; its
    // close asks for the next one.
    if (rules_.onScreen(AdNetwork::AdMob, AdFormat::Interstitial)) return;
    if (interstitial) interstitial->Destroy();
    interstitial = services().admob.newInterstitialAd(AndroidInstID);

    const tk::Ref<AdsManager> self(this);
    auto call = [self](void (AdsManager::*fn)()) {
        return [self, fn] { if (AdsManager* m = self.get()) (m->*fn)(); };
    };
    interstitial->OnAdLoaded += call(&AdsManager::HandleInterstitialLoaded);
    interstitial->OnAdFailedToLoad += [self](const admob::AdFailedToLoadEventArgs& a) {
        if (AdsManager* m = self.get()) m->HandleInterstitialFailedToLoad(a);
    };
    interstitial->OnAdOpening += call(&AdsManager::HandleInterstitialOpened);
    interstitial->OnAdClosed += [self] {
        if (AdsManager* m = self.get()) {
            // Reported before the handler runs: HandleInterstitialClosed calls
            // RequestInterstitial, which returns early for as long as rules_ has this interstitial
            // on screen.
            m->advertClosed(AdNetwork::AdMob, AdFormat::Interstitial);
            m->HandleInterstitialClosed();
        }
    };
    interstitial->OnAdLeavingApplication += call(&AdsManager::HandleInterstitialLeftApplication);
    // Loading comes last so that the handlers are in place before any result can arrive.
    interstitial->LoadAd(CreateAdRequest());
}

void AdsManager::RetryInterstitial() { RequestInterstitial(); }

// Reloads the one video object in place, so the handlers subscribed in Start remain attached.
void AdsManager::RequestRewardBasedVideo() {
    // Before the first frame there is no reward-based video yet: the network is skipped.
    if (rewardBasedVideo) rewardBasedVideo->LoadAd(CreateAdRequest(), AndroidRewardedID);
}

bool AdsManager::admobInterstitialLoaded() const { return interstitial && interstitial->IsLoaded(); }

// An interstitial on screen is left alone by the first call; the video request has no such check.
void AdsManager::reloadAdmob() {
    RequestInterstitial();
    RequestRewardBasedVideo();
}

// ---------------------------------------------------------------- Audience Network

void AdsManager::LoadFBAds() {
    LoadInterstitial();
    LoadRewardedVideo();
}

void AdsManager::LoadInterstitial() {
    // The one on screen stays ours until it closes: dropped, it could never say so.
    if (rules_.onScreen(AdNetwork::AudienceNetwork, AdFormat::Interstitial)) return;
    interstitialAd = services().audienceNetwork.newInterstitialAd(FbAdId);
    interstitialAd->Register(gameObject());
    const tk::Ref<AdsManager> self(this);
    interstitialAd->InterstitialAdDidLoad = [self] {
        // Clearing didClose arms the check in the activity-destroyed callback for the advert just
        // loaded.
        if (AdsManager* m = self.get()) { m->isLoaded = true; m->didClose = false; }
    };
    // A failed load changes no state here and schedules no retry; the growing delay belongs to the
    // AdMob interstitial.
    interstitialAd->InterstitialAdDidFailWithError = [](const std::string&) {};
    interstitialAd->InterstitialAdWillLogImpression = [] {};
    interstitialAd->InterstitialAdDidClick = [] {};
    interstitialAd->InterstitialAdDidClose = [self] {
        AdsManager* m = self.get();
        if (!m) return;
        // Set first so that an activity-destroyed callback arriving afterwards does not log an
        // unclosed advert. The close is also reported before ShowOnlyAdmobAd is called, so the
        // bookkeeping has heard of it by then.
        m->didClose = true;
        m->advertClosed(AdNetwork::AudienceNetwork, AdFormat::Interstitial);
        if (m->interstitialAd) m->interstitialAd->Dispose();
        m->ShowOnlyAdmobAd();
    };
    interstitialAd->interstitialAdActivityDestroyed = [self] {
        AdsManager* m = self.get();
        // Runs whether or not the close callback came first, so advertClosed has to bear two
        // reports for one advert. didClose only decides whether the lines below are logged.
        if (m) m->advertClosed(AdNetwork::AudienceNetwork, AdFormat::Interstitial);
        if (m && !m->didClose) {
            m->log("Interstitial activity destroyed without being closed first.");
            m->log("Game should resume.");
        }
    };
    interstitialAd->LoadAd();
}

void AdsManager::LoadRewardedVideo() {
    if (rules_.onScreen(AdNetwork::AudienceNetwork, AdFormat::RewardedVideo)) return;
    rewardedVideoAd = services().audienceNetwork.newRewardedVideoAd(FbRewardedID);
    rewardedVideoAd->Register(gameObject());
    const tk::Ref<AdsManager> self(this);
    // The callback keeps the pointer and not a copy of the text, so pass only string literals.
    auto say = [self](const char* text) {
        return [self, text] { if (AdsManager* m = self.get()) m->log(text); };
    };
    rewardedVideoAd->RewardedVideoAdDidLoad = [self] {
        if (AdsManager* m = self.get()) {
            m->log("RewardedVideo ad loaded.");
            m->isLoaded = true;
            m->didClose = false;
        }
    };
    rewardedVideoAd->RewardedVideoAdDidFailWithError = [self](const std::string& error) {
        if (AdsManager* m = self.get()) m->log("RewardedVideo ad failed to load with error: " + error);
    };
    rewardedVideoAd->RewardedVideoAdWillLogImpression = say("RewardedVideo ad logged impression.");
    rewardedVideoAd->RewardedVideoAdDidClick = say("RewardedVideo ad clicked.");
    rewardedVideoAd->RewardedVideoAdDidSucceed = say("Rewarded video ad validated by server");
    rewardedVideoAd->RewardedVideoAdDidFail = say("Rewarded video ad not validated, or no response from server");
    // Closing earns nothing by itself: the reward comes from RewardedVideoAdComplete, whichever of
    // the two arrives first.
    rewardedVideoAd->RewardedVideoAdDidClose = [self] {
        AdsManager* m = self.get();
        if (!m) return;
        m->log("Rewarded video ad did close.");
        m->didClose = true;
        m->advertClosed(AdNetwork::AudienceNetwork, AdFormat::RewardedVideo);
        if (m->rewardedVideoAd) m->rewardedVideoAd->Dispose();
    };
    rewardedVideoAd->RewardedVideoAdActivityDestroyed = [self] {
        AdsManager* m = self.get();
        if (m) m->advertClosed(AdNetwork::AudienceNetwork, AdFormat::RewardedVideo);
        if (m && !m->didClose) {
            m->log("Rewarded video activity destroyed without being closed first.");
            m->log("Game should resume. User should not get a reward.");
        }
    };
    // Watched to the end: the only Audience Network moment that earns the reward.
    rewardedVideoAd->RewardedVideoAdComplete = [self] {
        if (AdsManager* m = self.get()) m->OnUserEarnedRewardEvent.raise();
    };
    rewardedVideoAd->LoadAd();
}

// ---------------------------------------------------------------- rewarded videos

void AdsManager::HandleShowResult(zorvi::ShowResult result) {
    // Any result other than Finished raises no event, so a video cut short gives no reward.
    if (result == zorvi::ShowResult::Finished) OnUserEarnedRewardEvent.raise();
}

void AdsManager::RewardPlayer() {}

// ---------------------------------------------------------------- AdMob events

void AdsManager::HandleInterstitialLoaded() {
    // Ends the run of failures, so the next one waits kFirstRetry again instead of continuing from
    // the last delay.
    retryDelay_ = 0;
    log("HandleInterstitialLoaded event received");
}

void AdsManager::HandleInterstitialFailedToLoad(const admob::AdFailedToLoadEventArgs& args) {
    // Not at once: with no fill a new request would fail again within a frame or two.
    retryDelay_ = retryDelay_ <= 0 ? kFirstRetry : std::min(kLongestRetry, retryDelay_ * 2);
    // Leaves at most one retry pending. invoke and cancelInvoke find it by this string, which must
    // match the name registered above.
    cancelInvoke("RetryInterstitial");
    invoke("RetryInterstitial", retryDelay_);
    log("HandleInterstitialFailedToLoad event received with message: " + args.Message);
}

void AdsManager::HandleInterstitialOpened() { log("HandleInterstitialOpened event received"); }

void AdsManager::HandleInterstitialClosed() {
    RequestInterstitial();
    log("HandleInterstitialClosed event received");
}

void AdsManager::HandleInterstitialLeftApplication() {
    // If the interstitial is still on screen when the player leaves, this only cancels a waiting
    // retry, and the replacement is requested when it closes.
    RequestInterstitial();
    log("HandleInterstitialLeftApplication event received");
}

void AdsManager::HandleRewardBasedVideoLoaded() { log("HandleRewardBasedVideoLoaded event received"); }

// Only logged: no timer is started, so the next attempt comes from a later call of
// RequestRewardBasedVideo.
void AdsManager::HandleRewardBasedVideoFailedToLoad(const admob::AdFailedToLoadEventArgs& args) {
    log("HandleRewardBasedVideoFailedToLoad event received with message: " + args.Message);
}

void AdsManager::HandleRewardBasedVideoOpened() {
    log("HandleRewardBasedVideoOpened event received");
    // The next video is requested while this one opens, because the close subscription made in
    // Start does bookkeeping only.
    RequestRewardBasedVideo();
}

void AdsManager::HandleRewardBasedVideoStarted() {
    log("HandleRewardBasedVideoStarted event received");
    RequestRewardBasedVideo();
}

// The type and amount of the reward are ignored: the event carries no arguments, so each reward
// counts the same to its listeners.
void AdsManager::HandleRewardBasedVideoRewarded(const admob::Reward&) { OnUserEarnedRewardEvent.raise(); }

void AdsManager::HandleRewardBasedVideoLeftApplication() {
    RequestRewardBasedVideo();
    log("HandleRewardBasedVideoLeftApplication event received");
}
