// The four banner slots over the screens' moments, and the two stand-alone banner components.
#include "AdsWorld.h"

#include "ads/AdmobBanner.h"
#include "ads/BannerADFB.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A drawn banner by network, screen corner or edge, and size in layout units.
std::string describe(const BannerAdvert& b, const tk::Engine& e) {
    const tk::Rect r = b.layoutRect();
    // Turns screen pixels into layout units, the units of the banner's rectangle. A 1280x720
    // screen that is 540 units high has a scale of 4/3, which makes it 960 units wide.
    const float scale = LocalAdServices::find(e)->layoutScale();
    const float w = float(e.screenWidth) / scale, h = float(e.screenHeight) / scale;
    // Half a unit of slack absorbs the rounding of the divisions above.
    auto near = [](float a, float b) { return std::abs(a - b) < 0.5f; };
    std::string where;
    if (near(r.y, 0)) where = "top";
    else if (near(r.y + r.height, h)) where = "bottom";
    else where = "y" + std::to_string(int(std::lround(r.y)));
    // Full width has to be tested first: such a banner also starts at x 0 and would otherwise be
    // called "-left". A narrower banner that touches neither side gets no suffix either, as in
    // "AdMob bottom 320x50".
    if (near(r.width, w)) {}
    else if (near(r.x, 0)) where += "-left";
    else if (near(r.x + r.width, w)) where += "-right";
    return b.network() + " " + where + " " + std::to_string(int(r.width)) + "x" + std::to_string(int(r.height));
}

std::vector<std::string> drawn(AdsWorld& w) {
    std::vector<std::string> out;
    for (BannerAdvert* b : w.services().banners()) out.push_back(describe(*b, w.e()));
    // Sorting makes the result independent of the order in which banners were created. Expected
    // lists must therefore be in alphabetical order too.
    std::sort(out.begin(), out.end());
    return out;
}

// Calls a manager method by its registered name, so a method missing from the type information
// fails here. The assertion leaves only this helper, and the calling test carries on.
void call(AdsManager& m, const std::string& method) {
    const tk::MethodInfo* info = m.typeInfo().findMethod(method);
    ASSERT_NE(info, nullptr) << method;
    info->call(m, {});
}

// These are the texts describe() gives on a layout of 960x540 units. "top-right 320x50" means x =
// 960 - 320 = 640 and y = 0; "bottom-left 300x250" means x = 0 and y = 540 - 250 = 290.
const std::string kAdmobTop = "AdMob top-right 320x50";
const std::string kAdmobMedium = "AdMob bottom-left 300x250";
const std::string kFanBottom = "Audience Network bottom 960x50";
const std::string kZorviTop = "Zorvi top-left 320x50";

// What each screen moment asks of the ad manager, and the banners on screen afterwards.
struct Moment {
    const char* name;
    std::vector<std::string> calls;
    // Has to be sorted, because it is compared with the result of drawn().
    std::vector<std::string> banners;
};

// The rows form one session: each starts with the banners the row before left behind, so they
// cannot be reordered or run alone. "Game over, becomes active", for instance, asks again for
// AdMob and Zorvi banners that are still up, and must end with one of each.
const std::vector<Moment> kMoments = {
    {"main menu, first frame", {"ShowAdmobBanner", "ShowBannerZorviTOP", "LoadBannerFBBottom", "ShowAdmobBannerMedium"},
     {kAdmobMedium, kAdmobTop, kFanBottom, kZorviTop}},
    {"main menu, becomes inactive", {"DestroyBannerAdmobMedium"}, {kAdmobTop, kFanBottom, kZorviTop}},
    {"in-game HUD, becomes active", {"DestroyBannerAdmobMedium", "DestroyFbBanner", "DestroyBannerAdmob", "HideBannerZorvi"}, {}},
    {"level complete, becomes active", {"ShowAdmobBanner", "ShowBannerZorviTOP", "LoadBannerFBBottom"}, {kAdmobTop, kFanBottom, kZorviTop}},
    {"level complete, becomes inactive", {"DestroyBannerAdmobMedium", "DestroyFbBanner"}, {kAdmobTop, kZorviTop}},
    {"game over, becomes active", {"ShowAdmobBanner", "ShowBannerZorviTOP", "LoadBannerFBBottom"}, {kAdmobTop, kFanBottom, kZorviTop}},
    {"game over, becomes inactive", {"DestroyBannerAdmobMedium", "DestroyFbBanner"}, {kAdmobTop, kZorviTop}},
    {"in-game HUD, becomes active", {"DestroyBannerAdmobMedium", "DestroyFbBanner", "DestroyBannerAdmob", "HideBannerZorvi"}, {}},
    {"pause, becomes active", {"ShowAdmobBanner", "ShowBannerZorviTOP", "LoadBannerFBBottom"}, {kAdmobTop, kFanBottom, kZorviTop}},
    {"pause, becomes inactive", {"DestroyBannerAdmobMedium", "DestroyFbBanner"}, {kAdmobTop, kZorviTop}},
};

