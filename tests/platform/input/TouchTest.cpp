/*
 * Feeds raw finger and mouse events into an Input, steps it frame by frame and checks what the
 * game would then read. Injected events take effect at the next advance(), so each check follows
 * one, and every test builds its own Input to start with no fingers down. Together the tests
 * follow a touch from its first contact through movement and lifting, then its id and its part in
 * the primary pointer.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

namespace tk {
namespace {

constexpr float kDt = 1.0f / 60.0f;

TEST(Touch, PhasesFollowTheFinger) {
    Input in;
    in.injectTouch(0, {100, 200}, true);
    in.advance(kDt, 800, 600);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.getTouch(0).position, Vec2(100, 200));

    in.advance(kDt, 800, 600);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Stationary);

    in.injectTouch(0, {110, 190}, true);
    // Both moves fall in one frame, so the delta runs from the last reported (100, 200) to (115,
    // 180), which is (15, -20), not just the last step of (5, -10).
    in.injectTouch(0, {115, 180}, true);
    in.advance(kDt, 800, 600);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.getTouch(0).deltaPosition, Vec2(15, -20)) << "all of this frame's movement";

    in.advance(kDt, 800, 600);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(in.getTouch(0).deltaPosition, Vec2(0, 0));

    in.injectTouch(0, {115, 180}, false);
    in.advance(kDt, 800, 600);
    ASSERT_EQ(in.touchCount(), 1) << "a lifted finger is listed once more";
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Ended);

    in.advance(kDt, 800, 600);
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(Touch, QuickTapBeginsAndEndsInSuccessiveFrames) {
    Input in;
    in.injectTouch(3, {50, 60}, true);
    in.injectTouch(3, {50, 60}, false);
    in.injectTouch(3, {70, 80}, true); // a second tap of the same finger before any frame
    const TouchPhase expected[] = {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began};
    for (TouchPhase phase : expected) {
        in.advance(kDt, 800, 600);
        ASSERT_EQ(in.touchCount(), 1);
        EXPECT_EQ(in.getTouch(0).phase, phase);
    }
    EXPECT_EQ(in.getTouch(0).position, Vec2(70, 80));
}

TEST(Touch, FingerIdsAreSmallAndReused) {
    Input in;
    in.injectTouch(7, {1, 1}, true);
    in.injectTouch(9, {2, 2}, true);
    in.advance(kDt, 800, 600);
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.getTouch(0).fingerId, 0);
    EXPECT_EQ(in.getTouch(1).fingerId, 1);

    in.injectTouch(7, {1, 1}, false);
    in.advance(kDt, 800, 600);
    // Finger 7 was reported as ended in the frame before, so id 0 is free by the time finger 5
    // lands.
    in.injectTouch(5, {3, 3}, true);
    in.advance(kDt, 800, 600);
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.getTouch(0).fingerId, 1) << "the finger still down keeps its id and comes first";
    EXPECT_EQ(in.getTouch(1).fingerId, 0) << "the freed id goes to the new finger";
}

TEST(Touch, PrimaryPointerIsTheFirstFingerOverTheMouse) {
    Input in;
    // The mouse button stays down for the whole test, so a press reported later can only come from
    // a finger.
    in.injectPointer({400, 300}, true);
    in.advance(kDt, 800, 600);
    in.injectTouch(0, {10, 20}, true);
    in.advance(kDt, 800, 600);
    EXPECT_EQ(in.pointerPosition(), Vec2(10, 20));
    EXPECT_TRUE(in.pointerDown()) << "the finger went down this frame";
    EXPECT_TRUE(in.pointerHeld());

    in.injectTouch(1, {30, 40}, true);
    in.advance(kDt, 800, 600);
    EXPECT_FALSE(in.pointerDown()) << "a second finger is not the primary pointer";
    EXPECT_EQ(in.pointerPosition(), Vec2(10, 20));

    in.injectTouch(0, {10, 20}, false);
    in.advance(kDt, 800, 600);
    EXPECT_TRUE(in.pointerUp());
    // The lifted finger stays primary for its ended frame. Only after that does the second one
    // take over, and being down already it counts as held, not as a new press.
    in.advance(kDt, 800, 600);
    EXPECT_EQ(in.pointerPosition(), Vec2(30, 40)) << "the remaining finger takes over";
    EXPECT_FALSE(in.pointerDown());
    EXPECT_TRUE(in.pointerHeld());
}

} // namespace
} // namespace tk
