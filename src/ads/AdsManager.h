#pragma once
#include "ads/AdEvent.h"
#include "ads/AdServices.h"
#include "ads/FullScreenRules.h"
#include "ads/Waterfall.h"
#include "platform/core/Singleton.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The one component through which the game talks to its three ad services. It brings the
// services up, keeps one ad object per network and format, picks the network that shows a
// full-screen advert when a screen asks for one, reloads what was shown, closed or failed, and
// keeps the four banner slots of the menus and result screens. Callers reach it through
// Instance(); nothing they call reports a result.
class AdsManager : public Singleton<AdsManager> {
    TK_COMPONENT(AdsManager, Singleton<AdsManager>)
public:
    AdsManager();

    // Account ids of the three services. Left empty in content, they come from the settings
    // (content/settings/ads.json, group "adIds", keyed by field name).
    std::string ZorviAdAppIdAndroid;
    std::string ZorviBannerID = "MyBannerID";
    std::string FbAdId;
    std::string FbRewardedID;
    std::string FBBannerid;
    std::string AndroidInstID;
    std::string AndroidRewardedID;
    std::string AndroidAppID;
    std::string AdmobBannerID;
    std::string AdmobBannerIDMedium;

    // Raised when a rewarded video was watched to its end (Zorvi Finished, the AdMob reward,
    // the Audience Network completion); never for a skipped or failed one.
    AdEvent<> OnUserEarnedRewardEvent;

    // Vertical position of the Audience Network top banner, in the service's layout units.
    int BannerSize = 0;

    // The creation step: Audience Network and its URL prefix. It takes the place of the
    // singleton's own step, so the manager is registered only when Instance() first finds it.
    void awake() override;
    // The first frame: Zorvi, AdMob, the reward-based video's handlers and the first loads.
    void Start();
    void start() override { Start(); }
    void onDestroy() override;

    void LoadFBAds();
    void LoadInterstitial();
    void LoadRewardedVideo();

    // Interstitials, each with its own order of networks. Under the rules of FullScreenRules:
    // nothing shows while another full-screen advert is up, and an interstitial only once
    // ads.minInterstitialGap seconds (default 45) have passed since the last one closed.
    void ShowInterstitialZorviAD();
    void ShowInterstitialFB();
    void ShowAdmobInst();
    // A rewarded video, Zorvi first.
    void ShowRewVideoZorviAD();

    // AdMob interstitial events.
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const admob::AdFailedToLoadEventArgs& args);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
    // AdMob reward-based video events.
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const admob::AdFailedToLoadEventArgs& args);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const admob::Reward& reward);
    void HandleRewardBasedVideoLeftApplication();

    // Banners.
    void ShowAdmobBanner();
    void RequestBannerAdmob();
    void ShowAdmobBannerMedium();
    void RequestBannerAdmobMediumRectangular();
    void DestroyBannerAdmob();
    void DestroyBannerAdmobMedium();
    void LoadBannerFBTop();
    void LoadBannerFBBottom();
    void DestroyFbBanner();
    void ShowBannerZorviTOP();
    void HideBannerZorvi();

    static void OutputMessage(const std::string& message) { outputMessage = message; }

    // For tests and diagnostics: the shared Audience Network flags.
    bool audienceNetworkLoaded() const { return isLoaded; }
    bool audienceNetworkClosed() const { return didClose; }
    // Seconds the next retry of a failed AdMob interstitial waits (0: no failure since the last fill).
    float interstitialRetryDelay() const { return retryDelay_; }
    // Whether a full-screen advert that this manager asked for is on screen now.
    bool advertOnScreen() const { return rules_.anyOnScreen(); }
    // Forgets the registered instance (tests start each case afresh).
    static void resetStatics() { m_instance.reset(); }

private:
    void ShowOnlyZorviADInst();
    void ShowOnlyFBInst();
    void ShowOnlyAdmobAd();
    void ShowRewardedAdmob();
    void ShowRewardedVideoFB();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    admob::AdRequest CreateAdRequest() const;
    void HandleShowResult(zorvi::ShowResult result);
    void RewardPlayer();
    admob::AdRequest AdRequestBuild() const;

    static constexpr const char* kZorviVideoPlacement = "rewardedVideo";
    void show(const Waterfall& waterfall);
    bool askToShow(AdNetwork network, AdFormat format);
    void advertClosed(AdNetwork network, AdFormat format);
    double now() const;
    double minInterstitialGap();
    void reloadAdmob();
    bool admobInterstitialLoaded() const;
    void loadFBBanner(bool top);
    void RetryInterstitial();
    void takeIdsFromSettings();
    AdServices services() const { return adServices(engine()); }

    std::shared_ptr<fan::AdView> adView;
    fan::AdPosition currentAdViewPosition = fan::AdPosition::CUSTOM;
    ScreenOrientation currentScreenOrientation = ScreenOrientation::Unknown;
    std::vector<fan::AdSize> adSizeArray;
    int currentAdSize = 0;
    std::shared_ptr<admob::BannerView> adBanner;
    std::shared_ptr<admob::BannerView> adBannerMedium;
    AdEvent<> OnAdLoadedEvent, OnAdFailedToLoadEvent, OnAdOpeningEvent, OnAdFailedToShowEvent;
    AdEvent<> OnAdClosedEvent, OnAdLeavingApplicationEvent;
    std::shared_ptr<admob::InterstitialAd> interstitial;
    std::shared_ptr<admob::RewardBasedVideoAd> rewardBasedVideo;
    float deltaTime = 0;
    static inline std::string outputMessage;
    std::string AppId;
    std::shared_ptr<fan::InterstitialAd> interstitialAd;
    std::shared_ptr<fan::RewardedVideoAd> rewardedVideoAd;
    bool isLoaded = false;
    bool didClose = false;

    FullScreenRules rules_;
    bool gapWarned_ = false;

    // Back-off of failed AdMob interstitial loads: 1 s, doubling, at most 60 s.
    float retryDelay_ = 0;
    // This manager's handlers on the plugin's shared reward-based video, dropped with the manager.
    std::vector<std::function<void()>> unsubscribeRewardBasedVideo_;
};
