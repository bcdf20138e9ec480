// The world arrow that turns to its target, and the layout of the screen-anchored image.
#include "support/TestWorld.h"
#include "world/arrows/arrowS.h"
#include "world/arrows/maparrow.h"

#include <gtest/gtest.h>

namespace {

using Align = maparrow::AlignmentScreenpoint;

struct ArrowS : ::testing::Test {
    TestWorld w;
    tk::Object* arrow = w.object("Arrow");
    tk::Object* goal = w.object("Goal");
    arrowS* a = arrow->addComponent<arrowS>();
    void SetUp() override { a->target.object.reset(goal); }
};

TEST_F(ArrowS, TurnsLevelTowardsATargetAboveIt) {
    a->damping = 1 / w.dt; // snaps in one frame
    arrow->transform.setPosition({10, 2, 5});
    goal->transform.setPosition({10, 50, 25}); // straight ahead, far higher up
    arrow->transform.setEulerAngles({0, 120, 0});
    w.frames(1);
    const tk::Vec3 f = arrow->transform.forward();
    EXPECT_NEAR(f.x, 0, 1e-5);
    EXPECT_NEAR(f.y, 0, 1e-5) << "the arrow never pitches towards its target";
    EXPECT_NEAR(f.z, 1, 1e-5);

    goal->transform.setPosition({0, -30, 5}); // to the left and below
    w.frames(1);
    EXPECT_NEAR(glm::distance(arrow->transform.forward(), tk::Vec3(-1, 0, 0)), 0, 1e-5);
}

TEST_F(ArrowS, DampingSetsTheShareOfTheTurnPerFrame) {
    goal->transform.setPosition({10, 0, 0}); // a quarter turn to the right
    w.frames(10);
    EXPECT_NEAR(arrow->transform.eulerAngles().y, 0, 1e-4) << "the default damping of 0 never turns";

    a->damping = 0.5f / w.dt; // half of what is left, each frame
    w.frames(1);
    EXPECT_NEAR(arrow->transform.eulerAngles().y, 45, 1e-3);
    w.frames(1);
    EXPECT_NEAR(arrow->transform.eulerAngles().y, 67.5, 1e-3);
}

TEST_F(ArrowS, WithoutATargetKeepsItsRotation) {
    arrow->transform.setEulerAngles({0, 30, 0});
    w->destroy(goal);
    w.frames(1); // gone at the end of this frame
    a->damping = 1 / w.dt;
    w.frames(2);
    EXPECT_NEAR(arrow->transform.eulerAngles().y, 30, 1e-4);
}

struct MapArrow : ::testing::Test {
    TestWorld w;
    maparrow* m = w.object("Badge")->addComponent<maparrow>();
    void layOut(int width, int height) {
        w->screenWidth = width;
        w->screenHeight = height;
        w.frames(1); // laid out on the first frame
    }
};

TEST_F(MapArrow, BottomMiddleOfAPortraitScreen) {
    m->ScreenpointToAlign = Align::BottomMiddle;
    m->relativePosition = {0, -80};
    layOut(1080, 1920);
    EXPECT_EQ(m->getPos(), tk::Vec2(540, 1840));
    EXPECT_EQ(m->getRect(), (tk::Rect{476, 1776, 128, 128}));
    EXPECT_EQ(m->getPivot(), tk::Vec2(540, 1840));
}

TEST_F(MapArrow, AnchorsUseWholePixelHalves) {
    const struct { int align; tk::Vec2 anchor; } cases[] = {
        {0, {0, 0}}, {1, {540, 0}}, {2, {1081, 0}}, {3, {0, 360}},
        {4, {1081, 360}}, {5, {0, 721}}, {6, {540, 721}}, {7, {1081, 721}},
        {8, {0, 0}}, // a value with no screen point of its own
    };
    w->screenWidth = 1081;
    w->screenHeight = 721;
    m->size = {0, 0};
    for (const auto& c : cases) {
        m->ScreenpointToAlign = Align(c.align);
        m->UpdateSettings();
        EXPECT_EQ(m->getPos(), c.anchor) << "screen point " << c.align;
    }
}

TEST_F(MapArrow, KeepsTheFirstFrameLayoutWhenTheScreenTurns) {
    m->ScreenpointToAlign = Align::RightMiddle;
    m->size = {100, 50};
    m->relativePosition = {-60, 0};
    layOut(1920, 1080);
    EXPECT_EQ(m->getRect(), (tk::Rect{1810, 515, 100, 50}));
    w->screenWidth = 1080;
    w->screenHeight = 1920;
    w.frames(3);
    EXPECT_EQ(m->getRect(), (tk::Rect{1810, 515, 100, 50}));
}

} // namespace
