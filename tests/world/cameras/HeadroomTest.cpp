#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "world/cameras/Headroom.h"
#include "world/cameras/SmoothFollowCamera.h"

#include <gtest/gtest.h>

using namespace tk;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A truck driving along +z under a forecourt roof (5.4 m to 6.45 m, from z = 30 to 42) with the
// driving camera's near view behind it, and a tree's crown over the road before the roof.
struct Forecourt {
    Engine engine;
    Physics* physics = engine.addModule(std::make_unique<Physics>());
    Object* truck = engine.createObject("Truck");
    Object* cam = engine.createObject("Camera");
    SmoothFollowCamera* follow = cam->addComponent<SmoothFollowCamera>();
    Forecourt(bool headroom) {
        follow->target.object.reset(truck);
        follow->distance = 12;
        follow->height = 6.5f;
        follow->heightOffset = 4;
        truck->transform.setPosition({0, 0.5f, -20});
        truck->addComponent<BoxCollider>()->size = {2.5f, 3.5f, 12};
        place("Canopy", {0, 5.925f, 36}, {16, 1.05f, 12});
        place("Tree", {0, 6, 5}, {3, 2, 3});
        if (headroom) {
            auto* h = cam->addComponent<Headroom>();
            h->setRoofNames({"Canopy"});
        }
    }
    void place(const char* name, Vec3 at, Vec3 size) {
        Object* o = engine.createObject(name);
        o->transform.setPosition(at);
        o->addComponent<BoxCollider>()->size = size;
    }
    // Whether the line from the camera to the top of the truck passes through the roof.
    bool roofInTheWay() {
        const Vec3 from = cam->transform.position();
        const Vec3 to = truck->transform.position() + Vec3(0, 1.75f, 0);
        RaycastHit hit;
        return physics->raycast(from, to - from, glm::length(to - from), hit) && hit.objectName == "Canopy";
    }
};

} // namespace

// The station stop and the way out: the truck crawls in, stands under the roof, drives off.
TEST(Headroom, TheCameraComesDownUnderARoofAndKeepsTheTruckInViewThenGoesBackUp) {
    for (bool headroom : {false, true}) {
        SCOPED_TRACE(headroom);
        Forecourt f(headroom);
        for (int i = 0; i < 600; ++i) f.engine.frame(kDt); // settled behind the truck
        int hidden = 0, insideTheRoof = 0;
        float lowest = 100;
        for (int step = 0; step < 1650; ++step) { // 4 m/s, with a stop of 5 s at the pump
            const float z = -20 + step * 4 * kDt;
            f.truck->transform.setPosition({0, 0.5f, z});
            for (int stop = step == 840 ? 300 : 1; stop > 0; --stop) {
                f.engine.frame(kDt);
                const Vec3 c = f.cam->transform.position();
                hidden += f.roofInTheWay();
                insideTheRoof += std::abs(c.z - 36) < 6 && c.y > 5.4f - 0.3f;
                lowest = std::min(lowest, c.y);
            }
        }
        if (!headroom) {
            EXPECT_GT(hidden + insideTheRoof, 100); // the fault the component is there for
            continue;
        }
        EXPECT_EQ(hidden, 0);
        EXPECT_EQ(insideTheRoof, 0);
        EXPECT_GT(lowest, 3.5f); // down to under the roof, not to the ground
        EXPECT_NEAR(f.cam->transform.position().y, 7, 0.01f); // back up once past; the tree was no roof
        const Vec3 look = f.cam->transform.forward();
        EXPECT_NEAR(look.y, glm::normalize(Vec3(0, -2.5f, 12)).y, 1e-3f); // and looks as before
    }
}
