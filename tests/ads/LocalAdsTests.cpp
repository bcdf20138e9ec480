// The local ad services: loads that take their time, adverts the player can always get rid of,
// and no storm of requests when nothing fills.
#include "AdsWorld.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

#include <gtest/gtest.h>

namespace {

struct Clicked : tk::Component {
    TK_COMPONENT(Clicked, tk::Component)
public:
    int clicks = 0;
    void OnClick() { ++clicks; }
};
TK_REGISTER(Clicked) { t.method("OnClick", &Clicked::OnClick); }

TEST(LocalAds, LoadsCompleteInALaterFrameAfterTheirDelay) {
    AdsWorld w;
    w.e().settings["adService"]["loadDelay"] = 0.0;
    auto ad = w.services().admob().newInterstitialAd("unit");
    int loaded = 0;
    ad->OnAdLoaded += [&] { ++loaded; };
    ad->LoadAd(admob::AdRequest::Builder().Build());
    EXPECT_EQ(loaded, 0);
    w.frames(1);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(ad->IsLoaded());
}

TEST(LocalAds, AnInterstitialCoversTheGameAndClosesWithinFiveSeconds) {
    AdsWorld w;
    auto* ui = w.e().addModule(std::make_unique<tk::UISystem>(w.e()));
    // A game button under the advert.
    tk::Object* screen = w.object("Screen");
    auto* canvas = screen->addComponent<tk::Canvas>();
    canvas->sortingOrder = 10;
    screen->addComponent<tk::RectTransform>();
    tk::Object* play = w.object("Play", screen);
    auto* rt = play->addComponent<tk::RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    play->addComponent<tk::Image>();
    auto* counter = play->addComponent<Clicked>();
    play->addComponent<tk::Button>()->onClick.push_back({tk::Ref<tk::Object>(play), "Clicked", "OnClick", std::nullopt});

    w.ready(false, false, true);
    w.manager().ShowInterstitialFB();
    ASSERT_EQ(w.adverts().size(), 1u);
    HouseAdvert& advert = *w.adverts()[0];
    EXPECT_GT(advert.gameObject().getComponent<tk::Canvas>()->sortingOrder, canvas->sortingOrder);

    const tk::Vec2 middle{w.e().screenWidth / 2.0f, w.e().screenHeight / 2.0f};
    EXPECT_NE(ui->buttonAt(middle), play->getComponent<tk::Button>());
    EXPECT_FALSE(advert.closeButton()->canBePressed());
    advert.OnCloseButton(); // too early: nothing happens
    EXPECT_EQ(w.adverts().size(), 1u);

    w.seconds(5);
    ASSERT_TRUE(advert.closeButton()->canBePressed());
    // Pressed where it is drawn, as a player would.
    const tk::Rect close = advert.closeButton()->gameObject().getComponent<tk::RectTransform>()->screenRect();
    ui->pointerDown(tk::UISystem::kMouse, close.center());
    ui->pointerUp(tk::UISystem::kMouse, close.center());
    w.frames(1);
    EXPECT_TRUE(w.adverts().empty());
    EXPECT_EQ(counter->clicks, 0);
    EXPECT_TRUE(w.e().log().seen("HandleInterstitialClosed event received"));
}

TEST(LocalAds, AdvertsCountDownInRealTimeOverAPausedGame) {
    AdsWorld w;
    w.ready(false, false, true);
    w.e().time().timeScale = 0;
    w.manager().ShowRewVideoZorviAD();
    ASSERT_EQ(w.adverts().size(), 1u);
    w.seconds(w.services().videoLength() + 1);
    EXPECT_TRUE(w.adverts().empty());
}

TEST(LocalAds, ServiceTimingsStayPolite) {
    AdsWorld w;
    w.e().settings["adService"]["closeDelay"] = 20.0;
    w.e().settings["adService"]["videoLength"] = 300.0;
    EXPECT_LE(w.services().closeDelay(), 5.0f);
    EXPECT_LE(w.services().videoLength(), 30.0f);
}

// dismiss: a close that brings up the next advert at once is followed through.
TEST(LocalAds, DismissClosesEveryAdvertOneAfterTheOther) {
    AdsWorld w;
    dismissAllAds(w.e()); // nothing shown: nothing happens
    w.ready(true, true, true);
    int rewards = 0;
    w.manager().OnUserEarnedRewardEvent.subscribe([&] { ++rewards; });
    w.manager().ShowInterstitialFB();      // Audience Network; its close brings AdMob
    w.manager().ShowRewVideoZorviAD();     // not over it: one full-screen advert at a time
    ASSERT_EQ(w.adverts().size(), 1u);
    dismissAllAds(w.e());
    EXPECT_TRUE(w.adverts().empty());
    EXPECT_EQ(w.countCalls("AdMob: InterstitialAd.Show"), 1);
    EXPECT_TRUE(w.e().log().seen("HandleInterstitialClosed event received"));
    w.frames(2);
    EXPECT_EQ(rewards, 0);
}

TEST(LocalAds, AdvertsSurviveASceneLoad) {
    AdsWorld w(std::filesystem::path(TANKER_SOURCE_DIR) / "tests/ads/fixtures/content");
    w.ready(false, false, true);
    w.manager().ShowInterstitialFB();
    w.e().loadScene(1);
    w.frames(2);
    EXPECT_EQ(w.adverts().size(), 1u);
}

// With nothing filling, failed AdMob interstitials are asked again after 1, 2, 4, 8, 16, 32 s:
// at 0, 1.5, 4, 8.5, 17 and 33.5 s of the first minute (each load takes 0.5 s), then once a minute.
TEST(LocalAds, WithNoFillAdmobInterstitialRequestsBackOff) {
    AdsWorld w;
    w.e().settings["ads"] = "nofill";
    AdsManager& m = w.manager();
    const std::string request = "AdMob: InterstitialAd.LoadAd " + m.AndroidInstID;
    w.seconds(60);
    EXPECT_EQ(w.countCalls(request), 6);
    EXPECT_EQ(w.e().log().count("HandleInterstitialFailedToLoad event received with message: No fill"), 6);
    EXPECT_EQ(m.interstitialRetryDelay(), 32.0f);
    w.seconds(300);
    EXPECT_LE(w.countCalls(request), 6 + 5);
    EXPECT_EQ(m.interstitialRetryDelay(), 60.0f);
}

// Show requests that find nothing reload at once, but never start a second chain of retries.
TEST(LocalAds, ReloadsFromShowRequestsDoNotMultiplyRetries) {
    AdsWorld w;
    w.e().settings["ads"] = "nofill";
    AdsManager& m = w.manager();
    const std::string request = "AdMob: InterstitialAd.LoadAd " + m.AndroidInstID;
    w.seconds(10);
    const int before = w.countCalls(request);
    for (int i = 0; i < 5; ++i) {
        m.ShowInterstitialFB(); // each one: a request now
        w.seconds(1);
    }
    w.seconds(55);
    // The five requests, and from then on one chain that waits at least 16 s between tries.
    EXPECT_LE(w.countCalls(request) - before, 5 + 4);
}

TEST(LocalAds, AFillAfterFailuresEndsTheBackOff) {
    AdsWorld w;
    AdsManager& m = w.manager();
    w.services().setNoFill(m.AndroidInstID);
    w.seconds(10);
    ASSERT_GT(m.interstitialRetryDelay(), 0.0f);
    w.services().setNoFill(m.AndroidInstID, false);
    w.seconds(20);
    EXPECT_EQ(m.interstitialRetryDelay(), 0.0f);
    EXPECT_TRUE(w.e().log().seen("HandleInterstitialLoaded event received"));
}

} // namespace
