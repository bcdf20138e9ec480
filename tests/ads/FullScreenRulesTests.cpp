// The rules that keep full-screen adverts polite: one on screen at a time, interstitials kept
// apart by ads.minInterstitialGap, rewarded videos exempt, nothing reloaded while on screen.
#include "AdsWorld.h"

#include <gtest/gtest.h>

namespace {

// An Audience Network interstitial shown and closed; its close asks AdMob for one more.
void showAndClose(AdsWorld& w) {
    w.manager().ShowInterstitialFB();
    ASSERT_EQ(w.adverts().size(), 1u);
    w.seconds(4);
    dismissAllAds(w.e());
}

} // namespace

TEST(FullScreenRules, InterstitialsKeepTheirGapAndVideosDoNot) {
    struct Row {
        double gap;
        bool video;
        float after; // seconds from the close to the request
        bool shows;
        std::string log;
    };
    const std::vector<Row> rows = {
        {45, false, 10, false, "Interstitial skipped: last one closed 10 s ago"},
        {45, false, 44, false, "Interstitial skipped: last one closed 44 s ago"},
        {45, false, 46, true, ""},
        {45, true, 1, true, ""},
        {20, false, 21, true, ""},
        {0, false, 1, true, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "gap " << r.gap << (r.video ? " video " : " interstitial ") << r.after << " s after");
        AdsWorld w;
        w.setGap(r.gap);
        w.ready(true, true, true);
        showAndClose(w);
        dismissAllAds(w.e()); // with no gap the close's AdMob follow-up came up: closed too
        w.seconds(r.after);
        ASSERT_TRUE(w.adverts().empty());
        const size_t log = w.logMark();
        if (r.video) w.manager().ShowRewVideoZorviAD();
        else w.manager().ShowInterstitialZorviAD();
        EXPECT_EQ(w.adverts().size(), r.shows ? 1u : 0u);
        const auto lines = w.logSince(log);
        if (r.log.empty()) EXPECT_TRUE(lines.empty()) << lines.front();
        else EXPECT_EQ(lines, std::vector<std::string>{r.log});
    }
}

// The follow-up AdMob interstitial of an Audience Network close is an interstitial too: within
// the gap it is skipped, so two never come one straight after the other.
TEST(FullScreenRules, NoSecondInterstitialStraightAfterAClose) {
    AdsWorld w;
    w.setGap(45);
    w.ready(false, true, true);
    showAndClose(w);
    EXPECT_TRUE(w.adverts().empty());
    EXPECT_EQ(w.countCalls("AdMob: InterstitialAd.Show"), 0);
    EXPECT_TRUE(w.e().log().seen("Interstitial skipped: last one closed 0 s ago"));
}

// Every entry point, asked while an advert is up, shows nothing over it and loads nothing.
TEST(FullScreenRules, NothingOpensOverAnAdvertOnScreen) {
    for (bool videoFirst : {false, true}) {
        SCOPED_TRACE(videoFirst ? "a video on screen" : "an interstitial on screen");
        AdsWorld w;
        w.ready(true, true, true);
        if (videoFirst) w.manager().ShowRewVideoZorviAD();
        else w.manager().ShowInterstitialZorviAD();
        ASSERT_TRUE(w.manager().advertOnScreen());
        const size_t calls = w.callMark();
        w.manager().ShowInterstitialZorviAD();
        w.manager().ShowInterstitialFB();
        w.manager().ShowAdmobInst();
        w.manager().ShowRewVideoZorviAD();
        EXPECT_EQ(w.adverts().size(), 1u);
        EXPECT_EQ(w.callsSince(calls), std::vector<std::string>{});
        EXPECT_EQ(w.e().log().count("Advert skipped: another one is on screen"), 4);
        dismissAllAds(w.e());
        EXPECT_FALSE(w.manager().advertOnScreen());
    }
}

// A click on the AdMob interstitial (leaving the app) asks for a new one; the one on screen is
// not destroyed under the player, and the next is loaded once it has closed.
TEST(FullScreenRules, TheAdmobInterstitialOnScreenIsNotReloaded) {
    AdsWorld w;
    w.ready(false, false, true);
    w.manager().ShowInterstitialFB();
    ASSERT_EQ(w.adverts().size(), 1u);
    const size_t calls = w.callMark();
    w.adverts()[0]->OnActionButton();
    w.frames(2);
    EXPECT_EQ(w.callsSince(calls), std::vector<std::string>{});
    ASSERT_EQ(w.adverts().size(), 1u);
    EXPECT_TRUE(w.e().log().seen("HandleInterstitialLeftApplication event received"));
    dismissAllAds(w.e());
    EXPECT_EQ(w.callsSince(calls), (std::vector<std::string>{"AdMob: InterstitialAd.Destroy",
                                                             "AdMob: InterstitialAd.LoadAd " + w.manager().AndroidInstID}));
}

TEST(FullScreenRules, ABadGapSettingIsSaidAndTheDefaultKept) {
    AdsWorld w;
    w.e().settings["ads.minInterstitialGap"] = "soon";
    w.ready(false, true, false);
    showAndClose(w);
    w.seconds(10);
    w.manager().ShowInterstitialFB();
    EXPECT_TRUE(w.adverts().empty());
    EXPECT_EQ(w.e().log().count("Setting ads.minInterstitialGap: expected seconds (a number of 0 or more), found \"soon\"; using 45"), 1);
}
