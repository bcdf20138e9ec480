#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "world/cameras/SmoothFollowCamera.h"
#include "world/cameras/VeiwTester.h"

#include <gtest/gtest.h>

using namespace tk;

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Rig {
    // Declared first because members initialise in declaration order and the ones below are made
    // from the engine.
    Engine engine;
    Physics* physics = engine.addModule(std::make_unique<Physics>());
    Object* cam = engine.createObject("Camera");
    SmoothFollowCamera* follow = cam->addComponent<SmoothFollowCamera>(); // no target: stays put
    VeiwTester* tester = cam->addComponent<VeiwTester>();
    Rig() {
        follow->distance = 6.5f;
        cam->transform.setPosition({0, 1, 0}); // looking along +z
    }
    Object* box(const std::string& name, Vec3 at, bool renderer, const std::string& tag = {}) {
        Object* o = engine.createObject(name);
        o->tag = tag;
        o->transform.setPosition(at);
        o->addComponent<BoxCollider>()->size = {10, 6, 1};
        if (renderer) o->addComponent<MeshRenderer>();
        return o;
    }
    void run(float seconds) {
        // Adding 0.5 rounds to the nearest frame count, so run(kDt) is one frame despite float
        // error, and 0.5 s is 30 frames.
        for (int i = 0; i < int(seconds / kDt + 0.5f); ++i) engine.frame(kDt);
    }
};

} // namespace

TEST(VeiwTester, WallPullsTheCameraInAndTheTruckLetsItOutOnceClear) {
    Rig r;
    Object* wall = r.box("Wall", {0, 1, 10}, true);
    float lowest = 100;
    for (int i = 0; i < 180; ++i) {
        r.run(kDt);
        lowest = std::min(lowest, r.follow->distance);
    }
    EXPECT_NEAR(r.follow->distance, 2.0f, 0.01f);
    EXPECT_GE(lowest, 2.0f); // never past the target
    const Vec3 stored = r.tester->lastInterruptedPoint();
    // The wall is 1 deep and centred at z 10, so its near face is at 9.5.
    EXPECT_NEAR(stored.z, 9.5f, 0.01f);
    EXPECT_NEAR(stored.y, 1 + 0.1f * 9.5f, 0.02f); // the ray points slightly up

    // The truck comes into view, but the camera is still near the stored point: no change.
    r.engine.destroy(wall);
    r.box("Truck", {0, 1, 8}, true, "Player");
    r.cam->transform.setPosition({0, 1, 6});
    // From z 6 the stored point is about 3.6 units away (3.5 along z, 0.95 up), inside the 4.5
    // limit.
    r.run(1);
    EXPECT_NEAR(r.follow->distance, 2.0f, 0.01f);

    // More than 4.5 units from it: the distance eases back out to 6.5.
    r.cam->transform.setPosition({0, 1, 4.9f});
    // From z 4.9 the gap along z alone is 4.6, so the limit is passed.
    r.run(3);
    EXPECT_NEAR(r.follow->distance, 6.5f, 0.01f);
    EXPECT_LE(r.follow->distance, 6.5f);
}

TEST(VeiwTester, WhatCountsAsBlockingTheView) {
    struct Case { const char* name; bool renderer; bool blocked; };
    // A collider without a renderer blocks only under the terrain name with a capital T, which may
    // stand in the middle of the name.
    for (Case c : {Case{"Wall", true, true}, Case{"Wall", false, false}, Case{"BigTerrain2", false, true},
                   Case{"terrain", false, false}}) {
        SCOPED_TRACE(c.name);
        Rig r;
        r.box(c.name, {0, 1, 10}, c.renderer);
        r.run(0.5f);
        EXPECT_EQ(r.follow->distance < 6.0f, c.blocked);
    }
}

// Content can name objects that hide the truck without a renderer of their own (buildings drawn
// in batches keep only their colliders), by the start of the name.
TEST(VeiwTester, NamedCollidersWithoutARendererBlockTheViewToo) {
    struct Case { const char* name; bool blocked; };
    for (Case c : {Case{"Building12", true}, Case{"Building", true}, Case{"OldBuilding", false}, Case{"ParkedCar3", false}}) {
        SCOPED_TRACE(c.name);
        Rig r;
        r.tester->setHidingNames({"Building"});
        r.box(c.name, {0, 1, 10}, false);
        r.run(0.5f);
        EXPECT_EQ(r.follow->distance < 6.0f, c.blocked);
    }
}
