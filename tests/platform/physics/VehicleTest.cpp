#include "TestTruck.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace tk;

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Drive {
    PhysicsWorld& w;
    VehicleController* vc;
    void step(float steer, float throttle, float brake, float seconds) {
        vc->setInputs({steer, throttle, brake});
        w.run(seconds, kDt);
    }
};

} // namespace

TEST(Vehicle, ReachesTopSpeedWithoutPassingItAndBrakesToAStop) {
    PhysicsWorld w;
    VehicleController* vc = buildTruck(w);
    Drive d{w, vc};
    d.step(0, 0, 0, 2); // settle on the springs

    // -1 means that 50 km/h was not reached, which the lower limit on t50 then reports as a
    // failure.
    float t50 = -1, maxSpeed = 0;
    for (int i = 0; i < 60 * 60; ++i) {
        d.step(0, 1, 0, kDt);
        maxSpeed = std::max(maxSpeed, vc->speedKmh());
        // Frame i has already run, hence i + 1: reaching 50 in frame 599 gives 600 / 60 = 10
        // seconds.
        if (t50 < 0 && vc->speedKmh() >= 50) t50 = (i + 1) * kDt;
    }
    std::printf("default truck: 0-50 km/h %.1f s, top speed %.1f km/h\n", t50, maxSpeed);
    EXPECT_GT(t50, 4.0f);   // a heavy truck, not a car
    EXPECT_LT(t50, 20.0f);
    EXPECT_GT(maxSpeed, vc->topSpeed * 0.95f);
    EXPECT_LT(maxSpeed, vc->topSpeed * 1.01f);
    EXPECT_LT(std::abs(vc->transform().position().x), 1.0f); // straight on

    const Vec3 from = vc->transform().position();
    float stopTime = 0;
    while (vc->speedKmh() > 0.5f && stopTime < 20) {
        d.step(0, 0, 1, kDt);
        stopTime += kDt;
    }
    const float distance = glm::length(vc->transform().position() - from);
    std::printf("default truck: stops from %.0f km/h in %.1f s over %.0f m\n", maxSpeed, stopTime, distance);
    EXPECT_LT(stopTime, 8.0f);
    EXPECT_LT(distance, 90.0f);
    EXPECT_GT(vc->transform().up().y, 0.95f);
}

TEST(Vehicle, ComesToRestWithoutCreepOrJitterOnFlatGroundAndSlopes) {
    struct Case { float degrees; Vec3 axis; };
    // Tilted about the truck's length (sideways creep) and across it (rolling down the hill).
    for (Case c : {Case{0, kForward}, Case{3, kForward}, Case{6, kForward}, Case{6, kRight}, Case{-8, kRight}}) {
        SCOPED_TRACE(testing::Message() << c.degrees << (c.axis == kRight ? " along" : " across"));
        PhysicsWorld w(false);
        Object* ramp = w.staticBox("Ramp", {0, -0.5f, 0}, {200, 1, 200});
        ramp->transform.setRotation(glm::angleAxis(glm::radians(c.degrees), c.axis));
        VehicleController* vc = buildTruck(w, {0, 1.3f, 0});
        Drive d{w, vc};
        // The four seconds let the springs settle first, so that their motion is not counted as
        // creep.
        d.step(0, 0, 0, 4);
        const Vec3 settled = vc->transform().position();
        Vec3 last = settled;
        float maxStep = 0; // the largest movement in one frame
        for (int i = 0; i < 5 * 60; ++i) {
            d.step(0, 0, 0, kDt);
            const Vec3 p = vc->transform().position();
            maxStep = std::max(maxStep, glm::length(p - last));
            last = p;
        }
        // Two limits for two kinds of unrest: the net shift after five seconds shows slow creep,
        // the largest single step shows trembling that ends where it began. 0.5 mm a frame is 3
        // cm/s.
        EXPECT_LT(glm::length(last - settled), 0.002f);
        EXPECT_LT(maxStep, 0.0005f);
        EXPECT_EQ(vc->wheelsOnGround(), 6);
    }
}

