// Traffic vehicles: speeding up per frame, steering to the waypoint, moving on at triggers.
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"
#include "world/traffic/AiS.h"

#include <gtest/gtest.h>

namespace {

struct Traffic : ::testing::Test {
    TestWorld w;
    tk::Object* car = w.object("Car");
    AiS* ai = car->addComponent<AiS>();

    // Appends to the vehicle's route, so the order of the calls is the order in which the
    // waypoints are visited.
    tk::Object* waypoint(const std::string& name, tk::Vec3 at) {
        tk::Object* o = w.object(name);
        o->transform.setPosition(at);
        ai->waypoints.push_back({});
        ai->waypoints.back().object.reset(o);
        return o;
    }
};

TEST_F(Traffic, GainsSpeedEveryFrameUpToTheLimit) {
    // The gain per frame is accel squared and does not depend on the frame time: 0.8 gives 0.64, 4
    // gives 16, and 1 with a limit of 2.5 runs through 1, 2 and 2.5.
    const struct { float accel, limit; int framesToTop; } cases[] = {
        {0.8f, 10, 16}, // 0.64 a frame: 9.6 after 15 frames, the limit in the 16th
        {4, 10, 1},     // 16 on the first step, clamped to 10
        {1, 2.5f, 3},
    };
    for (const auto& c : cases) {
        TestWorld world;
        auto* v = world.object("Car")->addComponent<AiS>();
        v->accel = c.accel;
        v->speedLimit = c.limit;
        // For the case that needs one frame this runs none, and the check below sees the starting
        // speed.
        world.frames(c.framesToTop - 1);
        EXPECT_LT(v->getCurrentSpeed(), c.limit) << "accel " << c.accel;
        world.frames(1);
        // Exact equality holds because the speed is clamped to the limit itself and does not
        // merely come close to it.
        EXPECT_EQ(v->getCurrentSpeed(), c.limit) << "accel " << c.accel;
        world.frames(30);
        EXPECT_EQ(v->getCurrentSpeed(), c.limit) << "holds the limit";
    }
}

TEST_F(Traffic, MovesAlongItsFacingByFrameTimeTimesSpeed) {
    car->transform.setEulerAngles({0, 90, 0}); // facing +x
    w.frames(1);
    // The speed is raised before the move, so the first frame already covers 0.64 times the frame
    // time. The second adds 1.28 times the frame time, which the next check sums up.
    EXPECT_NEAR(car->transform.position().x, w.dt * 0.64f, 1e-6);
    w.frames(1);
    EXPECT_NEAR(car->transform.position().x, w.dt * (0.64f + 1.28f), 1e-6);
    EXPECT_NEAR(car->transform.position().z, 0, 1e-6);
}

TEST_F(Traffic, SteersFromTheSecondFrameTowardsTheWaypointIn3D) {
    waypoint("Up the hill", {0, 10, 10}); // 45 degrees up, straight ahead
    ai->rotationDamping = 1 / w.dt;       // turns fully each frame
    w.frames(1);
    EXPECT_NEAR(glm::distance(car->transform.forward(), tk::kForward), 0, 1e-6) << "no waypoint chosen yet";
    // The waypoint is set by the end of the first frame although the vehicle has not turned, so
    // steering comes before the choice within a frame and takes effect from the second one.
    EXPECT_EQ(ai->getWaypoint(), w->findObject("Up the hill"));
    w.frames(1);
    const tk::Vec3 f = car->transform.forward();
    // At 45 degrees both components are about 0.707. They differ slightly because the vehicle has
    // already rolled a little towards the waypoint's foot, hence the tolerance.
    EXPECT_NEAR(f.y, f.z, 1e-3) << "unlike the arrow, the vehicle pitches towards its waypoint";
    EXPECT_GT(f.y, 0.6f);
}

TEST_F(Traffic, WithoutSmoothRotationNeverTurns) {
    // The waypoint lies at a right angle to the direction of travel, so the slightest steering
    // would show up in x.
    waypoint("Beside", {50, 0, 0});
    ai->smoothRotation = false;
    w.frames(120);
    EXPECT_NEAR(car->transform.position().x, 0, 1e-4);
    EXPECT_GT(car->transform.position().z, 15);
}

TEST_F(Traffic, WithoutWaypointsDrivesStraightOn) {
    car->transform.setEulerAngles({0, -90, 0});
    w.frames(60);
    tk::BoxCollider trigger; // any trigger volume; the vehicle does not look at it
    // Calls the handler directly with an empty route, where there is no next index to wrap to. The
    // vehicle has to keep its heading and its speed.
    ai->onTriggerEnter(trigger);
    w.frames(60);
    EXPECT_EQ(ai->getWaypoint(), nullptr);
    EXPECT_EQ(ai->getCurrentSpeed(), 10);
    EXPECT_NEAR(car->transform.position().z, 0, 1e-4);
    EXPECT_LT(car->transform.position().x, -15);
}

// Driving through trigger volumes of the physics world, none of them a waypoint.
TEST_F(Traffic, EveryTriggerMovesTheRouteOnAndItLoops) {
    w->addModule(std::make_unique<tk::Physics>());
    car->addComponent<tk::BoxCollider>()->size = {2, 1.5f, 4};
    // The vehicle moves itself by its transform; the kinematic body lets it take part in trigger
    // events without being pushed by the simulation.
    car->addComponent<tk::Rigidbody>()->setKinematic(true);
    ai->smoothRotation = false; // straight down the lane
    // The waypoints lie far beyond the last gate at z 80, so the index can change only because of
    // the gates and not because a waypoint was reached.
    tk::Object* points[] = {waypoint("W0", {0, 0, 300}), waypoint("W1", {0, 0, 400}), waypoint("W2", {0, 0, 500})};
    for (int i = 0; i < 4; ++i) {
        tk::Object* gate = w.object("Gate" + std::to_string(i));
        gate->transform.setPosition({0, 0, 20.0f + 20.0f * i});
        auto* box = gate->addComponent<tk::BoxCollider>();
        box->size = {6, 3, 1};
        box->isTrigger = true;
    }
    // Four gates on a route of three waypoints: the index starts at 0, goes to 1 and 2, wraps to 0
    // and ends at 1.
    const int expected[] = {1, 2, 0, 1};
    std::vector<int> seen;
    // Stops once the car is past the last gate, and after 600 frames at the latest, so a car that
    // stands still fails the checks below and does not hang the test.
    for (int frame = 0; frame < 60 * 10 && car->transform.position().z < 95; ++frame) {
        w.frames(1);
        // Records changes only. Before the first entry the comparison is with the starting index
        // 0, so the start itself is not listed.
        if (seen.empty() ? ai->getWPindexPointer() != 0 : ai->getWPindexPointer() != seen.back())
            seen.push_back(ai->getWPindexPointer());
    }
    EXPECT_EQ(seen, std::vector<int>(std::begin(expected), std::end(expected)));
    EXPECT_EQ(ai->getWaypoint(), points[1]);
    EXPECT_EQ(ai->getCurrentSpeed(), 10) << "a trigger never slows the vehicle";
}

} // namespace
