// Every screen of the game, built from the real content at screen sizes from 4:3 tablets to
// 21:9 phones, and in windows narrower than 4:3 (a tall or square desktop window, whose screen is
// the 4:3 area between two bars): each active button lies on screen and is what a tap at its
// centre reaches, no button or text lies under a banner, and every text fits its box at no less
// than the smallest size text may shrink to. In those narrow windows a tap on a bar reaches
// nothing, and a tap at a button's drawn centre presses it.
#include "ads/BannerAdvert.h"
#include "ads/LocalAds.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/TextCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

struct ScreenSize { int w, h; };

const fs::path kContent = fs::path(TANKER_SOURCE_DIR) / "content";

// The game's font: from the content in use, or (a build copies it there) from its Debian package.
std::string fontPath(const tk::Engine& e) {
    const fs::path p = e.setting("fontPath", "fonts/DejaVuSans.ttf");
    if (p.is_absolute()) return p.string();
    if (fs::exists(kContent / p)) return (kContent / p).string();
    return (fs::path("/usr/share/fonts/truetype/dejavu") / p.filename()).string();
}

bool overlaps(const tk::Rect& a, const tk::Rect& b) {
    const float x = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float y = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return x > 0.5f && y > 0.5f;
}

std::string str(const tk::Rect& r) {
    return "(" + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.width)) + "x" +
           std::to_string(int(r.height)) + ")";
}

bool under(const tk::Object& o, const tk::Object* root) {
    for (const tk::Object* p = &o; p; p = p->parent())
        if (p == root) return true;
    return false;
}

class ScreenLayout : public ::testing::TestWithParam<ScreenSize> {
protected:
    void SetUp() override {
        GameManager::resetStatics();
        for (auto& f : fs::directory_iterator(kContent / "settings")) {
            std::ifstream in(f.path());
            const tk::Json j = tk::Json::parse(in, nullptr, false);
            if (j.is_object()) for (auto it = j.begin(); it != j.end(); ++it) w->settings[it.key()] = it.value();
        }
        w->settings["ads"] = "fill";
        w->setWindowSize(GetParam().w, GetParam().h);
        w->addModule(std::make_unique<tk::Input>());
        ui = w->addModule(std::make_unique<tk::UISystem>(w.e()));
        auto* physics = w->addModule(std::make_unique<tk::Physics>());
        physics->setMeshSource(w->service<tk::MeshLibrary>().triangleSource());
        w->addModule(std::make_unique<tk::Audio>(w->contentDir()));
        texts = std::make_unique<tk::TextCache>(fontPath(w.e()), nullptr);
    }

    UIManager* manager() { return GameManager::UI.get(); }
    void show(SCREEN_NAME s) {
        manager()->Show(s);
        w.seconds(1.5f); // past every show and hide animation
    }
    void press(const std::string& cls, const std::string& handler) {
        for (tk::Button* b : w->findObjectsOfType<tk::Button>())
            if (b->canBePressed() && b->hasHandler(cls, handler)) {
                b->click();
                w.seconds(1.5f);
                return;
            }
        ADD_FAILURE() << "no active button bound to " << cls << "." << handler;
    }

    std::vector<tk::Rect> bannerRects() {
        std::vector<tk::Rect> out;
        if (LocalAdServices* s = LocalAdServices::find(w.e()))
            for (BannerAdvert* b : s->banners())
                if (tk::Object* body = b->gameObject().find("Banner"))
                    out.push_back(body->getComponent<tk::RectTransform>()->screenRect());
        return out;
    }

    // The block of lines a label draws, on screen, placed as its alignment places it.
    tk::Rect inkRect(tk::Text& t, const tk::TextFit& fit, float scale) {
        const tk::Rect box = t.gameObject().getComponent<tk::RectTransform>()->screenRect();
        const int col = int(t.alignment) % 3, row = int(t.alignment) / 3;
        const float fw = float(fit.width), fh = float(fit.height);
        const float x = col == 0 ? box.x : col == 1 ? box.x + (box.width - fw) / 2 : box.x + box.width - fw;
        const float y = row == 0 ? box.y : row == 1 ? box.y + (box.height - fh) / 2 : box.y + box.height - fh;
        (void)scale;
        return {x, y, fw, fh};
    }

