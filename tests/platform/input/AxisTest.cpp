/*
 * Checks how keys, pad buttons and a stick become axis values from -1 to 1. The first two tests
 * step AxisSmoother directly. The others inject input into Input, call advance for one frame and
 * then read the axes: getAxisRaw gives a key's full value at once, while getAxis lets it build up
 * over time.
 */
#include "platform/input/AxisSmoother.h"
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <vector>

namespace tk {
namespace {

// Steps of 0.1 s at the default sensitivity and gravity of 3 units per second.
TEST(Axis, RisesFallsAndSnapsOnReversal) {
    struct Step { float target, expected; };
    const std::vector<Step> steps = {
        {1, 0.3f}, {1, 0.6f}, {1, 0.9f}, {1, 1.0f}, {1, 1.0f}, // rises to 1 and holds
        {0, 0.7f}, {0, 0.4f},                                  // released: falls back
        {-1, -0.3f},                                           // reversed: from 0, not from 0.4
        {-1, -0.6f}, {0, -0.3f}, {0, 0.0f}, {0, 0.0f},
    };
    // One smoother goes through all the steps, so each expected value builds on the one before. At
    // 0.3 a step, 0.9 would become 1.2 and is held at 1.
    AxisSmoother axis;
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_NEAR(axis.step(steps[i].target, 0.1f), steps[i].expected, 1e-5f) << "step " << i;
}

TEST(Axis, WithoutSnapReversalPassesThroughTheOldDirection) {
    AxisSmoother axis;
    axis.snap = false;
    axis.step(1, 0.2f);
    // The first step reaches 3 x 0.2 = 0.6, and this one takes off 0.3. With snap it would restart
    // from 0 and give -0.3.
    EXPECT_NEAR(axis.step(-1, 0.1f), 0.3f, 1e-5f);
}

TEST(Axis, KeysDriveHorizontalAndVertical) {
    struct Case { const char* key; float horizontal, vertical; };
    const Case cases[] = {
        {"Right", 1, 0}, {"D", 1, 0}, {"Left", -1, 0}, {"A", -1, 0},
        {"Up", 0, 1}, {"W", 0, 1}, {"Down", 0, -1}, {"S", 0, -1},
    };
    for (const auto& c : cases) {
        // A new Input for each key, so nothing stays held from the case before.
        Input in;
        in.injectKey(c.key, true);
        in.advance(0.1f, 800, 600);
        EXPECT_EQ(in.getAxisRaw("Horizontal"), c.horizontal) << c.key;
        EXPECT_EQ(in.getAxisRaw("Vertical"), c.vertical) << c.key;
        EXPECT_NEAR(in.getAxis("Horizontal"), 0.3f * c.horizontal, 1e-5f) << c.key;
        EXPECT_NEAR(in.getAxis("Vertical"), 0.3f * c.vertical, 1e-5f) << c.key;
    }
}

TEST(Axis, OppositeKeysCancelAndAStickOutweighsWeakKeys) {
    Input in;
    in.injectKey("Left", true);
    in.injectKey("D", true);
    in.advance(0.1f, 800, 600);
    EXPECT_EQ(in.getAxisRaw("Horizontal"), 0);
    EXPECT_EQ(in.getAxis("Horizontal"), 0);
    in.injectKey("Left", false);
    in.injectStick({0.8f, -0.5f});
    // With Left released, D alone lifts the keys' value from 0 to 0.3, and the stick's 0.8 is
    // larger. No key drives the vertical axis, so the stick's -0.5 stands.
    in.advance(0.1f, 800, 600);
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), 0.8f) << "stick 0.8 beats the keys' 0.3";
    EXPECT_FLOAT_EQ(in.getAxis("Vertical"), -0.5f);
    EXPECT_EQ(in.getAxisRaw("Horizontal"), 1) << "the key, not the stick, when a key is held";
}

TEST(Axis, PadDirectionButtonsCountAsKeys) {
    Input in;
    in.injectControllerButton("dpleft", true);
    // 3 x 0.5 = 1.5 is past the limit, so a single long frame reaches exactly -1.
    in.advance(0.5f, 800, 600);
    EXPECT_EQ(in.getAxis("Horizontal"), -1);
    EXPECT_TRUE(in.getControllerButtonDown("dpleft"));
    in.advance(0.1f, 800, 600);
    EXPECT_FALSE(in.getControllerButtonDown("dpleft"));
    EXPECT_TRUE(in.getControllerButton("dpleft"));
}

} // namespace
} // namespace tk
