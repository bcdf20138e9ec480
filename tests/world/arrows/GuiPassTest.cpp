// What the screen-anchored image and the dial draw in the GUI pass.
#include "core/GameManager.h"
#include "platform/input/Input.h"
#include "support/TestWorld.h"
#include "world/arrows/arrowF.h"
#include "world/arrows/maparrow.h"

#include <gtest/gtest.h>

namespace {

// Draws a plain square after the components under test, to see what they leave behind.
class PlainSquare : public tk::Component {
    TK_COMPONENT(PlainSquare, tk::Component)
public:
    // Sets neither matrix nor depth, so its command records whatever state the component before it
    // left in the GUI.
    void onGUI() override { engine().gui().drawTexture({0, 0, 10, 10}, {"white"}); }
};
TK_REGISTER(PlainSquare) {}

// The third coordinate of 1 makes the matrix's translation count, which a turn about a point other
// than the origin needs.
tk::Vec2 apply(const glm::mat3& m, tk::Vec2 p) { return tk::Vec2(m * glm::vec3(p, 1)); }

void expectNear(tk::Vec2 a, tk::Vec2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-2) << what;
    EXPECT_NEAR(a.y, b.y, 1e-2) << what;
}

struct GuiPass : ::testing::Test {
    TestWorld w;
    // Declared after w because its initialiser adds the module to that engine.
    tk::Input* input = w->addModule(std::make_unique<tk::Input>());
    // GameManager's statics outlive a test's world, so they are cleared before each test.
    void SetUp() override { GameManager::resetStatics(); }
    // Holds the commands of the latest frame, not a running total: the dial tests run several
    // frames and still find one. Read a reference into it before running another frame.
    const std::vector<tk::GuiDrawCommand>& drawn() { return w->gui().commands(); }
};

TEST_F(GuiPass, MapArrowTurnsClockwiseAboutItsCentreAndLeavesTheRestAlone) {
    w->screenWidth = 1920;
    w->screenHeight = 1080;
    tk::Object* o = w.object("Compass");
    auto* m = o->addComponent<maparrow>();
    m->texture = {"textures/compass.png"};
    m->angle = 90;
    m->ScreenpointToAlign = maparrow::AlignmentScreenpoint::TopLeft;
    m->relativePosition = {100, 100};
    // Added after the arrow so that it draws second; the checks on drawn()[0] and drawn()[1] rely
    // on that order.
    o->addComponent<PlainSquare>();
    w.frames(1);

    ASSERT_EQ(drawn().size(), 2u);
    const tk::GuiDrawCommand& image = drawn()[0];
    // The 128 pixel image is centred on (100, 100), so its corner is at 100 - 64 = 36.
    EXPECT_EQ(image.rect, (tk::Rect{36, 36, 128, 128}));
    EXPECT_EQ(image.depth, 1);
    // A quarter turn clockwise on screen (y down): the right edge's middle comes to the bottom.
    expectNear(apply(image.matrix, {164, 100}), {100, 164}, "right middle");
    expectNear(apply(image.matrix, {100, 100}), {100, 100}, "centre");

    const tk::GuiDrawCommand& after = drawn()[1];
    EXPECT_EQ(after.matrix, glm::mat3(1)) << "later drawing is not turned";
    // The arrow drew at depth 1, so a 0 here shows that it put the depth back as well as the
    // matrix.
    EXPECT_EQ(after.depth, 0);
}

TEST_F(GuiPass, MapArrowWithoutATextureDrawsNothing) {
    w.object("Empty")->addComponent<maparrow>();
    w.frames(2);
    EXPECT_TRUE(drawn().empty());
}

struct Dial : GuiPass {
    tk::Object* view = w.object("Camera");
    arrowF* dial = nullptr;
    void SetUp() override {
        GuiPass::SetUp();
        // The size is set before the dial is created, because the dial places its rectangle from
        // the screen width at that time: 1920 - 20 - 250 = 1650.
        w->screenWidth = 1920;
        w->screenHeight = 1080;
        dial = w.object("Dial")->addComponent<arrowF>();
        dial->pan = {"textures/dial.png"};
        dial->camera1.object.reset(view);
    }
    // The pointer is far from the dial's rectangle, which starts at x = 1650: a press anywhere on
    // the screen counts as holding.
    void hold(bool down) { input->injectPointer({400, 300}, down); }
};

TEST_F(Dial, SitsInTheTopRightCornerUnturnedWhileNotTouched) {
    // The camera is turned, so an unturned dial here is due to the missing touch and not to a
    // heading of 0. The empty log shows that the angle is written only while held.
    view->transform.setEulerAngles({0, 90, 0});
    w.frames(1);
    EXPECT_EQ(dial->getPanRect(), (tk::Rect{1650, 20, 250, 250}));
    ASSERT_EQ(drawn().size(), 1u);
    EXPECT_EQ(drawn()[0].rect, (tk::Rect{1650, 20, 250, 250}));
    EXPECT_EQ(drawn()[0].matrix, glm::mat3(1));
    EXPECT_TRUE(w->log().lines().empty());
}

