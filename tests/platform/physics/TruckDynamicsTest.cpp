// How each truck of the game carries its load: the body rolls in a hard bend and the nose dips
// under braking (so the suspension and the anti-roll bars show), yet a truck driven as on the
// road stays on its wheels.
#include "TestTruck.h"

#include "platform/core/SceneLoader.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace tk;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The body's lean to either side and its nose-down pitch, in degrees.
float rollDegrees(const Transform& t) { return glm::degrees(std::asin(std::clamp(std::abs(t.right().y), 0.0f, 1.0f))); }
float pitchDegrees(const Transform& t) { return glm::degrees(std::asin(std::clamp(-t.forward().y, -1.0f, 1.0f))); }

struct Truck : PhysicsWorld {
    VehicleController* vc = nullptr;
    explicit Truck(int n, float antiRoll = -1) : PhysicsWorld(true, std::filesystem::path(TANKER_SOURCE_DIR) / "content") {
        std::string error;
        Object* o = SceneLoader::instantiate(engine, "truck" + std::to_string(n), nullptr, error);
        EXPECT_TRUE(o) << error;
        if (!o) return;
        o->transform.setPosition({0, 0.2f, 0});
        vc = o->getComponent<VehicleController>();
        if (antiRoll >= 0) vc->antiRoll = antiRoll;
        drive(0, 0, 0, 120);
    }
    void drive(float steer, float throttle, float brake, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            vc->setInputs({steer, throttle, brake});
            engine.frame(kDt);
        }
    }
    // Holds a speed with the pedals while steering.
    void cruise(float kmh, float steer, int frames) {
        for (int i = 0; i < frames; ++i) {
            const float gap = kmh - vc->speedKmh();
            drive(steer, gap > 0 ? std::clamp(gap / 3, 0.0f, 1.0f) : 0, gap < -2 ? std::clamp(-gap / 10, 0.0f, 1.0f) : 0);
        }
    }
    void reach(float kmh) {
        for (int i = 0; i < 90 * 60 && vc->speedKmh() < kmh; ++i) drive(0, 1, 0);
    }
};

struct Figures {
    float roll60 = 0, rollTop = 0, pitchBraking = 0, leastUpright = 1, radius60 = 0;
    bool rolledOver = false, rolledOnHandbrake = false;
};

// Roll at full lock once the bend is settled (the last two of four seconds).
// The path's radius there comes from the speed and the turn rate.
float rollAtFullLock(Truck& t, float kmh, float& radius) {
    float most = 0, turned = 0, last = headingDegrees(t.vc->transform());
    for (int i = 0; i < 4 * 60; ++i) {
        t.cruise(kmh, 1, 1);
        const float h = headingDegrees(t.vc->transform());
        if (i >= 2 * 60) {
            most = std::max(most, rollDegrees(t.vc->transform()));
            turned += std::abs(deltaAngle(last, h));
        }
        last = h;
    }
    radius = kmh / 3.6f / std::max(glm::radians(turned) / 2.0f, 1e-3f);
    return most;
}

// Full lock one way, then the other, then straight on; true when the truck ends up on its side.
bool swerveRollsOver(Truck& t, bool handbrake, float& leastUpright) {
    for (int i = 0; i < 6 * 60; ++i) {
        t.vc->setInputs({i < 90 ? 1.0f : i < 180 ? -1.0f : 0.0f, i < 180 ? 1.0f : 0.0f, 0, handbrake && i < 180});
        t.engine.frame(kDt);
        leastUpright = std::min(leastUpright, t.vc->transform().up().y);
    }
    return leastUpright < 0.3f;
}

Figures measure(int n, float antiRoll = -1) {
    Figures f;
    {
        Truck t(n, antiRoll);
        t.reach(60);
        f.roll60 = rollAtFullLock(t, 60, f.radius60);
    }
    const float top = [&] { Truck t(n); return t.vc->topSpeed * 0.97f; }();
    {
        Truck t(n, antiRoll);
        t.reach(top);
        float most = 0;
        for (int i = 0; i < 4 * 60; ++i) {
            t.drive(1, 1, 0);
            most = std::max(most, rollDegrees(t.vc->transform()));
        }
        f.rollTop = most;
    }
    {
        Truck t(n, antiRoll);
        t.reach(top);
        t.drive(0, 1, 0, 60);
        const float cruising = pitchDegrees(t.vc->transform());
        for (int i = 0; i < 3 * 60; ++i) {
            t.drive(0, 0, 1);
            f.pitchBraking = std::max(f.pitchBraking, pitchDegrees(t.vc->transform()) - cruising);
        }
    }
    {
        Truck t(n, antiRoll);
        t.reach(top);
        f.rolledOver = swerveRollsOver(t, false, f.leastUpright);
    }
    {
        Truck t(n, antiRoll);
        t.reach(top);
        float least = 1;
        f.rolledOnHandbrake = swerveRollsOver(t, true, least);
    }
    return f;
}

} // namespace

