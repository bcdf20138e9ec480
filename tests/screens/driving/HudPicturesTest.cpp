// The HUD's pictures of the GUI pass (the dial, the screen arrow) are drawn above every canvas,
// so they are drawn only while the HUD is the screen in front.
#include "core/driving/DrivingFixture.h"
#include "ads/AdsManager.h"
#include "ads/LocalAds.h"
#include "core/t_BasicAlgo.h"
#include "world/arrows/arrowF.h"
#include "world/arrows/maparrow.h"

namespace {

class HudPictures : public DrivingScene {
protected:
    void build() {
        auto* dial = w.object("Dial", obj("Canvas/HUD"))->addComponent<arrowF>();
        dial->pan.name = "steering";
        auto* arrow = w.object("ScreenArrow", obj("Canvas/HUD"))->addComponent<maparrow>();
        arrow->texture.name = "arrow-up";
    }
    // Counts what the last frame queued for the GUI pass; the dial and the arrow add one command
    // each, hence 2 when shown and 0 when hidden.
    size_t drawn() { return w->gui().commands().size(); }
};

} // namespace

TEST_F(HudPictures, GoWhileAnotherScreenOrItsSlideIsInFront) {
    load(1, GAME_MODE::LEVELS, GAME_STATUS::GAME_PLAY, 1, 1, [&] {
        obj("Canvas/HUD")->addComponent<t_BasicAlgo>(); // the HUD slides out in 0.5 s
    });
    build();
    w.frames(2);
    ASSERT_EQ(drawn(), 2u) << "the dial and the arrow on the driving screen";

    struct Case { const char* what; std::function<void()> open; };
    const Case cases[] = {
        {"pause", [&] { hud()->OnPauseButton(); }},
        {"level complete", [&] { ui()->Show(SCREEN_NAME::LEVEL_COMPLETE); }},
        {"game over, with its advert", [&] { ui()->Show(SCREEN_NAME::GAME_OVER); }},
    };
    // The cases share one scene, so each ends by going back to the driving screen with play status
    // and normal time, or the next would begin on the wrong screen.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        // One frame is far less than the 0.5 s slide, so the HUD object is still active and cannot
        // be what hides the pictures.
        w.frames(1);
        EXPECT_TRUE(active("Canvas/HUD")) << "the HUD is still sliding out";
        EXPECT_EQ(drawn(), 0u);
        ui()->Show(SCREEN_NAME::GAME_PLAY);
        gm->gameStatus = GAME_STATUS::GAME_PLAY;
        w->time().timeScale = 1;
        w.seconds(1);
        // Only an advert left over the HUD keeps the pictures away here; once it is dismissed, the
        // check below expects both again.
        if (AdsManager::Instance(w.e())->advertOnScreen()) {
            EXPECT_EQ(drawn(), 0u) << "the game over's advert is still up";
            dismissAllAds(w.e());
            w.frames(1);
            ASSERT_FALSE(AdsManager::Instance(w.e())->advertOnScreen());
        }
        EXPECT_EQ(drawn(), 2u) << "back on the driving screen";
    }
    AdsManager::resetStatics();
}