TEST(Banners, SlotsFollowTheScreensMoments) {
    AdsWorld w;
    w.ready(false, false, false); // full-screen adverts play no part here
    for (const Moment& moment : kMoments) {
        SCOPED_TRACE(moment.name);
        for (const std::string& c : moment.calls) call(w.manager(), c);
        // Gives the requested banners time to load before the screen is read.
        w.seconds(1);
        EXPECT_EQ(drawn(w), moment.banners);
    }
}

// A new request replaces the slot's banner, so a second one never stacks on the first.
TEST(Banners, ANewAdmobRequestDestroysTheSlotsOldView) {
    AdsWorld w;
    AdsManager& m = w.manager();
    // The first round finds empty slots and the next two each replace a banner, so three rounds
    // make two removals per slot.
    for (int i = 0; i < 3; ++i) {
        m.ShowAdmobBanner();
        m.ShowAdmobBannerMedium();
        m.LoadBannerFBBottom();
        w.seconds(1);
    }
    EXPECT_EQ(drawn(w), (std::vector<std::string>{kAdmobMedium, kAdmobTop, kFanBottom}));
    EXPECT_EQ(w.countCalls("AdMob: BannerView.Destroy " + m.AdmobBannerID), 2);
    EXPECT_EQ(w.countCalls("Audience Network: AdView.Dispose " + m.FBBannerid), 2);
}

TEST(Banners, RemovingARemovedBannerIsHarmless) {
    AdsWorld w;
    AdsManager& m = w.manager();
    m.ShowAdmobBannerMedium();
    m.LoadBannerFBBottom();
    w.seconds(1);
    // The first round removes the banners and the second finds them gone.
    for (int i = 0; i < 2; ++i) {
        m.DestroyBannerAdmobMedium();
        m.DestroyFbBanner();
        w.frames(1);
    }
    EXPECT_TRUE(drawn(w).empty());
    // Two calls, not one: the manager passes the second removal on to AdMob as well, although the
    // banner is no longer drawn.
    EXPECT_EQ(w.countCalls("AdMob: BannerView.Destroy " + m.AdmobBannerIDMedium), 2);
}

TEST(Banners, TheAudienceNetworkTopBannerSitsAtBannerSize) {
    // BannerSize is used as the banner's y position in layout units. 0 puts it at the top edge;
    // 120 is neither the top nor the bottom position (540 - 50 = 490), so describe() writes
    // "y120". A new world for each value keeps the Show count at 1.
    for (int bannerSize : {0, 120}) {
        AdsWorld w;
        w.manager().BannerSize = bannerSize;
        w.manager().LoadBannerFBTop();
        w.seconds(1);
        EXPECT_EQ(w.countCalls("Audience Network: AdView.Show 0 " + std::to_string(bannerSize)), 1);
        EXPECT_EQ(drawn(w), std::vector<std::string>{bannerSize == 0 ? "Audience Network top 960x50" : "Audience Network y120 960x50"});
    }
}

// Hidden, not destroyed: showing it again brings the same placement back.
TEST(Banners, TheZorviBannerIsOnlyHidden) {
    AdsWorld w;
    AdsManager& m = w.manager();
    m.ShowBannerZorviTOP();
    w.seconds(1);
    m.HideBannerZorvi();
    w.frames(1);
    EXPECT_TRUE(drawn(w).empty());
    m.ShowBannerZorviTOP();
    // One frame is enough here, while the first showing was given a second to load.
    w.frames(1);
    EXPECT_EQ(drawn(w), std::vector<std::string>{kZorviTop});
    EXPECT_EQ(w.countCalls("Zorvi: Banner.Hide destroy=false"), 1);
    EXPECT_EQ(w.countCalls("Zorvi: Banner.Show MyBannerID"), 2);
}