    // The top-most graphic drawn at a point that a player would see over what lies beneath.
    const tk::Graphic* topVisibleAt(tk::Vec2 p) {
        const auto items = ui->drawList();
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            const tk::Graphic* g = it->graphic;
            if (g->color.a < 0.3f) continue; // tints and flashes over the whole screen
            if (auto* t = dynamic_cast<const tk::Text*>(g); t && t->text.empty()) continue;
            if (g->gameObject().getComponent<tk::RectTransform>()->containsScreenPoint(p)) return g;
        }
        return nullptr;
    }

    // Checks what is on screen now; `scope` limits the buttons and texts to one panel (a dialog
    // over the rest), `banners` is how many banners the screen must show.
    void check(const std::string& what, size_t banners, const std::string& scope = "", bool seen = true) {
        SCOPED_TRACE(what + " at " + std::to_string(GetParam().w) + "x" + std::to_string(GetParam().h));
        // Interstitials come and go over the screens; what is checked is the screen under them.
        dismissAllAds(w.e());
        w.frames(2);
        const tk::Object* root = scope.empty() ? nullptr : w->findObject(scope);
        ASSERT_TRUE(scope.empty() || root) << scope;
        const std::vector<tk::Rect> slots = bannerRects();
        EXPECT_EQ(slots.size(), banners);
        const tk::Rect screen{0, 0, float(w->screenWidth), float(w->screenHeight)};
        const tk::Object* adsHost = LocalAdServices::find(w.e()) ? &LocalAdServices::find(w.e())->gameObject() : nullptr;
        int buttons = 0;
        for (tk::Button* b : w->findObjectsOfType<tk::Button>()) {
            const tk::Object& o = b->gameObject();
            if (!b->canBePressed() || (adsHost && under(o, adsHost)) || (root && !under(o, root))) continue;
            ++buttons;
            const tk::Rect r = o.getComponent<tk::RectTransform>()->screenRect();
            EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= screen.width + 0.5f &&
                        r.y + r.height <= screen.height + 0.5f)
                << o.path() << " " << str(r) << " is off screen";
            const tk::Graphic* hit = ui->graphicAt(r.center());
            EXPECT_TRUE(ui->reaches(*b)) << "a tap at the centre of " << o.path() << " reaches "
                                         << (hit ? hit->gameObject().path() : "nothing");
            // Seen, too: what is drawn on top at its centre is the button's own (a minimap that
            // lets taps through but hides the button beneath fails here).
            const tk::Graphic* top = topVisibleAt(r.center());
            if (seen) {
                EXPECT_TRUE(top && under(top->gameObject(), &o))
                    << o.path() << " is hidden under " << (top ? top->gameObject().path() : "nothing");
            }
            for (const tk::Rect& s : slots) EXPECT_FALSE(overlaps(r, s)) << o.path() << " " << str(r) << " under a banner " << str(s);
        }
        EXPECT_GT(buttons, 0);
        for (const tk::UISystem::DrawItem& item : ui->drawList()) {
            auto* t = dynamic_cast<tk::Text*>(item.graphic);
            if (!t || t->text.empty() || t->color.a <= 0.001f || (adsHost && under(t->gameObject(), adsHost))) continue;
            if (root && !under(t->gameObject(), root)) continue;
            const float scale = item.canvas->scaleFactor();
            const tk::Rect box = t->gameObject().getComponent<tk::RectTransform>()->rect();
            const tk::TextFit& fit = texts->fit(t->text, int(std::lround(float(t->fontSize) * scale)), t->bold,
                                                int(box.width * scale), int(box.height * scale));
            EXPECT_TRUE(fit.fits) << t->gameObject().path() << " \"" << t->text << "\" does not fit " << str(box);
            const tk::Rect ink = inkRect(*t, fit, scale);
            for (const tk::Rect& s : slots)
                EXPECT_FALSE(overlaps(ink, s)) << t->gameObject().path() << " \"" << t->text << "\" " << str(ink) << " under a banner " << str(s);
        }
    }

    TestWorld w{kContent};
    tk::UISystem* ui = nullptr;
    std::unique_ptr<tk::TextCache> texts;
};

