#include "platform/input/Input.h"
#include "platform/input/Tilt.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tk {
namespace {

constexpr float kG = 9.80665f;
const float kSin30 = 0.5f, kCos30 = std::sqrt(3.0f) / 2;

void expectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// Sensor readings in the device's own axes for poses the player holds, and gravity as the
// screen shows it. "Upright": held up in front of the face the way the picture stands.
// "Right down": the same, turned 30 degrees so the screen's right edge dips, as when steering.
TEST(Tilt, ReadingsFollowTheScreenNotTheDevice) {
    struct Case { const char* pose; DisplayOrientation orientation; Vec3 reading; Vec3 onScreen; };
    const Case cases[] = {
        {"flat", DisplayOrientation::Portrait, {0, 0, kG}, {0, 0, -1}},
        {"flat", DisplayOrientation::Landscape, {0, 0, kG}, {0, 0, -1}},
        {"upright", DisplayOrientation::Portrait, {0, kG, 0}, {0, -1, 0}},
        {"upright", DisplayOrientation::Landscape, {kG, 0, 0}, {0, -1, 0}},
        {"upright", DisplayOrientation::LandscapeFlipped, {-kG, 0, 0}, {0, -1, 0}},
        {"upright", DisplayOrientation::PortraitFlipped, {0, -kG, 0}, {0, -1, 0}},
        {"upright", DisplayOrientation::Unknown, {0, kG, 0}, {0, -1, 0}},
        {"right down", DisplayOrientation::Portrait, {-kG * kSin30, kG * kCos30, 0}, {kSin30, -kCos30, 0}},
        {"right down", DisplayOrientation::Landscape, {kG * kCos30, kG * kSin30, 0}, {kSin30, -kCos30, 0}},
        {"right down", DisplayOrientation::LandscapeFlipped, {-kG * kCos30, -kG * kSin30, 0}, {kSin30, -kCos30, 0}},
        {"right down", DisplayOrientation::PortraitFlipped, {kG * kSin30, -kG * kCos30, 0}, {kSin30, -kCos30, 0}},
    };
    for (const auto& c : cases) expectNear(gravityOnScreen(c.reading, c.orientation), c.onScreen, c.pose);
}

TEST(Tilt, RecenteringMakesTheHeldPoseLevelAndKeepsSteering) {
    Input in;
    const Vec3 heldBack = glm::normalize(Vec3(0, -0.64f, -0.77f)); // tipped back towards the face
    in.setTilt(heldBack);
    in.advance(0.1f, 800, 600);
    expectNear(in.tilt(), heldBack, "before re-centring the reading is as it comes");
    in.recenterTilt();
    expectNear(in.tilt(), {0, 0, -1}, "the held pose now reads level");

    // Steering from the held pose: the sideways share stays what the sensor gives.
    const Vec3 steering = glm::normalize(Vec3(0.3f, heldBack.y, heldBack.z));
    in.setTilt(steering);
    in.advance(0.1f, 800, 600);
    EXPECT_NEAR(in.tilt().x, steering.x, 1e-4f);
    EXPECT_NEAR(in.tilt().y, 0, 1e-4f);
}

TEST(Tilt, DesktopStandInTipsWithTheArrowsUntilATiltIsSet) {
    Input in;
    ASSERT_FALSE(in.hasAccelerometer());
    in.advance(0.1f, 800, 600);
    expectNear(in.tilt(), {0, 0, -1}, "level with no key held");
    in.injectKey("Right", true);
    in.advance(1.0f, 800, 600);
    EXPECT_NEAR(in.tilt().x, kSin30, 1e-4f) << "a full right tips 30 degrees";
    in.setTilt({-0.2f, 0, -0.98f});
    in.advance(0.1f, 800, 600);
    EXPECT_FLOAT_EQ(in.tilt().x, -0.2f) << "a set tilt wins over the stand-in";
    in.clearTilt();
    in.advance(0.1f, 800, 600);
    EXPECT_NEAR(in.tilt().x, kSin30, 1e-4f);
}

} // namespace
} // namespace tk
