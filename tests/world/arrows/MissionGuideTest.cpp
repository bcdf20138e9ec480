// The level's guiding arrow: above the truck, first to the oil station, then to the delivery.
#include "core/GameManager.h"
#include "core/Player.h"
#include "support/TestWorld.h"
#include "world/arrows/MissionGuide.h"
#include "world/arrows/arrowS.h"

#include <gtest/gtest.h>

namespace {

struct Guide : ::testing::Test {
    TestWorld w;
    tk::Object* truck = nullptr;
    tk::Object* station = nullptr;
    tk::Object* delivery = nullptr;
    tk::Object* guide = nullptr;
    arrowS* arrow = nullptr;

    void SetUp() override {
        GameManager::resetStatics();
        truck = w.object("Truck");
        truck->addComponent<Player>();
        station = w.object("Station");
        station->transform.setPosition({100, 0, 0});
        delivery = w.object("Delivery");
        delivery->transform.setPosition({5, 0, -100});
        guide = w.object("Guide");
        guide->setActive(false); // built like a prefab: children first, then woken
        // The two children stand for the labels of each leg, and shows() looks them up by these
        // names.
        w.object("ToStation", guide);
        w.object("ToDelivery", guide);
        arrow = guide->addComponent<arrowS>();
        // Multiplied by the frame time this gives 1, so the arrow completes its turn in a single
        // frame and its direction can be checked exactly.
        arrow->damping = 1 / w.dt;
        auto* g = guide->addComponent<MissionGuide>();
        g->station.reset(station);
        g->delivery.reset(delivery);
        guide->setActive(true);
    }
    // The statics outlive this test's world, so they are cleared at the end as well as at the
    // start.
    void TearDown() override { GameManager::resetStatics(); }
    bool shows(const char* child) { return guide->find(child)->activeSelf(); }
};

TEST_F(Guide, RidesAboveTheTruckAndPointsAtTheStationThenTheDelivery) {
    truck->transform.setPosition({5, 1, 0});
    w.frames(2);
    // The guide rides 4.5 above the truck: 1 + 4.5 = 5.5. The truck shares its z with the station
    // and its x with the delivery, so the expected directions lie exactly along an axis.
    EXPECT_EQ(guide->transform.position(), tk::Vec3(5, 5.5f, 0));
    EXPECT_EQ(arrow->target.get(), station);
    EXPECT_NEAR(glm::distance(guide->transform.forward(), tk::Vec3(1, 0, 0)), 0, 1e-3);
    EXPECT_TRUE(shows("ToStation"));
    EXPECT_FALSE(shows("ToDelivery"));

    // Switching the station off is the only signal given; the guide takes it to mean that the
    // first leg is over.
    station->setActive(false); // the tanker is full
    w.frames(2);
    EXPECT_EQ(arrow->target.get(), delivery);
    EXPECT_NEAR(glm::distance(guide->transform.forward(), tk::Vec3(0, 0, -1)), 0, 1e-3);
    EXPECT_FALSE(shows("ToStation"));
    EXPECT_TRUE(shows("ToDelivery"));

    delivery->setActive(false); // delivered
    w.frames(1);
    EXPECT_FALSE(shows("ToStation"));
    EXPECT_FALSE(shows("ToDelivery"));
}

TEST_F(Guide, HiddenWithoutATruck) {
    w->destroy(truck);
    // The truck is gone only at the end of the first frame, so the second is the one that runs
    // without it.
    w.frames(2);
    EXPECT_FALSE(shows("ToStation"));
    EXPECT_FALSE(shows("ToDelivery"));
}

} // namespace
