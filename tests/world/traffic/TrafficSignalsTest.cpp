// Traffic lights: the two phases take turns, vehicles stop at a red line and queue behind each
// other, a green one lets them go, and traffic on the crossing road is never held.
#include "support/TestWorld.h"
#include "world/traffic/AiS.h"
#include "world/traffic/TrafficSignals.h"

#include <gtest/gtest.h>

namespace {

using Light = TrafficSignals::Light;

struct Junction : ::testing::Test {
    TestWorld w;
    TrafficSignals* signals = nullptr;

    // Road 0 comes in from the south driving north (+z) and stops at z = -12; road 1 comes in
    // from the west driving east (+x) and stops at x = -12.
    void SetUp() override {
        tk::Object* j = w.object("Junction");
        signals = j->addComponent<TrafficSignals>();
        signals->greenTime = 10;
        signals->amberTime = 2;
        signals->allRedTime = 1;
        const struct { tk::Vec3 at; float yaw; } roads[] = {{{2.5f, 0, -12}, 0}, {{-12, 0, -2.5f}, 90}};
        for (int i = 0; i < 2; ++i) {
            tk::Object* stop = w.object("Stop" + std::to_string(i));
            stop->transform.setPosition(roads[i].at);
            stop->transform.setEulerAngles({0, roads[i].yaw, 0});
            signals->stops.push_back({});
            signals->stops.back().object.reset(stop);
            signals->phases.push_back(i);
        }
    }

    AiS* car(tk::Vec3 at, float yaw) {
        tk::Object* o = w.object("Car");
        o->transform.setPosition(at);
        o->transform.setEulerAngles({0, yaw, 0});
        AiS* ai = o->addComponent<AiS>();
        ai->speedLimit = 9;
        return ai;
    }
};

TEST_F(Junction, PhasesTakeTurnsWithAmberAndAllRedBetween) {
    const struct { float at; Light road0, road1; } cases[] = {
        {0.5f, Light::Green, Light::Red}, {10.5f, Light::Amber, Light::Red}, {12.5f, Light::Red, Light::Red},
        {13.5f, Light::Red, Light::Green}, {23.5f, Light::Red, Light::Amber}, {26.5f, Light::Green, Light::Red},
    };
    float now = 0;
    for (const auto& c : cases) {
        w.frames(int((c.at - now) / w.dt + 0.5f));
        now = c.at;
        EXPECT_EQ(signals->light(0), c.road0) << "at " << c.at << " s";
        EXPECT_EQ(signals->light(1), c.road1) << "at " << c.at << " s";
    }
}

TEST_F(Junction, RedStopsTheQueueAtTheLineAndGreenLetsItGo) {
    // Road 1 is red for the first 13 s; two cars come up to its line one behind the other.
    AiS* first = car({-40, 0, -2.5f}, 90);
    AiS* second = car({-52, 0, -2.5f}, 90);
    w.frames(int(9 / w.dt));
    const float x1 = first->transform().position().x, x2 = second->transform().position().x;
    EXPECT_LE(x1, -12.0f) << "the first stops before the line";
    EXPECT_GT(x1, -14.0f) << "and close to it";
    EXPECT_LT(x2, x1 - 5.0f) << "the second stops behind the first";
    EXPECT_NEAR(first->getCurrentSpeed(), 0, 0.05f);
    w.frames(int(6 / w.dt)); // green from 13 s on
    EXPECT_GT(first->transform().position().x, 0.0f) << "green: through the junction";
    EXPECT_GT(second->transform().position().x, -12.0f);
}

TEST_F(Junction, TrafficOnGreenAndVehiclesPastTheLineAreNotHeld) {
    AiS* onGreen = car({2.5f, 0, -40}, 0);      // road 0, green at first
    AiS* pastLine = car({-10, 0, -2.5f}, 90);   // road 1 (red) but over its line already
    AiS* otherWay = car({-20, 0, 2.5f}, 270);   // leaving westwards on road 1's far lane
    w.frames(int(3 / w.dt));
    EXPECT_GT(onGreen->transform().position().z, -20.0f);
    EXPECT_GT(pastLine->transform().position().x, 0.0f);
    EXPECT_LT(otherWay->transform().position().x, -30.0f);
}

} // namespace
