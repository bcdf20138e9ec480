// Which network a show request asks, what it reloads and logs, for every mix of networks
// that have an advert ready.
#include "AdsWorld.h"

#include <gtest/gtest.h>

namespace {

enum class Entry { ZorviFirst, AudienceNetworkFirst, AdmobFirst, RewardedVideo };

const char* entryName(Entry e) {
    switch (e) {
    case Entry::ZorviFirst: return "ShowInterstitialZorviAD";
    case Entry::AudienceNetworkFirst: return "ShowInterstitialFB";
    case Entry::AdmobFirst: return "ShowAdmobInst";
    case Entry::RewardedVideo: return "ShowRewVideoZorviAD";
    }
    return "?";
}

// The calls a request can make, by what they are.
enum Call {
    LoadFanInterstitial, LoadFanVideo,   // a new Audience Network interstitial / rewarded video
    ShowZorvi, ShowZorviVideo,           // default placement / "rewardedVideo"
    ShowFanInterstitial, ShowFanVideo,
    ShowAdmob, ShowAdmobVideo,
    ReloadAdmob,                         // a new AdMob interstitial and the reward-based video
    LoadAdmobVideo,
};

std::vector<std::string> expand(AdsWorld& w, const std::vector<Call>& calls) {
    const AdsManager& m = w.manager();
    std::vector<std::string> out;
    for (Call c : calls) switch (c) {
        case LoadFanInterstitial: out.push_back("Audience Network: InterstitialAd.LoadAd " + m.FbAdId); break;
        case LoadFanVideo: out.push_back("Audience Network: RewardedVideoAd.LoadAd " + m.FbRewardedID); break;
        case ShowZorvi: out.push_back("Zorvi: Show"); break;
        case ShowZorviVideo: out.push_back("Zorvi: Show rewardedVideo"); break;
        case ShowFanInterstitial: out.push_back("Audience Network: InterstitialAd.Show " + m.FbAdId); break;
        case ShowFanVideo: out.push_back("Audience Network: RewardedVideoAd.Show " + m.FbRewardedID); break;
        case ShowAdmob: out.push_back("AdMob: InterstitialAd.Show"); break;
        case ShowAdmobVideo: out.push_back("AdMob: RewardBasedVideoAd.Show"); break;
        case ReloadAdmob:
            out.push_back("AdMob: InterstitialAd.Destroy");
            out.push_back("AdMob: InterstitialAd.LoadAd " + m.AndroidInstID);
            out.push_back("AdMob: RewardBasedVideoAd.LoadAd " + m.AndroidRewardedID);
            break;
        case LoadAdmobVideo: out.push_back("AdMob: RewardBasedVideoAd.LoadAd " + m.AndroidRewardedID); break;
        }
    return out;
}

void request(AdsManager& m, Entry e) {
    switch (e) {
    case Entry::ZorviFirst: m.ShowInterstitialZorviAD(); break;
    case Entry::AudienceNetworkFirst: m.ShowInterstitialFB(); break;
    case Entry::AdmobFirst: m.ShowAdmobInst(); break;
    case Entry::RewardedVideo: m.ShowRewVideoZorviAD(); break;
    }
}

const std::string kNotReady = "Ads not ready for default placement";
const std::string kAdmobVideo = "RewardedVideoCompletedGameOverFromAdsAdmobCalled";

struct Case {
    Entry entry;
    bool zorvi, audienceNetwork, admob; // what is ready
    std::vector<Call> calls;
    bool isLoadedAfter;
    std::vector<std::string> log;
};

std::string describe(const Case& c) {
    return std::string(entryName(c.entry)) + " with Zorvi " + (c.zorvi ? "ready" : "not ready") + ", Audience Network " +
           (c.audienceNetwork ? "loaded" : "not loaded") + ", AdMob " + (c.admob ? "loaded" : "not loaded");
}

// clang-format off
const std::vector<Case> kCases = {
    // Zorvi first: both Audience Network ads are replaced before anything is asked.
    {Entry::ZorviFirst, 1, 1, 1, {LoadFanInterstitial, LoadFanVideo, ShowZorvi}, true, {}},
    {Entry::ZorviFirst, 1, 1, 0, {LoadFanInterstitial, LoadFanVideo, ShowZorvi}, true, {}},
    {Entry::ZorviFirst, 1, 0, 1, {LoadFanInterstitial, LoadFanVideo, ShowZorvi}, false, {}},
    {Entry::ZorviFirst, 1, 0, 0, {LoadFanInterstitial, LoadFanVideo, ShowZorvi}, false, {}},
    {Entry::ZorviFirst, 0, 1, 1, {LoadFanInterstitial, LoadFanVideo, ShowFanInterstitial}, false, {}},
    {Entry::ZorviFirst, 0, 1, 0, {LoadFanInterstitial, LoadFanVideo, ShowFanInterstitial}, false, {}},
    {Entry::ZorviFirst, 0, 0, 1, {LoadFanInterstitial, LoadFanVideo, ShowAdmob}, false, {}},
    {Entry::ZorviFirst, 0, 0, 0, {LoadFanInterstitial, LoadFanVideo, ReloadAdmob}, false, {kNotReady}},
    // Audience Network first.
    {Entry::AudienceNetworkFirst, 1, 1, 1, {ShowFanInterstitial}, false, {}},
    {Entry::AudienceNetworkFirst, 1, 1, 0, {ShowFanInterstitial}, false, {}},
    {Entry::AudienceNetworkFirst, 0, 1, 1, {ShowFanInterstitial}, false, {}},
    {Entry::AudienceNetworkFirst, 0, 1, 0, {ShowFanInterstitial}, false, {}},
    {Entry::AudienceNetworkFirst, 1, 0, 1, {ShowZorvi}, false, {}},
    {Entry::AudienceNetworkFirst, 1, 0, 0, {ShowZorvi}, false, {}},
    {Entry::AudienceNetworkFirst, 0, 0, 1, {ShowAdmob}, false, {}},
    {Entry::AudienceNetworkFirst, 0, 0, 0, {ReloadAdmob}, false, {kNotReady}},
    // AdMob first: a new Audience Network interstitial; AdMob reloaded whenever it did not show.
    {Entry::AdmobFirst, 1, 1, 1, {LoadFanInterstitial, ShowAdmob}, true, {}},
    {Entry::AdmobFirst, 0, 1, 1, {LoadFanInterstitial, ShowAdmob}, true, {}},
    {Entry::AdmobFirst, 1, 0, 1, {LoadFanInterstitial, ShowAdmob}, false, {}},
    {Entry::AdmobFirst, 0, 0, 1, {LoadFanInterstitial, ShowAdmob}, false, {}},
    {Entry::AdmobFirst, 1, 1, 0, {LoadFanInterstitial, ShowFanInterstitial, ReloadAdmob}, false, {}},
    {Entry::AdmobFirst, 0, 1, 0, {LoadFanInterstitial, ShowFanInterstitial, ReloadAdmob}, false, {}},
    {Entry::AdmobFirst, 1, 0, 0, {LoadFanInterstitial, ShowZorvi, ReloadAdmob}, false, {}},
    {Entry::AdmobFirst, 0, 0, 0, {LoadFanInterstitial, ReloadAdmob}, false, {}},
    // Rewarded video, Zorvi's "rewardedVideo" placement first.
    {Entry::RewardedVideo, 1, 1, 1, {ShowZorviVideo}, true, {}},
    {Entry::RewardedVideo, 1, 1, 0, {ShowZorviVideo}, true, {}},
    {Entry::RewardedVideo, 1, 0, 1, {ShowZorviVideo}, false, {}},
    {Entry::RewardedVideo, 1, 0, 0, {ShowZorviVideo}, false, {}},
    {Entry::RewardedVideo, 0, 1, 1, {ShowFanVideo}, false, {}},
    {Entry::RewardedVideo, 0, 1, 0, {ShowFanVideo}, false, {}},
    {Entry::RewardedVideo, 0, 0, 1, {ShowAdmobVideo}, false, {kAdmobVideo}},
    {Entry::RewardedVideo, 0, 0, 0, {LoadAdmobVideo}, false, {}},
};
// clang-format on

TEST(ShowPolicy, EachEntryPointOverEveryMixOfReadyNetworks) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(describe(c));
        AdsWorld w;
        w.ready(c.zorvi, c.audienceNetwork, c.admob);
        ASSERT_EQ(w.manager().audienceNetworkLoaded(), c.audienceNetwork);
        const size_t calls = w.callMark(), log = w.logMark();
        request(w.manager(), c.entry);
        EXPECT_EQ(w.callsSince(calls), expand(w, c.calls));
        EXPECT_EQ(w.manager().audienceNetworkLoaded(), c.isLoadedAfter);
        EXPECT_EQ(w.logSince(log), c.log);
    }
}