// Full lock at walking pace until the truck has come round once: returns the circle's diameter.
float turningCircle(PhysicsWorld& w, VehicleController* vc, float steer) {
    Drive d{w, vc};
    std::vector<Vec3> path;
    float turned = 0, last = headingDegrees(vc->transform());
    for (int i = 0; i < 120 * 60 && std::abs(turned) < 360; ++i) {
        // Throttle below 12 km/h and coasting from there up hold the pace near 12 without the
        // brake.
        d.step(steer, vc->speedKmh() < 12 ? 0.6f : 0.0f, 0, kDt);
        const float h = headingDegrees(vc->transform());
        // A heading covers no more than one turn, so the small change of each frame is added up;
        // the sum can reach 360 and keeps its sign for left and right.
        turned += deltaAngle(last, h);
        last = h;
        // Every tenth frame is enough: at 12 km/h the points lie about 0.56 m apart, and the
        // comparison of all pairs below stays small.
        if (i % 10 == 0) path.push_back(vc->transform().position());
    }
    float diameter = 0;
    for (auto& a : path)
        for (auto& b : path) diameter = std::max(diameter, glm::length(a - b));
    // An unfinished circle gives -1, which the caller's lower limit of 12 m rejects.
    return std::abs(turned) >= 360 ? diameter : -1;
}

TEST(Vehicle, SteersRightAndLeftAndTheFrontWheelsShowIt) {
    float circles[2];
    for (int k = 0; k < 2; ++k) {
        const float steer = k == 0 ? 1.0f : -1.0f;
        SCOPED_TRACE(steer);
        PhysicsWorld w;
        VehicleController* vc = buildTruck(w);
        Drive d{w, vc};
        d.step(0, 0, 0, 1);
        // The checks multiply by steer to fold both directions into one: a turn to the left gives
        // a negative heading, and times -1 it is positive again.
        d.step(steer, 0.5f, 0, 2.5f);
        EXPECT_GT(headingDegrees(vc->transform()) * steer, 5.0f); // positive heading turns +z towards +x: right
        EXPECT_NEAR(vc->steeringDegrees() * steer, vc->steerAngle, 8.0f);
        // The steering wheels' objects turn with the steering; the others keep the heading.
        const Transform& front = vc->wheels[0].object->transform;
        const Transform& rear = vc->wheels[4].object->transform;
        const float axle = axleHeadingDegrees(vc->transform());
        EXPECT_NEAR(deltaAngle(axle, axleHeadingDegrees(front)), vc->steeringDegrees(), 1.0f);
        EXPECT_NEAR(deltaAngle(axle, axleHeadingDegrees(rear)), 0.0f, 1.0f);
        circles[k] = turningCircle(w, vc, steer);
    }
    std::printf("default truck: turning circle %.1f m right, %.1f m left\n", circles[0], circles[1]);
    for (float c : circles) {
        EXPECT_GT(c, 12.0f);
        EXPECT_LT(c, 32.0f);
    }
    EXPECT_NEAR(circles[0], circles[1], 0.1f * circles[0]);
}

TEST(Vehicle, HoldsAFullLockCurveAtTopSpeedWithoutRollingOver) {
    PhysicsWorld w;
    VehicleController* vc = buildTruck(w);
    Drive d{w, vc};
    d.step(0, 0, 0, 1);
    d.step(0, 1, 0, 50);
    // Fatal, because the rollover check means little if the truck enters the curve slowly.
    ASSERT_GT(vc->speedKmh(), vc->topSpeed * 0.9f);
    float minUp = 1, turned = 0, last = headingDegrees(vc->transform());
    for (int i = 0; i < 12 * 60; ++i) {
        d.step(1, 1, 0, kDt);
        // up().y is the cosine of the lean, so the 0.85 limit below allows about 32 degrees.
        minUp = std::min(minUp, vc->transform().up().y);
        const float h = headingDegrees(vc->transform());
        turned += deltaAngle(last, h);
        last = h;
    }
    std::printf("default truck: full lock at top speed turns %.0f degrees in 12 s, least upright %.3f\n", turned, minUp);
    EXPECT_GT(turned, 180.0f); // it does go round the curve
    EXPECT_GT(minUp, 0.85f); // leans, never tips
    EXPECT_EQ(vc->wheelsOnGround(), 6);
    EXPECT_GT(vc->speedKmh(), 20.0f);
}

TEST(Vehicle, IsFrozenWhileKinematicAndDrivesOnAfterwards) {
    PhysicsWorld w;
    VehicleController* vc = buildTruck(w);
    Drive d{w, vc};
    // The truck must be moving when it is frozen, to show that neither its speed nor the held
    // throttle carries it on.
    d.step(0, 1, 0, 5);
    vc->body()->setKinematic(true);
    const Vec3 held = vc->transform().position();
    d.step(0, 1, 0, 3);
    EXPECT_EQ(vc->transform().position(), held);
    EXPECT_EQ(vc->body()->velocity(), Vec3(0));
    vc->body()->setKinematic(false);
    d.step(0, 1, 0, 3);
    EXPECT_GT(vc->transform().position().z, held.z + 3);
    EXPECT_GT(vc->transform().up().y, 0.95f);
}

