// The delayed starters of the traffic.
#include "support/TestWorld.h"
#include "world/traffic/OnOff.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Starter {
    const char* name;
    float delay;
    // Hides the component type behind a plain call, since addComponent needs it as a template
    // argument and the table has to hold three different types.
    std::function<void(tk::Object&)> add;
};

const Starter kStarters[] = {
    {"OnOff1", 31, [](tk::Object& o) { o.addComponent<OnOff1>(); }},
    {"OnOff2", 42, [](tk::Object& o) { o.addComponent<OnOff2>(); }},
    {"OnOffScritp", 15, [](tk::Object& o) { o.addComponent<OnOffScritp>(); }},
};

struct Parked {
    TestWorld w;
    tk::Object* car = w.object("Car");
    AiS* ai = car->addComponent<AiS>();
    // The vehicle is off before the first frame, so a later enabled() can only come from the
    // starter.
    Parked() { ai->setEnabled(false); }
};

TEST(OnOff, SwitchesTheVehicleOnOnceTheDelayHasPassed) {
    for (const Starter& s : kStarters) {
        Parked p;
        s.add(*p.car);
        // Checks 0.1 s before and 0.1 s after the delay, which for 31 s means 30.9 and 31.1.
        p.w.seconds(s.delay - 0.1f);
        EXPECT_FALSE(p.ai->enabled()) << s.name;
        EXPECT_EQ(p.car->transform.position(), tk::Vec3(0)) << s.name << ": parked until then";
        p.w.seconds(0.2f);
        EXPECT_TRUE(p.ai->enabled()) << s.name;
        EXPECT_GT(p.car->transform.position().z, 0) << s.name << ": under way";
    }
}

TEST(OnOff, StoppedGameTimeHoldsTheDelay) {
    Parked p;
    p.car->addComponent<OnOffScritp>();
    p.w.seconds(5);
    p.w->time().timeScale = 0;
    p.w.seconds(10);
    p.w->time().timeScale = 1;
    // Game time is now 5 + 9.9 = 14.9 s, just short of 15, though 24.9 s of frames have run. The
    // last 0.2 s brings it to 15.1.
    p.w.seconds(9.9f);
    EXPECT_FALSE(p.ai->enabled()) << "24.9 s after its first frame, 10 of them stopped";
    p.w.seconds(0.2f);
    EXPECT_TRUE(p.ai->enabled());
}

TEST(OnOff, KeepsTheVehicleOnInEveryFrameAfterwards) {
    Parked p;
    p.car->addComponent<OnOffScritp>();
    p.w.seconds(16);
    for (int i = 0; i < 3; ++i) {
        // Switching the vehicle off by hand after the delay shows that the starter sets it in each
        // frame and not just once.
        p.ai->setEnabled(false);
        p.w.frames(1);
        EXPECT_TRUE(p.ai->enabled()) << "switched on again in the next frame";
    }
}

TEST(OnOff, ADeactivatedObjectWaitsTheWholeDelayAgain) {
    Parked p;
    p.car->addComponent<OnOffScritp>();
    p.w.seconds(10);
    p.car->setActive(false);
    p.w.seconds(10);
    p.car->setActive(true);
    // If the first 10 s still counted, the total would be 24.8 s and the vehicle long since on. It
    // is off at 14.8 s after reactivation and on at 15.2 s.
    p.w.seconds(14.8f);
    EXPECT_FALSE(p.ai->enabled());
    p.w.seconds(0.4f);
    EXPECT_TRUE(p.ai->enabled());
}

TEST(OnOff, WithoutAVehicleDoesNothing) {
    TestWorld w;
    tk::Object* post = w.object("Post");
    post->addComponent<OnOffScritp>();
    w.seconds(20);
    // Twenty seconds is past the 15 s delay, and the starter has neither added a vehicle component
    // of its own nor logged anything.
    EXPECT_EQ(post->components().size(), 1u);
    EXPECT_TRUE(w->log().lines().empty());
}

} // namespace