TEST(Banners, TheManagerTakesItsBannersAlongWhenDestroyed) {
    AdsWorld w;
    AdsManager& m = w.manager();
    m.ShowAdmobBanner();
    m.ShowAdmobBannerMedium();
    m.LoadBannerFBBottom();
    w.seconds(1);
    // The manager's AdMob top banner and Audience Network banner must both go with it.
    w.e().destroy(&m.gameObject());
    w.frames(1);
    // The medium rectangle is not the manager's to release.
    EXPECT_EQ(drawn(w), std::vector<std::string>{kAdmobMedium});
}

// The stand-alone Audience Network banner's eight placements (screen 1280x720: 540 layout units high).
TEST(BannerADFB, EachPlacementLoadsItsIdAndSizeAndShowsWhereItBelongs) {
    AdsWorld w;
    const std::string a = adSetting(w.e(), "bannerADFB", "placementA");
    const std::string b = adSetting(w.e(), "bannerADFB", "placementB");
    const std::string test = std::string(BannerADFB::kTestPrefix) + a;
    // `op` is the registered method name, and `show` is the end of the logged Show call: either x
    // and y in layout units or a named position.
    struct Row { const char* op; std::string id; const char* size; const char* show; };
    const std::vector<Row> rows = {
        {"LoadBanner", test, "BANNER_HEIGHT_50", "Show 0 540"},
        {"LoadBanner1", test, "BANNER_HEIGHT_50", "Show 0 530"},
        {"LoadBanner2", test, "BANNER_HEIGHT_50", "Show 0 520"},
        {"LoadBanner3", test, "BANNER_HEIGHT_50", "Show 0 510"},
        {"LoadBanner4", test, "BANNER_HEIGHT_50", "Show 0 490"},
        {"LoadBanner5", test, "BANNER_HEIGHT_50", "Show 0 460"},
        {"LoadBannerMediumNormalAdID", a, "RECTANGLE_HEIGHT_250", "Show BOTTOM"},
        {"LoadBannerMedium", b, "RECTANGLE_HEIGHT_250", "Show CUSTOM"},
    };
    // One component serves all the rows, so from the second row on each load has an earlier banner
    // to replace.
    auto* banner = w.object("Banner")->addComponent<BannerADFB>();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.op);
        // Marks taken anew for each row keep the calls and lines of earlier rows out of the
        // checks.
        const size_t calls = w.callMark(), log = w.logMark();
        banner->typeInfo().findMethod(r.op)->call(*banner, {});
        w.seconds(1);
        const auto made = w.callsSince(calls);
        // The calls are searched rather than compared as a whole, since removing the previous
        // banner can add calls of its own.
        EXPECT_NE(std::find(made.begin(), made.end(), "Audience Network: AdView.LoadAd " + r.id + " " + r.size), made.end());
        EXPECT_NE(std::find(made.begin(), made.end(), std::string("Audience Network: AdView.") + r.show), made.end());
        // The log is compared in full, so replacing the previous banner must not write a line.
        EXPECT_EQ(w.logSince(log), (std::vector<std::string>{"Banner loaded", "Banner logged impression."}));
        EXPECT_EQ(w.services().banners().size(), 1u); // the previous one was disposed first
    }
    w.e().destroy(&banner->gameObject());
    w.frames(1);
    EXPECT_TRUE(w.services().banners().empty());
}

TEST(BannerADFB, BringsAudienceNetworkUpWhenCreated) {
    AdsWorld w;
    w.object("Banner")->addComponent<BannerADFB>();
    // No frame has run yet, so both calls come from the creation of the component.
    EXPECT_EQ(w.callsSince(0), (std::vector<std::string>{"Audience Network: AudienceNetworkAds.Initialize",
                                                          "Audience Network: AdSettings.SetUrlPrefix \"\""}));
}

TEST(AdmobBanner, StartsAdmobAndKeepsOneBottomBanner) {
    AdsWorld w;
    auto* banner = w.object("Banner")->addComponent<AdmobBanner>();
    w.frames(1);
    EXPECT_EQ(w.countCalls("AdMob: MobileAds.Initialize " + adSetting(w.e(), "admobBanner", "appId")), 1);
    EXPECT_TRUE(w.services().banners().empty()); // nothing is requested by itself
    // The second request comes before the first banner has had a frame to load, and still only one
    // banner may remain.
    banner->RequestBannerAdmob();
    banner->RequestBannerAdmob();
    w.seconds(1);
    EXPECT_EQ(drawn(w), std::vector<std::string>{"AdMob bottom 320x50"});
    w.e().destroy(&banner->gameObject());
    w.frames(1);
    EXPECT_TRUE(drawn(w).empty());
}

} // namespace
