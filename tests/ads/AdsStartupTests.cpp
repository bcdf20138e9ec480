// Bringing the three services up, and how the ad manager becomes the one callers reach.
#include "AdsWorld.h"

#include "platform/core/Prefs.h"

#include <gtest/gtest.h>

namespace {

TEST(AdsStartup, ServicesComeUpInOrderAcrossCreationAndTheFirstFrame) {
    AdsWorld w;
    w.e().prefs()->setString("URL_PREFIX", "https://ads.example.test/");
    AdsManager& m = w.manager();
    // Creation: Audience Network only, with the saved URL prefix.
    EXPECT_EQ(w.callsSince(0), (std::vector<std::string>{
                                   "Audience Network: AudienceNetworkAds.Initialize",
                                   "Audience Network: AdSettings.SetUrlPrefix \"https://ads.example.test/\"",
                               }));
    const size_t mark = w.callMark();
    w.frames(1);
    EXPECT_EQ(w.callsSince(mark), (std::vector<std::string>{
                                      "Zorvi: Initialize " + m.ZorviAdAppIdAndroid + " testMode=false",
                                      "AdMob: MobileAds.Initialize " + m.AndroidAppID,
                                      "AdMob: InterstitialAd.LoadAd " + m.AndroidInstID,
                                      "AdMob: RewardBasedVideoAd.LoadAd " + m.AndroidRewardedID,
                                      "Audience Network: InterstitialAd.LoadAd " + m.FbAdId,
                                      "Audience Network: RewardedVideoAd.LoadAd " + m.FbRewardedID,
                                  }));
}

TEST(AdsStartup, NoSavedPrefixSetsAnEmptyOne) {
    AdsWorld w;
    w.manager();
    EXPECT_EQ(w.services().calls().at(1), "Audience Network: AdSettings.SetUrlPrefix \"\"");
}

TEST(AdsStartup, IdsComeFromTheSettingsUnlessContentSetThem) {
    AdsWorld w;
    tk::Object* o = w.object("Ads");
    o->setActive(false);
    auto* m = o->addComponent<AdsManager>();
    m->FbAdId = "from content";
    o->setActive(true);
    EXPECT_EQ(m->FbAdId, "from content");
    EXPECT_EQ(m->AndroidInstID, adSetting(w.e(), "adIds", "AndroidInstID"));
    EXPECT_FALSE(m->AndroidInstID.empty());
    EXPECT_EQ(m->ZorviBannerID, "MyBannerID"); // the settings name no Zorvi banner
}

// The manager's own creation step replaces the singleton's: it registers only when first asked
// for, and a second manager (a reloaded scene's) is left alone.
TEST(AdsStartup, RegisteredOnlyWhenFirstAskedForAndDuplicatesStay) {
    AdsWorld w;
    AdsManager& first = w.manager();
    EXPECT_FALSE(w.e().log().seen("Singelton Created..."));
    EXPECT_FALSE(first.gameObject().survivesSceneLoad());

    EXPECT_EQ(AdsManager::Instance(w.e()), &first);
    EXPECT_TRUE(first.gameObject().survivesSceneLoad());

    tk::Object* again = w.object("AdsManager (reloaded)");
    auto* second = again->addComponent<AdsManager>();
    w.frames(2);
    EXPECT_FALSE(again->destroyQueued());
    EXPECT_NE(again->getComponent<AdsManager>(), nullptr);
    EXPECT_EQ(AdsManager::Instance(w.e()), &first);
    // The duplicate brings the services up and loads its own ads on its first frame.
    EXPECT_EQ(w.countCalls("Zorvi: Initialize " + second->ZorviAdAppIdAndroid + " testMode=false"), 2);
}

// The prefab that every scene includes builds a working manager.
TEST(AdsStartup, ThePrefabBuildsTheManager) {
    AdsWorld w;
    std::string error;
    tk::Object* o = tk::SceneLoader::instantiate(w.e(), "ads_manager", nullptr, error);
    ASSERT_NE(o, nullptr) << error;
    auto* m = o->getComponent<AdsManager>();
    ASSERT_NE(m, nullptr);
    w.frames(1);
    EXPECT_EQ(w.countCalls("AdMob: InterstitialAd.LoadAd " + m->AndroidInstID), 1);
}

} // namespace
