/*
 * Runs the follow camera and the look-at component in a bare engine with fixed frames and compares
 * their transforms with values worked out by hand. Rig supplies an engine, a target at the origin
 * and a camera following it with the component's default settings. Tests that measure a single
 * step first let the camera settle for many seconds, so that the step starts from a known rest
 * position. Input and knocks reach the camera through the engine's input module and the
 * MissionEvents service.
 */
#include "core/MissionEvents.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "world/cameras/LookAtBehaviour.h"
#include "world/cameras/SmoothFollowCamera.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tk;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The members are built in order: the engine must come first, since the initialisers below it
// create objects in it.
struct Rig {
    Engine engine;
    Object* target = engine.createObject("FollowedObject");
    Object* cam = engine.createObject("Camera");
    SmoothFollowCamera* follow = cam->addComponent<SmoothFollowCamera>();
    Rig() { follow->target.object.reset(target); }
    void run(float seconds) {
        // Rounds to whole frames, so run(kDt) is exactly one frame and run(1.05f) is 63. The count
        // ignores the time scale, so a paused engine still gets its frames.
        for (int i = 0; i < int(seconds / kDt + 0.5f); ++i) engine.frame(kDt);
    }
};

} // namespace

TEST(SmoothFollowCamera, SettlesBehindAndAboveTheTargetLookingAtIt) {
    Rig r;
    r.run(20);
    const Vec3 p = r.cam->transform.position();
    EXPECT_NEAR(p.x, 0, 1e-3f);
    // With the target at the origin facing +z, the default height of 5 and distance of 10 put the
    // camera at (0, 5, -10).
    EXPECT_NEAR(p.y, 5, 1e-3f);
    EXPECT_NEAR(p.z, -10, 1e-3f);
    const Vec3 f = r.cam->transform.forward();
    const Vec3 wanted = glm::normalize(Vec3(0, -5, 10));
    EXPECT_NEAR(glm::length(f - wanted), 0, 1e-3f);
}

TEST(SmoothFollowCamera, EasesTheShortWayRoundTheCircle) {
    struct Case { float from, to, step; };
    // One frame closes rotationDamping x frame time of the gap, whichever way is shorter.
    for (Case c : {Case{350, 10, 20 * 3 * kDt}, Case{10, 350, -20 * 3 * kDt}, Case{90, 100, 10 * 3 * kDt}}) {
        SCOPED_TRACE(c.from);
        Rig r;
        r.target->transform.setEulerAngles({0, c.from, 0});
        r.run(30);
        // The step is measured from here, so a camera that has not settled would make the result
        // meaningless. deltaAngle keeps the comparison valid across the 360 degree wrap.
        ASSERT_NEAR(deltaAngle(c.from, r.cam->transform.eulerAngles().y), 0, 0.01f);
        r.target->transform.setEulerAngles({0, c.to, 0});
        r.run(kDt);
        EXPECT_NEAR(deltaAngle(c.from, r.cam->transform.eulerAngles().y), c.step, 0.01f);
    }
}

TEST(SmoothFollowCamera, HeightLagsBehindAndAClearedTargetFreezesTheCamera) {
    Rig r;
    r.run(20);
    r.target->transform.setPosition({0, 10, 0});
    r.run(kDt);
    // The wanted height jumps from 5 to 15. One frame closes 2 / 60 of that gap of 10, giving
    // about 5.33.
    EXPECT_NEAR(r.cam->transform.position().y, 5 + 10 * 2 * kDt, 1e-3f);

    const Vec3 pos = r.cam->transform.position();
    const Quat rot = r.cam->transform.rotation();
    r.follow->target = {};
    // Moves the object the camera used to follow; the exact comparisons below show that nothing of
    // the old link is left.
    r.target->transform.setPosition({40, 0, 40});
    r.run(1);
    EXPECT_EQ(r.cam->transform.position(), pos);
    EXPECT_EQ(r.cam->transform.rotation(), rot);
}

TEST(SmoothFollowCamera, ChangeCameraViewTurnsThePivotAndLocksForASecond) {
    Rig r;
    r.target->transform.setLocalEulerAngles({10, 0, 5}); // pitch and roll are cleared
    auto yaw = [&] { return r.target->transform.localEulerAngles().y; };

    r.follow->ChangeCameraView();
    EXPECT_NEAR(yaw(), 90, 1e-3f);
    EXPECT_NEAR(r.target->transform.localEulerAngles().x, 0, 1e-3f);
    EXPECT_NEAR(r.target->transform.localEulerAngles().z, 0, 1e-3f);
    r.run(0.5f);
    // Half a second after the first change, so the yaw must stay at 90 and not go on to 180.
    r.follow->ChangeCameraView(); // inside the lock: ignored
    EXPECT_NEAR(yaw(), 90, 1e-3f);

    r.engine.time().timeScale = 0; // paused: the lock does not run out
    // Three seconds of frames with the time scale at 0 add no game time, so the rest of the lock
    // is still to run.
    r.run(3);
    r.follow->ChangeCameraView();
    EXPECT_NEAR(yaw(), 90, 1e-3f);
    r.engine.time().timeScale = 1;

    for (float expected : {180.0f, 270.0f, 0.0f}) {
        // Slightly over a second, to outlast the lock started by the previous change.
        r.run(1.05f);
        r.follow->ChangeCameraView();
        EXPECT_NEAR(deltaAngle(expected, yaw()), 0, 1e-3f);
    }

    r.follow->target = {};
    r.run(1.05f);
    r.follow->ChangeCameraView(); // no target: nothing happens, and nothing breaks
    // A call without a target must not start the lock either.
    EXPECT_TRUE(r.follow->readyToChange());
}

