/*
 * Drives each of five truck prefabs through a scripted run and checks the results against fixed
 * limits. Each manoeuvre starts in its own world, which loads the prefab, lets it settle and then
 * steps the engine frame by frame with chosen inputs. The measured figures come back as plain
 * numbers, and a further world supplies the prefab's settings and objects to compare them with.
 */
#include "TestTruck.h"

#include "platform/core/SceneLoader.h"
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace tk;

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Figures {
    // The -1 means 50 km/h was never reached, so such a truck fails the lower limit on the time.
    float zeroTo50 = -1, topSpeed = 0, stopDistance = 0, turningCircle = 0, leanAtSpeed = 1;
};

struct PrefabWorld : PhysicsWorld {
    VehicleController* vc = nullptr;
    explicit PrefabWorld(int truck) : PhysicsWorld(true, std::filesystem::path(TANKER_SOURCE_DIR) / "content") {
        std::string error;
        Object* o = SceneLoader::instantiate(engine, "truck" + std::to_string(truck), nullptr, error);
        // A failed load is recorded without stopping, and vc stays null. Callers must test vc
        // before calling drive(), which dereferences it.
        EXPECT_TRUE(o) << error;
        if (!o) return;
        o->transform.setPosition({0, 0.2f, 0});
        vc = o->getComponent<VehicleController>();
    }
    void drive(float steer, float throttle, float brake, int frames = 1) {
        // Set before every frame: the prefab's own driver hands the truck the (idle) keyboard.
        for (int i = 0; i < frames; ++i) {
            vc->setInputs({steer, throttle, brake});
            engine.frame(kDt);
        }
    }
};

Figures measure(int truck) {
    Figures f;
    {
        PrefabWorld w(truck);
        if (!w.vc) return f;
        w.drive(0, 0, 0, 120);
        for (int i = 0; i < 70 * 60; ++i) {
            w.drive(0, 1, 0);
            f.topSpeed = std::max(f.topSpeed, w.vc->speedKmh());
            // Frame i ends at (i + 1) * kDt, so reaching 50 km/h on i = 599 gives 10 s. Only the
            // first crossing counts.
            if (f.zeroTo50 < 0 && w.vc->speedKmh() >= 50) f.zeroTo50 = (i + 1) * kDt;
        }
        // Full lock at top speed, then the brakes.
        for (int i = 0; i < 8 * 60; ++i) {
            w.drive(1, 1, 0);
            f.leanAtSpeed = std::min(f.leanAtSpeed, w.vc->transform().up().y);
        }
        // The bend costs speed, so 20 seconds straight ahead at full throttle come before the
        // braking distance is taken.
        w.drive(0, 1, 0, 20 * 60);
        const Vec3 from = w.vc->transform().position();
        for (int i = 0; i < 30 * 60 && w.vc->speedKmh() > 0.5f; ++i) w.drive(0, 0, 1);
        f.stopDistance = glm::length(w.vc->transform().position() - from);
    }
    {
        PrefabWorld w(truck);
        if (!w.vc) return f;
        w.drive(0, 0, 0, 120);
        std::vector<Vec3> path;
        float turned = 0, last = headingDegrees(w.vc->transform());
        for (int i = 0; i < 120 * 60 && turned < 360; ++i) {
            // Throttle is cut from 12 km/h up, which keeps the truck slow enough for a tight
            // circle.
            w.drive(1, w.vc->speedKmh() < 12 ? 0.6f : 0.0f, 0);
            const float h = headingDegrees(w.vc->transform());
            // The heading wraps at 180 degrees, so the turn is summed from the small change in
            // each frame.
            turned += deltaAngle(last, h);
            last = h;
            if (i % 10 == 0) path.push_back(w.vc->transform().position());
        }
        // The widest gap between any two sampled points is the circle's diameter, with no need to
        // find its centre.
        for (auto& a : path)
            for (auto& b : path) f.turningCircle = std::max(f.turningCircle, glm::length(a - b));
    }
    return f;
}

} // namespace

// Every truck of the game drives like a loaded tanker: slow to pick up speed, faster trucks
// later in the line-up, a bus-like turning circle, and no roll-over at full lock at top speed.
TEST(TruckPrefabs, DriveWithinTheirFigures) {
    float previousTop = 0;
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        const Figures f = measure(n);
        PrefabWorld w(n);
        ASSERT_TRUE(w.vc);
        std::printf("truck%d: 0-50 km/h %.1f s, top speed %.1f km/h (set %.0f), turning circle %.1f m, "
                    "stops from top speed in %.0f m, least upright at full lock %.3f\n",
                    n, f.zeroTo50, f.topSpeed, w.vc->topSpeed, f.turningCircle, f.stopDistance, f.leanAtSpeed);
        EXPECT_GT(f.zeroTo50, 5.0f);
        EXPECT_LT(f.zeroTo50, 16.0f);
        EXPECT_GT(f.topSpeed, w.vc->topSpeed * 0.95f);
        EXPECT_LT(f.topSpeed, w.vc->topSpeed * 1.01f);
        // Compares measured speeds, so the prefabs must be numbered from slowest to fastest.
        EXPECT_GT(f.topSpeed, previousTop);
        previousTop = f.topSpeed;
        EXPECT_GT(f.turningCircle, 16.0f);
        EXPECT_LT(f.turningCircle, 34.0f);
        EXPECT_LT(f.stopDistance, 110.0f);
        // An upright component of 0.85 is a tilt of about 32 degrees.
        EXPECT_GT(f.leanAtSpeed, 0.85f);

        // What the game relies on: the camera's follow point, a "Player" tag, meshes that draw.
        Object& root = w.vc->gameObject();
        EXPECT_EQ(root.tag, "Player");
        EXPECT_TRUE(root.find("FollowedObject"));
        EXPECT_EQ(w.vc->wheels.size(), 6u);
        EXPECT_TRUE(root.getComponentInChildren<MeshRenderer>());
    }
}