// The figures of every truck, and what each must show. Without the anti-roll bars (antiRoll 0)
// the trucks roll over at full lock at 60 km/h, and this test fails.
TEST(TruckDynamics, BodyRollsAndPitchesOnItsSuspensionAndStaysOnItsWheels) {
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        const Figures f = measure(n);
        std::printf("truck%d: roll at full lock 60 km/h %.1f deg (path radius %.0f m), at top speed %.1f deg; "
                    "nose pitch braking from top speed %.1f deg; full-lock swerve at top speed: least upright %.2f, %s; "
                    "the same on the handbrake: %s\n",
                    n, f.roll60, f.radius60, f.rollTop, f.pitchBraking, f.leastUpright,
                    f.rolledOver ? "rolls over" : "stays up", f.rolledOnHandbrake ? "rolls over" : "stays up");
        EXPECT_GT(f.roll60, 2.0f) << "a loaded tanker leans into a hard bend";
        EXPECT_LT(f.roll60, 6.0f);
        EXPECT_GT(f.rollTop, 2.0f);
        EXPECT_LT(f.rollTop, 7.0f);
        EXPECT_GT(f.pitchBraking, 0.8f) << "the nose dips under full braking";
        EXPECT_LT(f.pitchBraking, 4.0f);
        EXPECT_FALSE(f.rolledOver);
        // Pushed, the front tyres give up before the truck tips: the path at full lock at 60 km/h
        // is far wider than the turning circle at walking pace (12 to 14 m across).
        EXPECT_GT(f.radius60, 20.0f) << "understeer";
    }
}

// Provoked: at top speed with its right-hand wheels up a kicker (a plank rising 2 m over 8 m),
// every truck goes over onto its side; a few seconds later the reset has it back on its
// wheels, heading the way it went.
TEST(TruckDynamics, AKickerUnderOneSideRollsItOverAndTheResetPutsItBack) {
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        Truck t(n);
        ASSERT_TRUE(t.vc);
        t.reach(t.vc->topSpeed * 0.97f);
        const Transform& tr = t.vc->transform();
        ASSERT_NEAR(headingDegrees(tr), 0.0f, 2.0f) << "straight down +z";
        // The plank's low end lies on the ground 25 m ahead, under the right-hand wheels only.
        const float tilt = std::asin(2.0f / 8.0f), thick = 0.4f;
        const float side = tr.right().x > 0 ? 1.0f : -1.0f;
        Object* kicker = t.staticBox("Kicker", {tr.position().x + side * 1.2f, 4 * std::sin(tilt) - thick / 2 * std::cos(tilt),
                                                tr.position().z + 25 + 4 * std::cos(tilt)},
                                     {1.0f, thick, 8.0f});
        kicker->transform.setRotation(glm::angleAxis(-tilt, kRight));

        float least = 1;
        for (int i = 0; i < 5 * 60; ++i) {
            t.drive(0, 1, 0);
            least = std::min(least, tr.up().y);
        }
        const float heading = headingDegrees(tr);
        std::printf("truck%d over a kicker at %.0f km/h: least upright %.2f\n", n, t.vc->topSpeed * 0.97f, least);
        EXPECT_LT(least, 0.3f) << "on its side or its roof";

        t.drive(0, 0, 0, int((t.vc->autoResetDelay + 4) * 60));
        EXPECT_GE(t.vc->resetCount(), 1);
        EXPECT_GT(tr.up().y, 0.95f);
        EXPECT_GE(t.vc->wheelsOnGround(), 4);
        EXPECT_NEAR(deltaAngle(heading, headingDegrees(tr)), 0.0f, 30.0f);
    }
}