// A knock on the truck, told on the mission's events, shakes the camera about where it stands,
// the harder knock the more, and the shake dies away; a camera gone hears no more knocks.
TEST(SmoothFollowCamera, AKnockOnTheTruckShakesItByItsForceAndDiesAway) {
    Rig r;
    r.run(20);
    const Vec3 rest = r.cam->transform.position();
    // Returns the farthest the camera gets from rest in the 12 frames after a knock. It then waits
    // two seconds and checks that the camera is back, so the next knock starts from the same
    // place.
    auto knock = [&](float force) {
        r.engine.service<MissionEvents>().knocks.raise(force);
        float most = 0;
        for (int i = 0; i < 12; ++i) {
            r.run(kDt);
            most = std::max(most, glm::length(r.cam->transform.position() - rest));
        }
        r.run(2);
        EXPECT_NEAR(glm::length(r.cam->transform.position() - rest), 0, 1e-3f) << "the shake has died away";
        return most;
    };
    // The light knock has force 0 and must still be visible, so the shake has a minimum that does
    // not depend on the force.
    const float light = knock(0), hard = knock(1);
    EXPECT_GT(light, 0.05f);
    EXPECT_GT(hard, 2.5f * light);

    r.engine.destroy(r.cam);
    // The destroyed camera is removed during this frame. Raising the event afterwards must find no
    // listener left behind, which the count of 0 confirms.
    r.run(kDt);
    r.engine.service<MissionEvents>().knocks.raise(1);
    EXPECT_EQ(r.engine.service<MissionEvents>().knocks.size(), 0u);
}

TEST(LookAtBehaviour, FacesItsTarget) {
    Engine e;
    Object* target = e.createObject("Target");
    target->transform.setPosition({10, 0, 10});
    Object* o = e.createObject("Looker");
    auto* look = o->addComponent<LookAtBehaviour>();
    e.frame(kDt);
    // Without a target the rotation stays as created.
    EXPECT_EQ(o->transform.forward(), kForward); // no target yet
    look->Target.object.reset(target);
    e.frame(kDt);
    EXPECT_NEAR(glm::length(o->transform.forward() - glm::normalize(Vec3(1, 0, 1))), 0, 1e-4f);
}

// C switches to the far view and back: the camera eases out to the far distance and height and
// back in to the scene's own.
TEST(SmoothFollowCamera, TheCameraKeySwitchesBetweenTheNearAndTheFarView) {
    {
        Rig r;
        auto* input = r.engine.addModule(std::make_unique<Input>());
        // Values other than the defaults of 10 and 5, so that returning to them proves the scene's
        // own view was remembered.
        r.follow->distance = 12;
        r.follow->height = 6;
        r.follow->heightOffset = 4;
        r.run(5);
        ASSERT_NEAR(glm::length(r.cam->transform.position() - Vec3(0, 6, -12)), 0, 0.05f);
        // The key stays down for six frames, yet one press must switch the view once. Switching on
        // each held frame would end on the near view again.
        auto press = [&] {
            input->injectKey("C", true);
            r.run(0.1f);
            input->injectKey("C", false);
            r.run(0.1f);
        };
        press();
        EXPECT_TRUE(r.follow->far());
        // The height setting changes at once; the camera's actual height takes the following
        // seconds to reach it.
        EXPECT_EQ(r.follow->height, r.follow->farHeight);
        r.run(5);
        EXPECT_NEAR(r.follow->distance, r.follow->farDistance, 1e-3f);
        EXPECT_NEAR(r.cam->transform.position().y, r.follow->farHeight, 0.05f);
        press();
        EXPECT_FALSE(r.follow->far());
        // With the 0.2 seconds inside press(), this is about 0.4 seconds after the switch, early
        // enough to catch the camera still on its way in.
        r.run(0.2f);
        EXPECT_GT(r.follow->distance, 12.0f) << "it eases in, it does not jump";
        r.run(5);
        EXPECT_NEAR(r.follow->distance, 12.0f, 1e-3f);
        EXPECT_NEAR(r.cam->transform.position().y, 6.0f, 0.05f);
    }
}

// Switched before its first frame, the camera still knows its own near view to come back to.
TEST(SmoothFollowCamera, AViewSwitchBeforeTheFirstFrameKeepsTheNearView) {
    Rig r;
    r.follow->distance = 12;
    // No frame has run yet, so the near distance of 12 has to be stored by the switch itself
    // before the far one replaces it.
    r.follow->ToggleDistance();
    r.run(5);
    EXPECT_NEAR(r.follow->distance, r.follow->farDistance, 1e-3f);
    r.follow->ToggleDistance();
    r.run(5);
    EXPECT_NEAR(r.follow->distance, 12.0f, 1e-3f);
}