// The advert that a request asks for is the one drawn over the game.
TEST(ShowPolicy, TheNetworkAskedDrawsItsAdvert) {
    struct Row { Entry entry; bool zorvi, audienceNetwork, admob; std::string network; HouseAdvert::Kind kind; };
    const std::vector<Row> rows = {
        {Entry::AudienceNetworkFirst, 1, 1, 1, "Audience Network", HouseAdvert::Kind::Interstitial},
        {Entry::ZorviFirst, 1, 1, 1, "Zorvi", HouseAdvert::Kind::Interstitial},
        {Entry::AdmobFirst, 1, 1, 1, "AdMob", HouseAdvert::Kind::Interstitial},
        {Entry::RewardedVideo, 0, 1, 1, "Audience Network", HouseAdvert::Kind::RewardedVideo},
        {Entry::RewardedVideo, 0, 0, 1, "AdMob", HouseAdvert::Kind::RewardedVideo},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(entryName(r.entry)) + " -> " + r.network);
        AdsWorld w;
        w.ready(r.zorvi, r.audienceNetwork, r.admob);
        request(w.manager(), r.entry);
        const auto shown = w.adverts();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->network(), r.network);
        EXPECT_EQ(shown[0]->kind(), r.kind);
    }
}

// Level complete and game over ask twice in a row: Zorvi first, then Audience Network first.
// The second request finds the first's advert on screen and only says so; one asked of a
// network that had nothing to draw leaves the screen free for it.
TEST(ShowPolicy, TwoRequestsInARowAtTheEndOfALevel) {
    const std::string kOnScreen = "Advert skipped: another one is on screen";
    struct Row { bool zorvi, audienceNetwork, admob; std::vector<Call> calls; std::vector<std::string> log; bool isLoadedAfter; };
    const std::vector<Row> rows = {
        // The first shows Zorvi: the second shows nothing over it, and the flag stays.
        {1, 1, 0, {LoadFanInterstitial, LoadFanVideo, ShowZorvi}, {kOnScreen}, true},
        // The first asks the new, still loading Audience Network interstitial and clears the flag.
        {0, 1, 0, {LoadFanInterstitial, LoadFanVideo, ShowFanInterstitial, ReloadAdmob}, {kNotReady}, false},
        {0, 1, 1, {LoadFanInterstitial, LoadFanVideo, ShowFanInterstitial, ShowAdmob}, {}, false},
        // Only AdMob: the second request must not reload (destroy) the interstitial on screen.
        {0, 0, 1, {LoadFanInterstitial, LoadFanVideo, ShowAdmob}, {kOnScreen}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "zorvi " << r.zorvi << " audience network " << r.audienceNetwork << " admob " << r.admob);
        AdsWorld w;
        w.ready(r.zorvi, r.audienceNetwork, r.admob);
        const size_t calls = w.callMark(), log = w.logMark();
        w.manager().ShowInterstitialZorviAD();
        w.manager().ShowInterstitialFB();
        EXPECT_EQ(w.callsSince(calls), expand(w, r.calls));
        EXPECT_EQ(w.logSince(log), r.log);
        EXPECT_EQ(w.manager().audienceNetworkLoaded(), r.isLoadedAfter);
        EXPECT_EQ(w.adverts().size(), 1u - (r.calls.back() == ReloadAdmob));
    }
}

