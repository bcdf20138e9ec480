// Free ride in the game's own driving scene: its own hurdles and construction pits, so a wreck
// (and the interstitial after it) can happen there.
#include "ads/AdsManager.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "platform/physics/Collider.h"
#include "support/GameContent.h"

#include <gtest/gtest.h>

TEST(FreeRide, HasItsOwnHurdlesAndPitsThatWreckTheTruck) {
    GameManager::resetStatics();
    AdsManager::resetStatics();
    TestWorld w;
    addGamePhysics(w);
    w->settings["start.mode"] = "FREE_RIDE";
    ASSERT_TRUE(w->loadSceneNow(2)) << w->contentError();
    w.seconds(2);
    tk::Object* course = w->findObject("FreeRide");
    ASSERT_NE(course, nullptr);
    EXPECT_TRUE(course->activeInHierarchy());
    EXPECT_FALSE(w->findObject("Levels/Level1")->activeInHierarchy());

    Player* player = GameManager::player.get();
    ASSERT_NE(player, nullptr);
    tk::Object* hurdle = w->findObject("FreeRide/Hurdle1");
    tk::Object* pit = w->findObject("FreeRide/ConstructionPit1/Zone");
    ASSERT_TRUE(hurdle && pit);
    EXPECT_EQ(hurdle->tag, "Hurdle");
    EXPECT_EQ(pit->tag, "kill");

    player->onTriggerEnter(*hurdle->getComponent<tk::Collider>());
    EXPECT_EQ(player->Lives, 2);
    player->onTriggerEnter(*pit->getComponent<tk::Collider>());
    w.seconds(3.2f); // the wreck mark, then the free-ride interstitial
    AdsManager* ads = AdsManager::Instance(w.e());
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ads->advertOnScreen());
    AdsManager::resetStatics();
}
