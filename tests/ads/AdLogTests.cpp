// Every line the ad manager writes to the log, written exactly, at the moment it belongs to.
#include "AdsWorld.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// A wrong count is recorded but does not stop the test, so at(0) guards the empty case: it throws
// instead of reading past the end. The reference stays good after the local list is gone because
// the list holds only pointers.
HouseAdvert& onlyAdvert(AdsWorld& w) {
    auto shown = w.adverts();
    EXPECT_EQ(shown.size(), 1u);
    return *shown.at(0);
}

// One play-through and what the log must hold afterwards. Each line in `logged` has to be there
// and each line in `notLogged` must be absent; other lines may appear freely, and neither order
// nor repetition is checked.
struct Scenario {
    const char* name;
    std::function<void(AdsWorld&)> play;
    std::vector<std::string> logged;
    std::vector<std::string> notLogged;
};

// The flags of ready() stand for Zorvi, Audience Network and AdMob, in that order. ready(false,
// false, true) therefore leaves AdMob as the only network with a full-screen advert, which decides
// whose lines a scenario can expect.
const std::vector<Scenario> kScenarios = {
    {"everything fills",
     [](AdsWorld& w) { w.ready(true, true, true); },
     {"HandleInterstitialLoaded event received", "HandleRewardBasedVideoLoaded event received", "RewardedVideo ad loaded."},
     {}},
    {"nothing fills",
     [](AdsWorld& w) {
         // Set before ready(), because ready() creates the manager and runs the second in which
         // the first loads go out and come back. Its three true flags only lift the blocks on
         // single ids, so this setting still makes the loads fail.
         w.e().settings["ads"] = "nofill";
         w.ready(true, true, true);
         w.manager().ShowInterstitialFB();
     },
     {"HandleInterstitialFailedToLoad event received with message: No fill",
      "HandleRewardBasedVideoFailedToLoad event received with message: No fill",
      "RewardedVideo ad failed to load with error: No fill", "Ads not ready for default placement"},
     {"HandleInterstitialLoaded event received"}},
    {"an AdMob interstitial opens and is closed",
     [](AdsWorld& w) {
         w.ready(false, false, true);
         w.manager().ShowInterstitialFB();
         // The close button ignores presses until its delay has passed. The service caps that
         // delay at 5 seconds, so this wait is long enough for the press to count.
         w.seconds(5);
         onlyAdvert(w).OnCloseButton();
     },
     {"HandleInterstitialOpened event received", "HandleInterstitialClosed event received"},
     {}},
    {"the player follows an AdMob interstitial out of the game",
     [](AdsWorld& w) {
         w.ready(false, false, true);
         w.manager().ShowInterstitialFB();
         // Unlike the close button, the action button needs no waiting time first.
         onlyAdvert(w).OnActionButton();
     },
     {"HandleInterstitialLeftApplication event received"},
     {}},
    {"the AdMob video plays and the player follows it out",
     [](AdsWorld& w) {
         w.ready(false, false, true);
         // The reward video has one entry point for all networks. With Zorvi and Audience Network
         // unable to fill, the request ends up at AdMob.
         w.manager().ShowRewVideoZorviAD();
         w.frames(2);
         onlyAdvert(w).OnActionButton();
     },
     {"RewardedVideoCompletedGameOverFromAdsAdmobCalled", "HandleRewardBasedVideoOpened event received",
      "HandleRewardBasedVideoStarted event received", "HandleRewardBasedVideoLeftApplication event received"},
     {}},
    {"the Audience Network video plays, is clicked and skipped",
     [](AdsWorld& w) {
         w.ready(false, true, false);
         w.manager().ShowRewVideoZorviAD();
         w.frames(2);
         onlyAdvert(w).OnActionButton();
         // Fetching the advert again also checks that the click left it open. Skipping counts as a
         // close, which is why the "destroyed without being closed" line must not appear.
         onlyAdvert(w).OnSkipButton();
     },
     {"RewardedVideo ad logged impression.", "RewardedVideo ad clicked.", "Rewarded video ad did close."},
     {"Rewarded video activity destroyed without being closed first."}},
    {"the Audience Network server answers on the reward",
     [](AdsWorld& w) {
         w.ready(false, true, false);
         auto video = w.services().audienceNetwork().lastRewardedVideo();
         // Inside a lambda this assertion leaves only the lambda; the test then goes on and
         // reports the two log lines as missing too.
         ASSERT_TRUE(video);
         // The server's answers are raised by hand on the loaded video, without showing it. Both
         // outcomes go through the same object, so one scenario covers both lines.
         video->RewardedVideoAdDidSucceed();
         video->RewardedVideoAdDidFail();
     },
     {"Rewarded video ad validated by server", "Rewarded video ad not validated, or no response from server"},
     {}},
    {"the Audience Network video goes away without a close",
     [](AdsWorld& w) {
         w.ready(false, true, false);
         w.manager().ShowRewVideoZorviAD();
         // The manager goes while its video is still on screen, so no close is ever reported. The
         // frame after it lets the destruction take effect before the log is read.
         w.e().destroy(&w.manager().gameObject());
         w.frames(1);
     },
     {"Rewarded video activity destroyed without being closed first.", "Game should resume. User should not get a reward."},
     {"Rewarded video ad did close."}},
    {"the Audience Network interstitial goes away without a close",
     [](AdsWorld& w) {
         w.ready(false, true, false);
         w.manager().ShowInterstitialFB();
         w.e().destroy(&w.manager().gameObject());
         w.frames(1);
     },
     {"Interstitial activity destroyed without being closed first.", "Game should resume."},
     {}},
    {"a closed Audience Network interstitial ends quietly",
     [](AdsWorld& w) {
         w.ready(false, true, false);
         w.manager().ShowInterstitialFB();
         w.seconds(5);
         // Closing this advert moves on to the AdMob interstitial. ready() kept that one from
         // filling, so the "Ads not ready" line is expected.
         onlyAdvert(w).OnCloseButton();
     },
     {"Ads not ready for default placement"},
     {"Interstitial activity destroyed without being closed first.", "Game should resume."}},
    {"the Audience Network banner loads, is seen and clicked",
     [](AdsWorld& w) {
         // ready() blocks only the ids of full-screen adverts, so the banner can still load.
         w.ready(false, false, false);
         w.manager().LoadBannerFBBottom();
         w.seconds(1);
         // Stops the scenario before the index below could reach into an empty list.
         ASSERT_EQ(w.services().banners().size(), 1u);
         w.services().banners()[0]->OnBannerClick();
     },
     {"Banner loaded", "Banner logged impression.", "Banner clicked."},
     {}},
    {"the Audience Network banner finds no fill",
     [](AdsWorld& w) {
         w.ready(false, false, false);
         // Blocks just this banner's id, and does so before the load is requested.
         w.services().setNoFill(w.manager().FBBannerid);
         w.manager().LoadBannerFBBottom();
         w.seconds(1);
     },
     {"Banner failed to load with error: No fill"},
     {"Banner loaded"}},
};