// The interstitial asked by the Zorvi-first request is the new one, still loading: nothing is
// drawn for it, and the flag is cleared all the same.
TEST(ShowPolicy, ZorviFirstAsksTheAudienceNetworkInterstitialItJustReplaced) {
    AdsWorld w;
    w.ready(false, true, false);
    w.manager().ShowInterstitialZorviAD();
    EXPECT_FALSE(w.manager().audienceNetworkLoaded());
    EXPECT_TRUE(w.adverts().empty());
    w.seconds(1); // the new interstitial and video load, and set the flag again
    EXPECT_TRUE(w.manager().audienceNetworkLoaded());
}

// One flag for both Audience Network formats: a loaded video lets the interstitial be asked.
TEST(ShowPolicy, TheAudienceNetworkFlagIsSharedByBothFormats) {
    AdsWorld w;
    w.ready(false, true, true);
    w.services().setNoFill(w.manager().FbAdId); // only the rewarded video loads
    w.manager().LoadFBAds();
    w.seconds(1);
    ASSERT_TRUE(w.manager().audienceNetworkLoaded());

    size_t calls = w.callMark();
    w.manager().ShowInterstitialFB();
    EXPECT_EQ(w.callsSince(calls), expand(w, {ShowFanInterstitial}));
    EXPECT_TRUE(w.adverts().empty()); // the interstitial itself never loaded
    EXPECT_FALSE(w.manager().audienceNetworkLoaded());

    calls = w.callMark();
    w.manager().ShowRewVideoZorviAD();
    EXPECT_EQ(w.callsSince(calls), expand(w, {ShowAdmobVideo}));
}