// However the truck got stuck (on its side, on its roof, nose down in a ditch, or high-centred
// with no wheel on the ground), it is back on its wheels after the delay, keeping its heading.
TEST(Vehicle, StuckTruckIsPutBackOnItsWheelsFromAnyPose) {
    struct Case { const char* pose; Quat rotation; bool onABlock; };
    const Quat heading = glm::angleAxis(glm::radians(60.0f), kUp);
    for (Case c : {Case{"on its side", heading * glm::angleAxis(glm::radians(90.0f), kForward), false},
                   Case{"on its roof", heading * glm::angleAxis(glm::radians(180.0f), kForward), false},
                   Case{"nose down", heading * glm::angleAxis(glm::radians(80.0f), kRight), false},
                   Case{"high-centred", heading, true}}) {
        SCOPED_TRACE(c.pose);
        PhysicsWorld w;
        VehicleController* vc = buildTruck(w, {0, 1.3f, 0});
        Drive d{w, vc};
        d.step(0, 0, 0, 1); // on its wheels first, where a reset may take it back to
        // A block under the chassis, narrower than the axles, lifts every wheel off the ground.
        if (c.onABlock) w.staticBox("Block", {0, 0.9f, 12}, {1.2f, 1.8f, 3.5f});
        vc->body()->teleport({0, c.onABlock ? 3.0f : 4.0f, 12}, c.rotation);
        d.step(0, 0, 0, 1.5f);
        EXPECT_LT(vc->wheelsOnGround(), 6) << "stuck, not yet reset";
        d.step(0, 0, 0, vc->autoResetDelay + 4);
        if (c.onABlock) EXPECT_GE(vc->resetCount(), 1);
        EXPECT_GT(vc->transform().up().y, 0.95f);
        EXPECT_GE(vc->wheelsOnGround(), 4);
        EXPECT_NEAR(headingDegrees(vc->transform()), 60.0f, 10.0f);
    }

    // The manual reset keeps the heading.
    PhysicsWorld w;
    VehicleController* vc = buildTruck(w, {0, 4, 0});
    Drive d{w, vc};
    vc->transform().setRotation(glm::angleAxis(glm::radians(60.0f), kUp) * glm::angleAxis(glm::radians(100.0f), kForward));
    d.step(0, 0, 0, 0.1f);
    vc->ResetVehicle();
    d.step(0, 0, 0, 2);
    EXPECT_NEAR(headingDegrees(vc->transform()), 60.0f, 2.0f);
    EXPECT_GT(vc->transform().up().y, 0.95f);
}

// A hard bend at 50 km/h leans the body a few degrees and full braking dips the nose; the
// anti-roll bars are what keep the lean small (with antiRoll 0 this test fails: the truck tips).
TEST(Vehicle, BodyLeansInABendAndDipsUnderBrakingOnItsSprings) {
    PhysicsWorld w;
    VehicleController* vc = buildTruck(w);
    Drive d{w, vc};
    d.step(0, 0, 0, 1);
    while (vc->speedKmh() < 50) d.step(0, 1, 0, kDt);
    float roll = 0;
    for (int i = 0; i < 4 * 60; ++i) {
        d.step(1, vc->speedKmh() < 50 ? 1.0f : 0.0f, 0, kDt);
        if (i > 2 * 60) roll = std::max(roll, glm::degrees(std::asin(std::abs(vc->transform().right().y))));
    }
    d.step(0, 1, 0, 6);
    const float cruising = glm::degrees(std::asin(-vc->transform().forward().y));
    float pitch = 0;
    for (int i = 0; i < 2 * 60; ++i) {
        d.step(0, 0, 1, kDt);
        pitch = std::max(pitch, glm::degrees(std::asin(-vc->transform().forward().y)) - cruising);
    }
    std::printf("default truck: roll at full lock at 50 km/h %.1f deg, nose pitch under full braking %.1f deg\n", roll, pitch);
    EXPECT_GT(roll, 1.5f);
    EXPECT_LT(roll, 6.0f);
    EXPECT_GT(pitch, 0.5f);
    EXPECT_LT(pitch, 4.0f);
}
