/*
 * Tests the truck showroom, from browsing and locked trucks to rewards for watched videos, and the
 * turntable a truck stands on. The fixture shows the selection screen through the screen manager,
 * with the mode selection as the place a successful Play leads to. A reward travels through the
 * static flag GameManager::isVideoShown: a finished video raises it, and the shown menu spends it
 * on the current truck by writing that truck's preference. Preferences read 0 for a truck not yet
 * unlocked by video and 1 afterwards.
 */
#include "MenuWorld.h"

#include "ads/AdsManager.h"
#include "core/AppConstants.h"
#include "core/InitPreferences.h"
#include "platform/input/Input.h"
#include "screens/SelectionMenu.h"
#include "screens/SelectionVehicle.h"

namespace {

// The showroom on a fresh save: five trucks, the watch-video message, the mode selection next.
class Trucks : public MenuWorld {
protected:
    void SetUp() override {
        MenuWorld::SetUp();
        // Gets a frame of its own before the showroom exists, so that the preferences it sets up
        // are in place when the menu first reads them.
        w.object("Init")->addComponent<InitPreferences>();
        w.frames(1);
        menu = screen<SelectionMenu>(SCREEN_NAME::SELECTION_MENU, "Trucks");
        screen<UIScreen>(SCREEN_NAME::MODE_SELECTION, "Modes");
        for (int i = 0; i < 5; ++i) {
            tk::Object* t = w.object("Truck" + std::to_string(i + 1), &menu->gameObject());
            t->setActive(false);
            trucks.push_back(t);
            menu->selectionVehicles.emplace_back(t);
        }
        message = w.object("WatchVideo", &menu->gameObject());
        message->setActive(false);
        menu->watchVideoMessage.reset(message);
        // Must follow both screen() calls, because the manager's list is filled from the names
        // they recorded.
        ui = manager();
        w.frames(1);
        ui->Show(SCREEN_NAME::SELECTION_MENU);
        w.frames(1);
    }
    // Gives the truck's number counted from 1, but only if exactly one is active. Otherwise it
    // gives minus the count, so none yields 0 and two yield -2, which can never pass for a truck.
    int shownTruck() {
        int shown = -1, count = 0;
        for (size_t i = 0; i < trucks.size(); ++i)
            if (trucks[i]->activeSelf()) { shown = int(i) + 1; ++count; }
        return count == 1 ? shown : -count;
    }
    // Walks forward only, with a zero-based index against a truck number from 1: from index 1,
    // browseTo(4) presses Next twice and ends on index 3. A number above 5 would loop forever,
    // since Next stops at the last truck.
    void browseTo(int truck) {
        while (menu->vehicleIndex + 1 < truck) menu->OnNavigateNextButton();
    }
    SelectionMenu* menu = nullptr;
    UIManager* ui = nullptr;
    std::vector<tk::Object*> trucks;
    tk::Object* message = nullptr;
};

TEST_F(Trucks, OnAFreshSaveTrucksOneAndTwoPlayAndTheOthersOnlyClick) {
    EXPECT_EQ(shownTruck(), 1);
    for (int truck = 1; truck <= 5; ++truck) {
        browseTo(truck);
        const bool open = truck <= 2;
        EXPECT_EQ(message->activeSelf(), !open) << truck;
        // Discards any click left over from browsing, so the next check hears the Play button
        // alone.
        clicked();
        menu->OnPlayButton();
        EXPECT_TRUE(clicked()) << truck;
        EXPECT_EQ(ui->CurrentScreen, open ? SCREEN_NAME::MODE_SELECTION : SCREEN_NAME::SELECTION_MENU) << truck;
        if (open) {
            EXPECT_EQ(gm->selectedVehicle, truck);
            EXPECT_EQ(gm->gameStatus, GAME_STATUS::GAME_PLAY);
            ui->Show(SCREEN_NAME::SELECTION_MENU);
        }
    }
    // Pressing Play on trucks 3 to 5 left the last successful choice standing.
    EXPECT_EQ(gm->selectedVehicle, 2);
}

TEST_F(Trucks, BrowsingStopsAtBothEndsWithoutAClick) {
    menu->OnNavigateNextButton();
    menu->OnNavigateNextButton();
    EXPECT_TRUE(message->activeSelf()); // truck 3
    menu->OnNavigatePreviousButton();
    EXPECT_EQ(shownTruck(), 2);
    EXPECT_FALSE(message->activeSelf());

    browseTo(5);
    clicked();
    menu->OnNavigateNextButton();
    EXPECT_FALSE(clicked());
    EXPECT_EQ(shownTruck(), 5);
    EXPECT_EQ(menu->vehicleIndex, 4);

    while (menu->vehicleIndex > 0) menu->OnNavigatePreviousButton();
    // Switched on by hand to show that Previous on the first truck still hides the message,
    // although it neither moves nor clicks.
    message->setActive(true);
    clicked();
    menu->OnNavigatePreviousButton();
    EXPECT_FALSE(clicked());
    EXPECT_FALSE(message->activeSelf());
    EXPECT_EQ(shownTruck(), 1);
}

TEST_F(Trucks, AVideoWatchedToItsEndUnlocksTheShownTruckOnTheNextFrame) {
    browseTo(4);
    // The call itself stores nothing; the preference is still 0 right after it and turns 1 only
    // when a frame has run.
    menu->OnVideoCompleted();
    EXPECT_EQ(pref(AppConstants::IS_LOCKED_CAR4), 0);
    w.frames(1);
    EXPECT_EQ(pref(AppConstants::IS_LOCKED_CAR4), 1);
    EXPECT_FALSE(GameManager::isVideoShown);
    EXPECT_FALSE(message->activeSelf());
    menu->OnPlayButton();
    EXPECT_EQ(gm->selectedVehicle, 4);
    EXPECT_EQ(ui->CurrentScreen, SCREEN_NAME::MODE_SELECTION);
}

TEST_F(Trucks, ACompletionOnTruckOneStoresNothingAndOneWhileAwayIsDropped) {
    menu->OnVideoCompleted();
    w.frames(1);
    // The flag is used up even though truck 1 has nothing to unlock, so the reward cannot carry
    // over to a truck browsed to later.
    EXPECT_FALSE(GameManager::isVideoShown);
    for (const std::string& k : {AppConstants::IS_LOCKED_CAR3, AppConstants::IS_LOCKED_CAR4, AppConstants::IS_LOCKED_CAR5})
        EXPECT_EQ(pref(k), 0) << k;

    browseTo(3);
    ui->Show(SCREEN_NAME::MODE_SELECTION);
    w.seconds(1);
    GameManager::isVideoShown = true; // reported while the showroom was not shown
    ui->Show(SCREEN_NAME::SELECTION_MENU);
    w.frames(2);
    // Truck 3 was on show before and after the absence, so it would have been unlocked had the
    // flag survived the return.
    EXPECT_EQ(pref(AppConstants::IS_LOCKED_CAR3), 0);
    EXPECT_EQ(shownTruck(), 3) << "a later showing keeps the truck";
}

TEST_F(Trucks, RegainingFocusGrantsAPendingReward) {
    browseTo(5);
    w->setFocus(false);
    GameManager::isVideoShown = true;
    // No frame runs between this and the check, so the unlock has to happen in the focus change
    // itself and not in the per-frame update.
    w->setFocus(true);
    EXPECT_EQ(pref(AppConstants::IS_LOCKED_CAR5), 1);
}

TEST_F(Trucks, TheRewardEventOfTheAdManagerReachesTheScreenOnlyWhileItIsShown) {
    auto* ads = w.object("Ads")->addComponent<AdsManager>();
    ASSERT_EQ(AdsManager::Instance(w.e()), ads);
    // The showroom was already open when the ad manager was created, so it is left and shown again
    // to make it subscribe.
    ui->Show(SCREEN_NAME::MODE_SELECTION);
    w.seconds(1);
    ui->Show(SCREEN_NAME::SELECTION_MENU); // listens from this showing on
    w.frames(1);
    browseTo(3);
    ads->OnUserEarnedRewardEvent.raise();
    w.frames(1);
    EXPECT_EQ(pref(AppConstants::IS_LOCKED_CAR3), 1);

    // Moves on to truck 4, which is still locked, so a reward wrongly received after leaving would
    // show in its preference.
    menu->OnNavigateNextButton();
    ui->Show(SCREEN_NAME::MODE_SELECTION);
    w.seconds(1);
    ads->OnUserEarnedRewardEvent.raise();
    EXPECT_FALSE(GameManager::isVideoShown);
    EXPECT_EQ(pref(AppConstants::IS_LOCKED_CAR4), 0);
}

TEST_F(Trucks, TheKeyboardUnlockIsForDevelopersOnly) {
    auto* input = w->addModule(std::make_unique<tk::Input>());
    browseTo(3);
    // Press and release each get their own frame, so a second call counts as a new key press.
    auto pressZ = [&] {
        input->injectKey("Z", true);
        w.frames(1);
        input->injectKey("Z", false);
        w.frames(1);
    };
    // The refusal can be tested only where developer mode starts out off; where it is already on,
    // Z would unlock the truck at once.
    if (!menu->developerMode()) {
        pressZ();
        EXPECT_EQ(pref(AppConstants::IS_LOCKED_CAR3), 0);
    }
    w->settings["developer"] = "1";
    pressZ();
    EXPECT_EQ(pref(AppConstants::IS_LOCKED_CAR3), 1);
}

TEST_F(Trucks, MenuButtonReloadsTheMenuSceneAtNormalSpeed) {
    w->time().timeScale = 0;
    const int scene = w->sceneIndex();
    gm->gameStatus = GAME_STATUS::GAME_PLAY;
    menu->OnMenuButton();
    EXPECT_TRUE(clicked());
    EXPECT_EQ(w->time().timeScale, 1);
    // No frame has run since the button, so the reload is still a request, and it names the scene
    // already loaded.
    EXPECT_EQ(w->pendingScene(), scene);
    EXPECT_EQ(gm->gameStatus, GAME_STATUS::GAME_PLAY);
}

TEST(Turntable, TurnsAboutItsUpAxisAndReturnsToItsStandWhenShown) {
    TestWorld w;
    tk::Object* o = w.object("Truck");
    o->transform.setPosition({3, 0, 4});
    auto* turn = o->addComponent<SelectionVehicle>();
    EXPECT_EQ(turn->initPosition, tk::Vec3(3, 0, 4));
    w.seconds(1);
    // One second of frames gives about 20 degrees of yaw, while the up axis stays vertical.
    EXPECT_NEAR(o->transform.eulerAngles().y, 20, 0.5f);
    EXPECT_NEAR(o->transform.up().y, 1, 1e-4f);
    // Moved away and then hidden and shown: the component must restore the position it recorded
    // when it was added.
    o->transform.setPosition({9, 9, 9});
    o->setActive(false);
    o->setActive(true);
    EXPECT_EQ(o->transform.position(), tk::Vec3(3, 0, 4));
}

} // namespace