// Closing an Audience Network interstitial hands over to AdMob at once.
TEST(ShowPolicy, ClosingAnAudienceNetworkInterstitialFollowsWithAdmob) {
    for (bool admobLoaded : {true, false}) {
        SCOPED_TRACE(admobLoaded ? "AdMob loaded" : "AdMob not loaded");
        AdsWorld w;
        w.ready(false, true, admobLoaded);
        w.manager().ShowInterstitialFB();
        ASSERT_EQ(w.adverts().size(), 1u);
        w.seconds(5);
        const size_t calls = w.callMark(), log = w.logMark();
        w.adverts()[0]->closeButton()->click();

        std::vector<std::string> expected = {"Audience Network: InterstitialAd.Dispose"};
        for (auto& c : expand(w, {admobLoaded ? ShowAdmob : ReloadAdmob})) expected.push_back(c);
        EXPECT_EQ(w.callsSince(calls), expected);
        EXPECT_TRUE(w.manager().audienceNetworkClosed());
        if (admobLoaded) {
            ASSERT_EQ(w.adverts().size(), 1u);
            EXPECT_EQ(w.adverts()[0]->network(), "AdMob");
            EXPECT_EQ(w.logSince(log), std::vector<std::string>{});
        } else {
            EXPECT_TRUE(w.adverts().empty());
            EXPECT_EQ(w.logSince(log), std::vector<std::string>{kNotReady});
        }
    }
}

// Before the first frame there is no AdMob interstitial or video: the network is passed over.
TEST(ShowPolicy, RequestsBeforeTheFirstFrameSkipAdmob) {
    AdsWorld w;
    w.manager();
    const size_t calls = w.callMark();
    w.manager().ShowInterstitialFB();
    w.manager().ShowRewVideoZorviAD();
    EXPECT_EQ(w.callsSince(calls), (std::vector<std::string>{"AdMob: InterstitialAd.LoadAd " + w.manager().AndroidInstID}));
    EXPECT_EQ(w.e().log().count(kNotReady), 1);
}

} // namespace
