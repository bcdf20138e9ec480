/*
 * Feeds injected touches to a turntable and checks what they do to its yaw and to the main camera.
 * One finger turns the table sideways and tilts the camera up or down, while two fingers zoom.
 * Touches need two steps: a frame with the fingers down sets the starting point, and the next
 * frame measures the movement from there.
 */
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "world/cameras/TouchRotation.h"

#include <gtest/gtest.h>

using namespace tk;

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Rig {
    Engine engine;
    Input* input = engine.addModule(std::make_unique<Input>());
    Object* turntable = engine.createObject("Turntable");
    Object* camObject = engine.createObject("Main Camera");
    Camera* camera = nullptr;
    TouchRotation* rotation = nullptr;
    Rig() {
        camObject->tag = "MainCamera";
        camera = camObject->addComponent<Camera>();
        rotation = turntable->addComponent<TouchRotation>();
    }
    void frame() { engine.frame(kDt); }
};

} // namespace

TEST(TouchRotation, SpinsSlowlyAloneAndTurnsWithAHorizontalDrag) {
    Rig r;
    r.frame();
    r.frame();
    // The idle spin is 10 degrees a second, so two frames give 2 x 10 / 60 = 0.333.
    EXPECT_NEAR(r.turntable->transform.eulerAngles().y, 2 * 10 * kDt, 1e-3f);

    r.input->injectTouch(0, {100, 100}, true);
    r.frame();
    const float before = r.turntable->transform.eulerAngles().y;
    r.input->injectTouch(0, {106, 100}, true); // 6 pixels to the right turns it left
    r.frame();
    // Six pixels give -10 x 6 / 60 = -1 degree. The idle spin is not added during the drag, or the
    // result would be about -0.833.
    EXPECT_NEAR(deltaAngle(before, r.turntable->transform.eulerAngles().y), -10 * 6 * kDt, 1e-3f);
}

TEST(TouchRotation, TiltsTheCameraOnlyInsideItsWindow) {
    struct Case { float tilt, dy; bool tilts; };
    // A movement of exactly 0.5 pixels does nothing, though 0.4 and 0.6 both tilt; starting tilts
    // of 2 and 24 fall outside the window. For 10 and 0.6 the result is 10 + 0.6 x 5 / 60 = 10.05.
    for (Case c : {Case{10, 0.4f, true}, Case{10, 0.5f, false}, Case{10, 0.6f, true}, Case{24, 2, false},
                   Case{2, 1, false}, Case{20, -3, true}}) {
        SCOPED_TRACE(testing::Message() << c.tilt << " " << c.dy);
        Rig r;
        r.camObject->transform.setLocalEulerAngles({c.tilt, 0, 0});
        r.input->injectTouch(0, {200, 200}, true);
        r.frame();
        // Set again so that nothing done in the touch-down frame can shift the starting angle.
        r.camObject->transform.setLocalEulerAngles({c.tilt, 0, 0});
        r.input->injectTouch(0, {200, 200 - c.dy}, true); // up the screen by dy pixels
        r.frame();
        const float expected = c.tilts ? c.tilt + c.dy * kDt * 5 : c.tilt;
        EXPECT_NEAR(r.camObject->transform.localEulerAngles().x, expected, 1e-3f);
    }
}

TEST(TouchRotation, PinchZoomsWithinItsLimits) {
    struct Case { bool ortho; float closeBy; float expected; };
    // Closing the fingers by 100 pixels on a 60 degree view asks for 85, held at 70; spreading
    // them on an orthographic camera cannot shrink it below 0.1.
    for (Case c : {Case{false, 100, 70}, Case{false, -20, 55}, Case{false, -200, 35}, Case{true, 4, 7},
                   Case{true, -300, 0.1f}}) {
        SCOPED_TRACE(testing::Message() << c.ortho << " " << c.closeBy);
        Rig r;
        r.camera->orthographic = c.ortho;
        // The view changes by a quarter of a degree per pixel: spreading by 20 gives 60 - 5 = 55,
        // and spreading by 200 asks for 10 but is held at 35. The orthographic size changes by
        // half a unit per pixel, so closing by 4 gives 5 + 2 = 7.
        r.camera->fieldOfView = 60;
        r.camera->orthographicSize = 5;
        r.input->injectTouch(0, {400, 300}, true);
        r.input->injectTouch(1, {800, 300}, true);
        r.frame();
        EXPECT_TRUE(r.rotation->zooming());
        // Each finger covers half the distance, so the gap changes by closeBy in total: for 100 it
        // shrinks from 400 to 300.
        r.input->injectTouch(0, {400 + c.closeBy / 2, 300}, true);
        r.input->injectTouch(1, {800 - c.closeBy / 2, 300}, true);
        // Taken with both fingers already down, so the check covers the idle spin too, which must
        // also rest during a pinch.
        const float turned = r.turntable->transform.eulerAngles().y;
        r.frame();
        EXPECT_NEAR(c.ortho ? r.camera->orthographicSize : r.camera->fieldOfView, c.expected, 1e-3f);
        EXPECT_NEAR(r.turntable->transform.eulerAngles().y, turned, 1e-4f); // no turning mid-pinch
    }
}