TEST(AdLog, EveryLineIsWrittenExactlyWhenItsMomentComes) {
    for (const Scenario& s : kScenarios) {
        SCOPED_TRACE(s.name);
        // A fresh world for each scenario keeps log lines and no-fill settings from carrying over
        // into the next.
        AdsWorld w;
        s.play(w);
        for (const std::string& line : s.logged) EXPECT_TRUE(w.e().log().seen(line)) << "missing: " << line;
        for (const std::string& line : s.notLogged) EXPECT_FALSE(w.e().log().seen(line)) << "unexpected: " << line;
    }
}

// The handlers that request again do it around their line as the game expects; a failed
// reward-based video is only logged.
TEST(AdLog, HandlersRequestAgainOrNot) {
    // `line` is the one line the handler may write; the two numbers are the load requests it must
    // send for each AdMob advert.
    struct Row { const char* name; std::function<void(AdsManager&)> call; std::string line; int interstitialRequests; int videoRequests; };
    const std::vector<Row> rows = {
        {"interstitial closed", [](AdsManager& m) { m.HandleInterstitialClosed(); }, "HandleInterstitialClosed event received", 1, 0},
        {"interstitial left", [](AdsManager& m) { m.HandleInterstitialLeftApplication(); }, "HandleInterstitialLeftApplication event received", 1, 0},
        {"interstitial opened", [](AdsManager& m) { m.HandleInterstitialOpened(); }, "HandleInterstitialOpened event received", 0, 0},
        {"video opened", [](AdsManager& m) { m.HandleRewardBasedVideoOpened(); }, "HandleRewardBasedVideoOpened event received", 0, 1},
        {"video started", [](AdsManager& m) { m.HandleRewardBasedVideoStarted(); }, "HandleRewardBasedVideoStarted event received", 0, 1},
        {"video left", [](AdsManager& m) { m.HandleRewardBasedVideoLeftApplication(); }, "HandleRewardBasedVideoLeftApplication event received", 0, 1},
        {"video failed", [](AdsManager& m) { m.HandleRewardBasedVideoFailedToLoad({"offline"}); },
         "HandleRewardBasedVideoFailedToLoad event received with message: offline", 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        AdsWorld w;
        // Lets the startup loads finish first, so that their requests and log lines lie before the
        // marks taken below.
        w.ready(true, true, true);
        AdsManager& m = w.manager();
        const size_t calls = w.callMark(), log = w.logMark();
        r.call(m);
        // The whole list is compared, so a second line would fail as well. No frame runs after the
        // handler, so results of the loads it starts cannot appear here.
        EXPECT_EQ(w.logSince(log), std::vector<std::string>{r.line});
        int interstitial = 0, video = 0;
        for (const auto& c : w.callsSince(calls)) {
            // The comparison is made last and adds 1 for a match, 0 otherwise. After "interstitial
            // closed", the single matching request gives interstitial = 1 and video = 0.
            interstitial += c == "AdMob: InterstitialAd.LoadAd " + m.AndroidInstID;
            video += c == "AdMob: RewardBasedVideoAd.LoadAd " + m.AndroidRewardedID;
        }
        EXPECT_EQ(interstitial, r.interstitialRequests);
        EXPECT_EQ(video, r.videoRequests);
    }
}

} // namespace
