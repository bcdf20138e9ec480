// Scenery that turns and moves by itself.
#include "support/TestWorld.h"
#include "world/props/BasicTransformation.h"
#include "world/props/Rotate.h"

#include <gtest/gtest.h>

namespace {

using Kind = BasicTransformation::TRANSFORMATION_TYPE;
using Axis = BasicTransformation::DIRECTION;

// Compares the length of the difference, so one tolerance covers the three axes together, and
// prints the actual vector on failure. It uses EXPECT so that the remaining cases of a table still
// run.
void expectNear(tk::Vec3 a, tk::Vec3 b, float tolerance, const std::string& what) {
    EXPECT_LT(glm::distance(a, b), tolerance) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}

TEST(Rotate, TurnsAQuarterTurnAboutTheWorldVerticalIn2Point5Seconds) {
    TestWorld w;
    tk::Object* sign = w.object("Sign");
    sign->transform.setEulerAngles({20, 0, 0}); // tilted signs turn about the world's vertical too
    // The default rate is under test: 90 degrees in 2.5 s is 0.1 rotations a second.
    sign->addComponent<Rotate>();
    w.seconds(2.5f);
    EXPECT_NEAR(sign->transform.eulerAngles().y, 90, 0.01);
    // Turning about the sign's own tilted axis would not keep this angle at 20.
    EXPECT_NEAR(sign->transform.eulerAngles().x, 20, 0.01);
}

TEST(Rotate, FollowsScaledTime) {
    TestWorld w;
    tk::Object* sign = w.object("Sign");
    sign->addComponent<Rotate>()->rotationsPerSecond = 0.25f;
    w->time().timeScale = 0.5f;
    // Two seconds at half speed are 1 s of game time, and 0.25 rotations make 90 degrees.
    w.seconds(2);
    EXPECT_NEAR(sign->transform.eulerAngles().y, 90, 0.01);
}

TEST(BasicTransformation, MovesAlongItsAxisTurnedTwiceByItsRotation) {
    // The heading is applied twice to the axis. At 90 degrees forward goes from +z to +x and then
    // to -z, so speed 2 ends at (0, 0, -2); at 180 degrees the two turns add up to a full circle
    // and leave +z.
    const struct { float heading; Axis axis; float speed; tk::Vec3 after1s; } cases[] = {
        {0, Axis::FORWARD, 1, {0, 0, 1}},
        {90, Axis::FORWARD, 2, {0, 0, -2}}, // facing +x, it moves sideways
        {180, Axis::FORWARD, 1, {0, 0, 1}}, // facing -z, it moves along world +z: backwards
        {0, Axis::RIGHT, 1, {1, 0, 0}},
        {90, Axis::RIGHT, 1, {-1, 0, 0}},
        {0, Axis::UP, 3, {0, 3, 0}},
    };
    for (const auto& c : cases) {
        // A new world for each case starts the prop at the origin, so the position after 1 s is
        // the distance moved.
        TestWorld w;
        tk::Object* o = w.object("Prop");
        o->transform.setEulerAngles({0, c.heading, 0});
        auto* b = o->addComponent<BasicTransformation>();
        b->direction = c.axis;
        b->speed = c.speed;
        w.seconds(1);
        expectNear(o->transform.position(), c.after1s, 1e-3f,
                   "heading " + std::to_string(int(c.heading)) + ", axis " + std::to_string(int(c.axis)));
        expectNear(o->transform.eulerAngles(), {0, c.heading, 0}, 1e-3f, "moving never turns it");
    }
}

TEST(BasicTransformation, RotationTurnsAboutItsOwnAxis) {
    TestWorld w;
    tk::Object* fan = w.object("Fan");
    auto* b = fan->addComponent<BasicTransformation>();
    // The test above leaves the type at its default, which moves. As a rotation the speed is in
    // degrees a second, so 45 over 2 s gives 90 and the position must not change.
    b->type = Kind::ROTATION;
    b->direction = Axis::UP;
    b->speed = 45;
    w.seconds(2);
    EXPECT_NEAR(fan->transform.eulerAngles().y, 90, 0.01);
    EXPECT_EQ(fan->transform.position(), tk::Vec3(0));
}

} // namespace