TEST_F(Dial, TurnsByTheQuaternionYWhileHeld) {
    // The angle is the y part of the rotation quaternion times 360, which is not the heading. That
    // part is sin(heading / 2): for 90 degrees, 0.70711 x 360 = 254.558, and for 180 degrees, 1 x
    // 360 = 360.
    const struct { float heading; float angle; } cases[] = {
        {180, 360}, // a half turn reads a full turn: the dial looks unturned
        {90, 254.558441f},
        {-90, -254.558441f},
    };
    hold(true);
    for (const auto& c : cases) {
        view->transform.setEulerAngles({0, c.heading, 0});
        w.frames(1);
        EXPECT_NEAR(dial->getThisAngle(), c.angle, 1e-3) << c.heading;
        const std::string& logged = w->log().lines().back();
        EXPECT_NEAR(std::stof(logged), c.angle, 1e-3) << "logged as a bare number: " << logged;
        // Nine characters leave room for seven digits, a decimal point and a minus sign, as in
        // -254.5584.
        EXPECT_LE(logged.size(), 9u) << "seven significant digits at most: " << logged;
        if (c.heading == 180) EXPECT_EQ(logged, "360");
        ASSERT_EQ(drawn().size(), 1u);
        const glm::mat3& m = drawn()[0].matrix;
        expectNear(apply(m, {1775, 145}), {1775, 145}, "turns about the dial's centre");
        const float a = glm::radians(c.angle);
        // A point 100 pixels right of the centre, turned by the angle with y pointing down. At
        // 254.558 degrees it lands near (1748.4, 48.6).
        expectNear(apply(m, {1775 + 100, 145}), {1775 + 100 * std::cos(a), 145 + 100 * std::sin(a)}, "turned point");
    }
    hold(false);
    w.frames(1);
    EXPECT_EQ(drawn()[0].matrix, glm::mat3(1)) << "a released dial does not keep its angle";
}

TEST_F(Dial, PivotFollowsTheScreenWidthButTheRectangleDoesNot) {
    hold(true);
    view->transform.setEulerAngles({0, 90, 0});
    // Narrowed after SetUp created the dial at 1920. The pivot is worked out anew as 1280 - 20 -
    // 125 = 1135, while the rectangle keeps x = 1650.
    w->screenWidth = 1280;
    w.frames(1);
    ASSERT_EQ(drawn().size(), 1u);
    EXPECT_EQ(drawn()[0].rect.x, 1650) << "placed from the width at creation";
    expectNear(apply(drawn()[0].matrix, {1135, 145}), {1135, 145}, "pivot from today's width");
}

// Placed elsewhere (as the HUD places it), scaled with the screen's height: it still turns about
// its own centre.
TEST(DialPlacement, AnchoredAndScaledItTurnsAboutItsOwnCentre) {
    TestWorld w;
    auto* input = w->addModule(std::make_unique<tk::Input>());
    w->screenWidth = 1280;
    w->screenHeight = 720;
    tk::Object* view = w.object("Camera");
    view->transform.setEulerAngles({0, 90, 0});
    tk::Object* o = w.object("Dial");
    // Kept inactive while its fields are filled in, so that the layout is made from the final
    // values once the object is switched on.
    o->setActive(false);
    auto* dial = o->addComponent<arrowF>();
    dial->pan = {"steering"};
    dial->camera1.object.reset(view);
    dial->ScreenpointToAlign = maparrow::AlignmentScreenpoint::LeftMiddle;
    dial->relativePosition = {120, 0};
    dial->size = 150;
    dial->referenceHeight = 1080;
    o->setActive(true);
    // The scale is 720 / 1080 = 2/3, so the size 150 becomes 100 and the offset 120 becomes 80.
    // The centre is then (80, 360) and the corner (30, 310).
    EXPECT_EQ(dial->getPanRect(), (tk::Rect{30, 310, 100, 100}));
    input->injectPointer({400, 300}, true);
    w.frames(1);
    const auto& drawn = w->gui().commands();
    ASSERT_EQ(drawn.size(), 1u);
    expectNear(apply(drawn[0].matrix, {80, 360}), {80, 360}, "turns about the dial's centre");
}

TEST_F(Dial, WithoutItsObjectSkipsThePassWhileHeld) {
    w->destroy(view);
    w.frames(1); // gone at the end of this frame
    // Holding is what needs the camera's heading. With the camera gone, the dial draws and logs
    // nothing, but it recovers by itself on release.
    hold(true);
    w.frames(1);
    EXPECT_TRUE(drawn().empty());
    EXPECT_TRUE(w->log().lines().empty());
    hold(false);
    w.frames(1);
    EXPECT_EQ(drawn().size(), 1u) << "drawn again, unturned, once released";
}

} // namespace
