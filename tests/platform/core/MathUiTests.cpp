/*
 * Checks the maths conventions, the transform tree and the UI's pointer handling. The transform
 * tests change objects in a TestWorld and compare world poses, change stamps and cached values
 * after each change. The UI tests build a UiFixture for a screen size and send presses through
 * UISystem; a click runs the button's onClick entry, which reaches a Recorder and shows up as
 * "button.Ping" in the shared calls() list.
 */
#include "platform/core/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "Recorder.h"
#include "support/TestWorld.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

static void expectNear(tk::Vec3 a, tk::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

// Angles are in degrees, x for pitch, y for yaw and z for roll, with forward along +z. Positive
// yaw turns forward towards +x, and positive pitch tips it down.
TEST(Math, EulerAnglesFollowTheWorldsConventions) {
    struct Case { tk::Vec3 euler; tk::Vec3 forward; };
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}},   // yaw right
        {{0, 180, 0}, {0, 0, -1}},
        {{90, 0, 0}, {0, -1, 0}},  // pitch down
        {{0, 0, 90}, {0, 0, 1}},   // roll keeps forward
    };
    for (const Case& c : cases) expectNear(tk::quatFromEuler(c.euler) * tk::kForward, c.forward);
    expectNear(tk::quatFromEuler({0, 0, 90}) * tk::kRight, {0, 1, 0});
    // The round trip must give the same numbers back, so angles are returned in the 0 to 360
    // range: 350 stays 350 and does not become -10.
    for (tk::Vec3 e : {tk::Vec3(10, 20, 30), tk::Vec3(350, 5, 0), tk::Vec3(45, 300, 200 - 180)})
        expectNear(tk::eulerFromQuat(tk::quatFromEuler(e)), e);
    // The signed shortest way round: from 350 to 10 is +20 through zero, not -340.
    EXPECT_NEAR(tk::deltaAngle(350, 10), 20, 1e-4);
    EXPECT_NEAR(tk::deltaAngle(10, 350), -20, 1e-4);
}

TEST(Math, ChildTransformsComposeWithTheirParents) {
    TestWorld w;
    tk::Object* p = w.object("P");
    tk::Object* c = w.object("C", p);
    p->transform.setPosition({10, 0, 0});
    p->transform.setEulerAngles({0, 90, 0});
    c->transform.setLocalPosition({0, 0, 2});
    // The parent's yaw of 90 turns the local (0, 0, 2) into (2, 0, 0), which is added to its
    // position (10, 0, 0).
    expectNear(c->transform.position(), {12, 0, 0});
    c->transform.setPosition({10, 5, 0});
    expectNear(c->transform.localPosition(), {0, 5, 0});
    // Without a second argument setParent() keeps the world pose, so position and heading stay
    // although the parent's share is gone.
    c->setParent(nullptr);
    expectNear(c->transform.position(), {10, 5, 0});
    expectNear(c->transform.forward(), {1, 0, 0});
}

TEST(Math, ChangeStampMovesWhenTheObjectOrAParentIsSetAndOnlyThen) {
    TestWorld w;
    tk::Object* p = w.object("P");
    tk::Object* other = w.object("Other");
    tk::Object* c = w.object("C", p);
    // The order matters: each change works on the state the earlier ones left, and the last entry
    // moves an object that becomes the parent only in the entry before it.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"setLocalPosition", [&] { c->transform.setLocalPosition({1, 0, 0}); }},
        {"setLocalRotation", [&] { c->transform.setLocalRotation(tk::quatFromEuler({0, 10, 0})); }},
        {"setLocalScale", [&] { c->transform.setLocalScale({2, 2, 2}); }},
        {"setLocalEulerAngles", [&] { c->transform.setLocalEulerAngles({0, 20, 0}); }},
        {"setPosition", [&] { c->transform.setPosition({3, 0, 0}); }},
        {"setRotation", [&] { c->transform.setRotation(tk::quatFromEuler({0, 30, 0})); }},
        {"translate", [&] { c->transform.translate({0, 1, 0}); }},
        {"rotate", [&] { c->transform.rotate({0, 5, 0}); }},
        {"parent moved", [&] { p->transform.setPosition({0, 0, 7}); }},
        {"parent turned", [&] { p->transform.setLocalEulerAngles({0, 45, 0}); }},
        {"new parent", [&] { c->setParent(other, false); }},
        {"new parent moved", [&] { other->transform.setLocalPosition({5, 5, 5}); }},
    };
    for (const auto& [what, change] : changes) {
        const uint64_t before = c->transform.changeStamp();
        (void)c->transform.position();
        (void)c->transform.rotation();
        (void)c->transform.localToWorld();
        // Reading may work out and keep a pose, but it must not count as a change; otherwise
        // whoever compares stamps would see changes that never happened.
        EXPECT_EQ(c->transform.changeStamp(), before) << "reading the pose before " << what;
        change();
        EXPECT_NE(c->transform.changeStamp(), before) << what;
    }
    const uint64_t settled = c->transform.changeStamp();
    p->transform.setPosition({9, 9, 9}); // the old parent is nothing to it now
    EXPECT_EQ(c->transform.changeStamp(), settled);
}

