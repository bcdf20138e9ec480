// The adverts of a drive as a player meets them: pauses, focus loss, and quitting.
#include "DrivingFixture.h"
#include "ads/AdsManager.h"
#include "ads/LocalAds.h"

#include <fstream>
#include <unistd.h>

namespace {

class DriveAdverts : public DrivingScene {
protected:
    void SetUp() override {
        DrivingScene::SetUp();
        AdsManager::resetStatics();
    }
    void TearDown() override { AdsManager::resetStatics(); }
    LocalAdServices& services() { return LocalAdServices::of(w.e()); }
    GamePause* pauseScreen() { return obj("Canvas/Pause")->getComponent<GamePause>(); }
    void resume() { pauseScreen()->OnResumeButton(); }
};

} // namespace

// Every network filling, the first pause of a drive: one advert, never two stacked.
TEST_F(DriveAdverts, APauseShowsOneAdvertAtMost) {
    load();
    w.seconds(2); // the first loads have come back
    hud()->OnPauseButton();
    w.frames(2);
    EXPECT_EQ(services().adverts().size(), 1u);
    dismissAllAds(w.e());
    EXPECT_TRUE(services().adverts().empty());
}

// A pause the player did not ask for (the window lost its focus) shows no interstitial; one
// from the pause button does.
TEST_F(DriveAdverts, AFocusLossPauseShowsNoAdvert) {
    load();
    w.seconds(2);
    hud()->onApplicationFocus(false);
    w.frames(2);
    EXPECT_EQ(screen(), SCREEN_NAME::PAUSE);
    EXPECT_TRUE(services().adverts().empty());
    resume();
    w.seconds(1);
    hud()->OnPauseButton();
    w.frames(2);
    EXPECT_EQ(services().adverts().size(), 1u);
}

// Quitting with the pause screen up: the screens close (and take their banners down) while the
// ad manager is still there.
TEST_F(DriveAdverts, QuitWithThePauseUpTakesItsBannersDownFirst) {
    load();
    w.seconds(2);
    hud()->OnPauseButton();
    w.seconds(1);
    const auto file = std::filesystem::path(::testing::TempDir()) / ("tanker_quit_log_" + std::to_string(::getpid()) + ".txt");
    std::filesystem::remove(file);
    ASSERT_TRUE(w->log().openFile(file.string()));
    w.engine.reset();
    std::ifstream in(file);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(log.find("Singleton: no AdsManager"), std::string::npos) << log;
}
