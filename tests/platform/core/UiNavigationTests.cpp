// Keyboard and controller focus, the cancel keys, text fitting and the canvas's minimum size.
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/UISystem.h"
#include "Recorder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

// A 1920x1080 canvas with buttons that each record their name when clicked.
struct NavFixture {
    TestWorld w;
    tk::Input* input;
    tk::UISystem* ui;
    tk::Object* canvas;
    NavFixture() {
        w->screenWidth = 1920;
        w->screenHeight = 1080;
        input = w->addModule(std::make_unique<tk::Input>());
        ui = w->addModule(std::make_unique<tk::UISystem>(w.e()));
        canvas = w.object("Canvas");
        canvas->addComponent<tk::Canvas>();
        calls().clear();
    }
    tk::Button* button(const std::string& name, tk::Vec2 centre, tk::Vec2 size, tk::Object* parent = nullptr) {
        tk::Object* o = w.object(name, parent ? parent : canvas);
        auto* rt = o->addComponent<tk::RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = centre;
        rt->sizeDelta = size;
        o->addComponent<tk::Image>();
        auto* rec = o->addComponent<Recorder>();
        rec->tag = name;
        rec->logUpdates = false;
        auto* b = o->addComponent<tk::Button>();
        b->onClick.push_back({tk::Ref<tk::Object>(o), "Recorder", "Ping", std::nullopt});
        return b;
    }
    void key(const std::string& name) {
        input->injectKey(name, true);
        w.frames(1);
        input->injectKey(name, false);
        w.frames(1);
    }
    void pad(const std::string& name) {
        input->injectControllerButton(name, true);
        w.frames(1);
        input->injectControllerButton(name, false);
        w.frames(1);
    }
    std::string focused() const {
        tk::Button* b = ui->focused();
        return b ? b->gameObject().name : "none";
    }
    std::vector<std::string> clicks() {
        std::vector<std::string> out;
        for (auto& c : calls()) if (c.size() > 5 && c.ends_with(".Ping")) out.push_back(c.substr(0, c.size() - 5));
        calls().clear();
        return out;
    }
};

// A menu laid out like the main one: a big PLAY, three small buttons in a row under it, EXIT.
struct MenuNav : NavFixture {
    MenuNav() {
        button("Play", {960, 400}, {600, 130});
        button("Settings", {760, 560}, {110, 110});
        button("More", {960, 560}, {110, 110});
        button("Rate", {1160, 560}, {110, 110});
        button("Exit", {960, 720}, {300, 72});
    }
};

} // namespace

TEST(UiNavigation, FirstKeyShowsTheFocusOnTheLargestButtonThenArrowsMoveIt) {
    MenuNav f;
    EXPECT_EQ(f.focused(), "none");
    f.key("Down");
    EXPECT_EQ(f.focused(), "Play"); // shown, not moved
    const std::pair<const char*, const char*> steps[] = {
        {"Down", "More"}, {"Left", "Settings"}, {"Left", "Settings"}, // nothing further left
        {"Right", "More"}, {"Right", "Rate"}, {"Down", "Exit"}, {"Up", "More"}, {"Up", "Play"},
        {"S", "More"}, {"D", "Rate"}, // WASD is the same as the arrows
    };
    for (auto [k, want] : steps) {
        f.key(k);
        EXPECT_EQ(f.focused(), want) << "after " << k;
    }
    EXPECT_TRUE(f.clicks().empty());
    f.key("Return");
    EXPECT_EQ(f.clicks(), std::vector<std::string>{"Rate"});
    // The next screen: the shown focus moves to its largest button, ready for Enter.
    for (const char* n : {"Play", "Settings", "More", "Rate", "Exit"}) f.w->findObject("Canvas/" + std::string(n))->setActive(false);
    f.button("Small", {300, 300}, {100, 100});
    f.button("Big", {900, 300}, {400, 200});
    f.w.frames(1);
    EXPECT_EQ(f.focused(), "Big");
    f.key("Return");
    EXPECT_EQ(f.clicks(), std::vector<std::string>{"Big"});
}

TEST(UiNavigation, ControllerPadStickAndAPressTheFocusedButton) {
    MenuNav f;
    f.pad("a"); // shows the focus only
    EXPECT_EQ(f.focused(), "Play");
    EXPECT_TRUE(f.clicks().empty());
    f.pad("dpdown");
    EXPECT_EQ(f.focused(), "More");
    // A stick held over several frames moves one step, not one a frame.
    f.input->injectStick({0, -1});
    f.w.frames(5);
    f.input->injectStick({0, 0});
    f.w.frames(1);
    EXPECT_EQ(f.focused(), "Exit");
    f.pad("a");
    EXPECT_EQ(f.clicks(), std::vector<std::string>{"Exit"});
}