TEST(Math, AWorldPoseReadOnceIsWorkedOutAfreshWhenAnythingAboveItChanges) {
    TestWorld w;
    tk::Object* town = w.object("Town");
    tk::Object* street = w.object("Street", town);
    tk::Object* shed = w.object("Shed", street);
    tk::Object* harbour = w.object("Harbour");
    shed->transform.setLocalPosition({0, 1, 4});
    // The pose from the local values alone, level by level: what a stale copy would not match.
    auto expected = [](const tk::Transform& t) {
        tk::Mat4 m(1.0f);
        tk::Quat q(1, 0, 0, 0);
        // Walks from the object up to its root and puts each parent's matrix on the left, so the
        // object's own scale, rotation and translation apply first and the root's last. With the
        // street still at the origin and unturned, the shed's (0, 1, 4) goes to (100, 1, 4) when
        // the town moves, (104, 1, 0) when it turns and (108, 2, 0) when it doubles in scale.
        for (const tk::Transform* x = &t; x; x = x->parent()) {
            m = glm::translate(tk::Mat4(1.0f), x->localPosition()) * glm::mat4_cast(x->localRotation()) *
                glm::scale(tk::Mat4(1.0f), x->localScale()) * m;
            // Rotation is gathered apart from the matrix, so scale cannot distort it.
            q = x->localRotation() * q;
        }
        return std::pair(m, glm::normalize(q));
    };
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"town moved", [&] { town->transform.setPosition({100, 0, 0}); }},
        {"town turned", [&] { town->transform.setLocalEulerAngles({0, 90, 0}); }},
        {"town scaled", [&] { town->transform.setLocalScale({2, 2, 2}); }},
        {"street moved", [&] { street->transform.setLocalPosition({0, 0, 30}); }},
        {"shed turned", [&] { shed->transform.setLocalEulerAngles({0, 30, 0}); }},
        {"street to the harbour", [&] { street->setParent(harbour, false); }},
        {"harbour moved", [&] { harbour->transform.setPosition({-50, 2, 0}); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        (void)shed->transform.localToWorld(); // worked out and kept before the change
        (void)shed->transform.rotation();
        change();
        const auto [matrix, rotation] = expected(shed->transform);
        expectNear(shed->transform.position(), tk::Vec3(matrix[3]));
        // Column 2 is the object's z axis with scale included, so a stale rotation or scale shows
        // here even where the position is right.
        expectNear(tk::Vec3(shed->transform.localToWorld()[2]), tk::Vec3(matrix[2]));
        // A quaternion and its negative are the same rotation, hence the absolute value.
        EXPECT_NEAR(std::abs(glm::dot(shed->transform.rotation(), rotation)), 1.0f, 1e-5f);
    }
}