TEST_P(ScreenLayout, EveryScreenHoldsItsLayout) {
    ASSERT_TRUE(w->loadSceneNow(1)) << w->contentError();
    w.seconds(3); // the splash-free menu start, the banners loaded
    // The medium rectangle joins the three banners from 16:9 on.
    const size_t menuBanners = w->screenWidth * 9 >= w->screenHeight * 16 ? 4 : 3;
    check("main menu", menuBanners);
    press("MainMenu", "OnSettingsButton");
    check("main menu with the settings", menuBanners);
    press("MainMenu", "OnSettingsButton");
    press("MainMenu", "OnRateUsButton");
    check("rate-us dialog", menuBanners, "Canvas/RateUs");
    press("RateUS", "OnCloseButton");
    show(SCREEN_NAME::SELECTION_MENU);
    check("truck selection", 3);
    press("SelectionMenu", "OnNavigateNextButton");
    check("a locked truck", 3);
    show(SCREEN_NAME::MODE_SELECTION);
    check("mode selection", 3);
    show(SCREEN_NAME::LEVEL_SELECTION);
    check("level selection", 3);

    // Level 1 of the missions, as the level button starts it.
    GameManager* gm = GameManager::Instance(w.e());
    ASSERT_NE(gm, nullptr);
    gm->currentLevel = 1;
    gm->GameMode = GAME_MODE::LEVELS;
    gm->gameStatus = GAME_STATUS::GAME_PLAY;
    ASSERT_TRUE(w->loadSceneNow(2)) << w->contentError();
    w.seconds(2);
    ASSERT_EQ(manager()->CurrentScreen, SCREEN_NAME::GAME_PLAY);
    check("driving HUD", 0);
    // The HUD's overlays at their widest.
    w->findObject("Canvas/HUD/Refill")->setActive(true);
    w->findObject("Canvas/HUD/Refill/Percent")->getComponent<tk::Text>()->text = "100 %";
    check("HUD with the refill", 0);
    // The hurdle warning's red frame flashes over everything for half a second.
    w->findObject("Canvas/HUD/Danger")->setActive(true);
    check("HUD with the warning", 0, "", false);
    w->findObject("Canvas/HUD/Refill")->setActive(false);
    w->findObject("Canvas/HUD/Danger")->setActive(false);
    w->findObject("Canvas/HUD/EmptyTank")->setActive(true);
    check("empty-tank message", 0, "Canvas/HUD/EmptyTank");
    w->findObject("Canvas/HUD/EmptyTank")->setActive(false);

    press("GamePlayUI", "OnPauseButton");
    check("pause", 3, "Canvas/Pause");
    gm->gameStatus = GAME_STATUS::GAME_OVER;
    show(SCREEN_NAME::GAME_OVER);
    check("game over", 3, "Canvas/GameOver");
    gm->gameStatus = GAME_STATUS::SUCCESS;
    gm->levelStars = 1;
    show(SCREEN_NAME::LEVEL_COMPLETE);
    check("level complete", 3, "Canvas/LevelComplete");

    // Free ride: the HUD without the mission's panels (the results screen stopped the clock;
    // its buttons start it again, as here).
    w->time().timeScale = 1;
    gm->GameMode = GAME_MODE::FREE_RIDE;
    gm->gameStatus = GAME_STATUS::GAME_PLAY;
    ASSERT_TRUE(w->loadSceneNow(2)) << w->contentError();
    w.seconds(2);
    ASSERT_EQ(manager()->CurrentScreen, SCREEN_NAME::GAME_PLAY);
    ASSERT_FALSE(w->findObject("Canvas/HUD/ClockPanel")->activeSelf());
    check("free-ride HUD", 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenLayout,
                         ::testing::Values(ScreenSize{800, 600}, ScreenSize{1024, 768}, ScreenSize{1280, 720},
                                           ScreenSize{1920, 1080}, ScreenSize{2340, 1080}, ScreenSize{2400, 1080},
                                           ScreenSize{2560, 1080}, ScreenSize{3200, 1440}, ScreenSize{2048, 1536},
                                           ScreenSize{1080, 1920}, ScreenSize{1000, 1000}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

// A window narrower than 4:3 and a 16:9 one that is all screen: taps come in window pixels.
class ScreenTaps : public ScreenLayout {
protected:
    // Puts finger 0 down on the window pixel (or lifts it there) and runs a frame.
    void touch(tk::Vec2 windowPixel, bool down) {
        w->module<tk::Input>()->injectTouch(0, windowPixel, down);
        w.frames(1);
    }
    std::vector<tk::Button*> held() {
        std::vector<tk::Button*> out;
        for (tk::Button* b : w->findObjectsOfType<tk::Button>())
            if (b->isHeld() || b->pressedThisFrame()) out.push_back(b);
        return out;
    }
};

TEST_P(ScreenTaps, ABarTapReachesNothingAndAButtonTapPressesIt) {
    ASSERT_TRUE(w->loadSceneNow(1)) << w->contentError();
    w.seconds(3);
    dismissAllAds(w.e());
    w.frames(2);
    const tk::ScreenArea area = w->screenArea();
    ASSERT_EQ(area.letterboxed(), GetParam().w * 3 < GetParam().h * 4);
    auto* input = w->module<tk::Input>();
    const std::vector<tk::Button*> buttons = ui->reachableButtons();
    ASSERT_GE(buttons.size(), 5u) << "the menu's buttons and the banners";

    // On the bars: a grid over both, and every button's centre taken as a window pixel where
    // that lies on a bar (where a tap that missed the shift would press it).
    std::vector<tk::Vec2> onBars;
    if (area.letterboxed()) {
        const float bottom = float(area.y + area.height);
        for (const float fx : {0.02f, 0.25f, 0.5f, 0.75f, 0.98f})
            for (const float y : {0.0f, float(area.y) / 2, float(area.y) - 1, bottom, (bottom + float(area.windowHeight)) / 2,
                                  float(area.windowHeight) - 1})
                onBars.push_back({fx * float(area.windowWidth), y});
        for (tk::Button* b : buttons) {
            const tk::Vec2 c = b->gameObject().getComponent<tk::RectTransform>()->screenRect().center();
            if (area.inBar(c)) onBars.push_back(c);
        }
    }
    const SCREEN_NAME screen = manager()->CurrentScreen;
    const bool settingsOpen = w->findObject("Canvas/MainMenu/Settings")->activeSelf();
    for (const tk::Vec2 p : onBars) {
        SCOPED_TRACE("a tap at window pixel (" + std::to_string(int(p.x)) + ", " + std::to_string(int(p.y)) + ")");
        touch(p, true);
        EXPECT_EQ(input->touchCount(), 0);
        EXPECT_TRUE(held().empty()) << held().front()->gameObject().path() << " took it";
        touch(p, false);
        input->injectPointer(p, true);
        w.frames(1);
        EXPECT_FALSE(input->pointerHeld()) << "the mouse";
        EXPECT_TRUE(held().empty()) << held().front()->gameObject().path() << " took the mouse";
        input->injectPointer(p, false);
        w.frames(2);
    }
    EXPECT_EQ(manager()->CurrentScreen, screen);
    EXPECT_EQ(w->findObject("Canvas/MainMenu/Settings")->activeSelf(), settingsOpen);
    EXPECT_FALSE(w->log().seen("Banner clicked.")) << "a banner took a tap on a bar";

    // Every button takes a finger at its drawn centre; each is let go over a bar (no click).
    for (tk::Button* b : buttons) {
        const tk::Vec2 c = area.toWindow(b->gameObject().getComponent<tk::RectTransform>()->screenRect().center());
        touch(c, true);
        EXPECT_TRUE(b->isHeld()) << b->gameObject().path() << " at window pixel (" << int(c.x) << ", " << int(c.y) << ")";
        touch({c.x, area.letterboxed() ? 0.0f : -1.0f}, false);
        w.frames(1);
    }
    EXPECT_EQ(manager()->CurrentScreen, screen);
    // And a whole tap clicks: the settings button opens the settings.
    tk::Button* settings = nullptr;
    for (tk::Button* b : buttons)
        if (b->hasHandler("MainMenu", "OnSettingsButton")) settings = b;
    ASSERT_NE(settings, nullptr);
    const tk::Vec2 c = area.toWindow(settings->gameObject().getComponent<tk::RectTransform>()->screenRect().center());
    touch(c, true);
    touch(c, false);
    w.frames(1);
    EXPECT_NE(w->findObject("Canvas/MainMenu/Settings")->activeSelf(), settingsOpen);
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenTaps,
                         ::testing::Values(ScreenSize{1080, 1920}, ScreenSize{1000, 1000}, ScreenSize{1920, 1080}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

} // namespace