TEST(UiNavigation, FocusSkipsWhatATapCouldNotReachAndPointerHidesIt) {
    MenuNav f;
    f.button("Off", {3000, 400}, {200, 100})->navigable = true; // off screen to the right
    f.button("Banner", {1600, 400}, {300, 100})->navigable = false;
    // A panel drawn over Rate: a tap there lands on the panel, so focus cannot go there either.
    tk::Object* cover = f.w.object("Cover", f.canvas);
    auto* rt = cover->addComponent<tk::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = {1160, 560};
    rt->sizeDelta = {140, 140};
    cover->addComponent<tk::Image>();
    f.key("Down");
    f.key("Right");
    EXPECT_EQ(f.focused(), "Play");
    f.key("Down");
    f.key("Right");
    EXPECT_EQ(f.focused(), "More");
    f.input->injectPointer({20, 20}, true);
    f.w.frames(1);
    EXPECT_EQ(f.focused(), "none");
    f.key("Return"); // shows the focus again rather than pressing blind
    EXPECT_TRUE(f.clicks().empty());
}

TEST(UiNavigation, BackKeysPressTheTopMostReachableCancelButton) {
    MenuNav f;
    f.button("Back", {100, 1000}, {110, 110})->cancel = true;
    // A dialog over everything with its own close button: that is the way back while it is up.
    tk::Object* dialog = f.w.object("Dialog", f.canvas);
    auto* rt = dialog->addComponent<tk::RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    dialog->addComponent<tk::Image>();
    f.button("Close", {960, 300}, {72, 72}, dialog)->cancel = true;
    for (const char* k : {"Escape", "AC Back"}) {
        f.key(k);
        EXPECT_EQ(f.clicks(), std::vector<std::string>{"Close"}) << k;
    }
    dialog->setActive(false);
    f.pad("start");
    f.pad("b");
    EXPECT_EQ(f.clicks(), (std::vector<std::string>{"Back", "Back"}));
    // While driving (no navigation) B is the handbrake; Esc and Start still pause.
    f.ui->navigation = false;
    f.pad("b");
    f.key("Down");
    EXPECT_TRUE(f.clicks().empty());
    EXPECT_EQ(f.focused(), "none");
    f.key("Escape");
    EXPECT_EQ(f.clicks(), std::vector<std::string>{"Back"});
}

TEST(UiCanvas, FollowsTheHeightButNeverGetsNarrowerThanItsMinimum) {
    TestWorld w;
    auto* c = w.object("Canvas")->addComponent<tk::Canvas>();
    c->matchWidthOrHeight = 1;
    c->minimumSize = {1440, 1080};
    struct Case { int w, h; tk::Vec2 size; };
    const Case cases[] = {
        {1920, 1080, {1920, 1080}}, {2400, 1080, {2400, 1080}}, {2048, 1536, {1440, 1080}},
        {800, 600, {1440, 1080}},   {1080, 1920, {1440, 2560}}, // upright: wider than it is tall in units
    };
    for (const Case& k : cases) {
        w->screenWidth = k.w;
        w->screenHeight = k.h;
        EXPECT_NEAR(c->size().x, k.size.x, 0.5f) << k.w << "x" << k.h;
        EXPECT_NEAR(c->size().y, k.size.y, 0.5f) << k.w << "x" << k.h;
    }
}

namespace {
// Every character 10 pixels wide at size 20, lines as tall as the size.
bool mono(const std::string& s, int px, int& w, int& h) {
    w = int(s.size()) * px / 2;
    h = px;
    return true;
}
} // namespace

TEST(TextFit, KeepsTheSizeWrapsAtWordsOrShrinksWithinTheFloor) {
    struct Case { const char* text; float boxW, boxH; int px; std::vector<std::string> lines; bool fits; };
    const Case cases[] = {
        {"100 %", 130, 60, 20, {"100 %"}, true},                            // fits as it is
        {"FILL UP THE TANK", 100, 70, 20, {"FILL UP", "THE TANK"}, true},  // tall box: two lines
        {"TOO SLOW!", 80, 24, 18, {"TOO SLOW!"}, true},                    // flat box: smaller
        {"A\nB", 100, 50, 20, {"A", "B"}, true},                           // authored breaks stay
        {"DELIVERANCE", 40, 20, 20, {"DELIVERANCE"}, false},               // too long even at the floor
        {"", 10, 10, 20, {}, true},
    };
    for (const Case& c : cases) {
        const tk::TextFit fit = tk::fitText(c.text, c.px, c.boxW, c.boxH, mono);
        EXPECT_EQ(fit.lines, c.lines) << c.text;
        EXPECT_EQ(fit.fits, c.fits) << c.text;
        if (c.fits && !fit.lines.empty()) {
            EXPECT_LE(float(fit.width), c.boxW) << c.text;
            EXPECT_GE(fit.px, int(c.px * tk::kMinTextScale)) << c.text;
        }
    }
    EXPECT_EQ(tk::fitText("TOO SLOW!", 18, 80, 24, mono).px, 17); // the largest size that fits
}