namespace {
// A 1920x1080 canvas with a centred 400x200 button and a panel covering the right half.
struct UiFixture {
    // The world owns the objects; the raw pointers below are valid only as long as it lives.
    TestWorld w;
    tk::UISystem* ui;
    tk::Button* button;
    tk::Object* panel;
    explicit UiFixture(int width, int height) {
        // The screen size is set before the UI module and the canvas exist, so they never see
        // another size.
        w->screenWidth = width;
        w->screenHeight = height;
        ui = w->addModule(std::make_unique<tk::UISystem>(w.e()));
        tk::Object* canvas = w.object("Canvas");
        canvas->addComponent<tk::Canvas>();
        tk::Object* b = w.object("Button", canvas);
        auto* rt = b->addComponent<tk::RectTransform>();
        rt->sizeDelta = {400, 200};
        b->addComponent<tk::Image>();
        button = b->addComponent<tk::Button>();
        auto* rec = b->addComponent<Recorder>();
        rec->tag = "button";
        // The handler is given by component and method name, with no argument; Recorder joins its
        // tag and the method into "button.Ping".
        button->onClick.push_back({tk::Ref<tk::Object>(b), "Recorder", "Ping", std::nullopt});
        panel = w.object("Panel", canvas);
        auto* prt = panel->addComponent<tk::RectTransform>();
        // Anchors from 0.75 to 1 across and 0 to 1 in height, with no extra size, cover the right
        // quarter: x from 1440 to 1920 on a 1920 wide screen.
        prt->anchorMin = {0.75f, 0};
        prt->anchorMax = {1, 1};
        prt->sizeDelta = {0, 0};
        panel->addComponent<tk::Image>();
        // The list is shared between tests, so it is emptied once the objects are built.
        calls().clear();
    }
    int clicks() const { return int(std::count(calls().begin(), calls().end(), "button.Ping")); }
    void tap(tk::Vec2 p) { ui->pointerDown(1, p); ui->pointerUp(1, p); }
};
} // namespace

TEST(Ui, TapsOnAButtonClickItAtEveryScreenSize) {
    for (auto [wd, ht] : {std::pair{1920, 1080}, std::pair{1280, 720}, std::pair{960, 540}}) {
        UiFixture f(wd, ht);
        const tk::Vec2 centre{wd / 2.0f, ht / 2.0f};
        // The canvas scales with the screen: half the button is 200 pixels at 1920, about 133 at
        // 1280 and 100 at 960.
        const float half = 200.0f * wd / 1920.0f; // the button is 400 reference pixels wide
        f.tap(centre);
        f.tap(centre + tk::Vec2(half - 2, 0));
        EXPECT_EQ(f.clicks(), 2) << wd;
        f.tap(centre + tk::Vec2(half + 3, 0)); // just beside it
        // 0.9 of the width lies beyond the panel's left edge at 0.75, so the count must stay at 2.
        f.tap({wd * 0.9f, ht / 2.0f});         // on the panel
        EXPECT_EQ(f.clicks(), 2) << wd;
    }
}

TEST(Ui, PressAndReleaseMustBothBeOnTheButton) {
    UiFixture f(1920, 1080);
    f.ui->pointerDown(1, {960, 540});
    EXPECT_TRUE(f.button->isHeld());
    // The release still ends the hold, but away from the button it makes no click.
    f.ui->pointerUp(1, {100, 100}); // slid off
    EXPECT_FALSE(f.button->isHeld());
    EXPECT_EQ(f.clicks(), 0);
    f.button->interactable = false;
    f.tap({960, 540});
    EXPECT_EQ(f.clicks(), 0);
}

TEST(Ui, APanelAboveTheButtonTakesThePress) {
    UiFixture f(1920, 1080);
    auto* prt = f.panel->getComponent<tk::RectTransform>();
    // The panel has no button of its own, yet its image lies on top and takes the press.
    prt->anchorMin = {0, 0}; // now covers the whole screen, drawn after the button
    f.tap({960, 540});
    EXPECT_EQ(f.clicks(), 0);
    f.panel->setActive(false);
    f.tap({960, 540});
    // Only the second tap counts: an inactive panel no longer blocks what lies under it.
    EXPECT_EQ(f.clicks(), 1);
}

TEST(Ui, ImageFillStaysBetweenZeroAndOne) {
    TestWorld w;
    auto* img = w.object("I")->addComponent<tk::Image>();
    // Values outside the range are clamped when set, so fillAmount() reads back 0 for -0.5 and 1
    // for 1.7.
    for (auto [in, out] : {std::pair{-0.5f, 0.0f}, std::pair{0.3f, 0.3f}, std::pair{1.7f, 1.0f}}) {
        img->setFillAmount(in);
        EXPECT_FLOAT_EQ(img->fillAmount(), out);
    }
}
