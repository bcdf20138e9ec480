/*
 * Drives the showroom through the handlers of its buttons and checks which truck is on show, which
 * may be played, how a watched video opens a locked one, and what the stats card displays. Trucks
 * builds the menu, its five truck objects and the screen manager on top of MenuWorld; TruckCard
 * adds the card and a tuning for two of the trucks. Results are read back from object states,
 * saved preferences and GameManager. A reward travels through the static flag
 * GameManager::isVideoShown, which the menu picks up afterwards, so the number of frames run
 * between an action and its check matters.
 */
#include "MenuWorld.h"

#include "ads/AdsManager.h"
#include "core/AppConstants.h"
#include "core/InitPreferences.h"
#include "platform/input/Input.h"
#include "screens/SelectionMenu.h"
#include "screens/SelectionVehicle.h"
#include "screens/TruckStats.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehicleController.h"
#include "platform/ui/Graphic.h"

namespace {

// The showroom on a fresh save: five trucks, the watch-video message, the mode selection next.
class Trucks : public MenuWorld {
protected:
    void SetUp() override {
        MenuWorld::SetUp();
        // InitPreferences gets its first frame before the showroom exists, so the menu starts from
        // preferences that are already set up.
        w.object("Init")->addComponent<InitPreferences>();
        w.frames(1);
        menu = screen<SelectionMenu>(SCREEN_NAME::SELECTION_MENU, "Trucks");
        screen<UIScreen>(SCREEN_NAME::MODE_SELECTION, "Modes");
        // The names count from 1 while the list counts from 0: selectionVehicles[3] is Truck4.
        // Each truck starts inactive, so one seen active later was switched on by the menu.
        for (int i = 0; i < 5; ++i) {
            tk::Object* t = w.object("Truck" + std::to_string(i + 1), &menu->gameObject());
            t->setActive(false);
            trucks.push_back(t);
            menu->selectionVehicles.emplace_back(t);
        }
        message = w.object("WatchVideo", &menu->gameObject());
        message->setActive(false);
        menu->watchVideoMessage.reset(message);
        // Has to follow both screen() calls: manager() copies the names collected so far into
        // UI_LIST, and a screen added afterwards would be missing from it.
        ui = manager();
        w.frames(1);
        ui->Show(SCREEN_NAME::SELECTION_MENU);
        w.frames(1);
    }
    // Gives the truck's number, counted from 1, when exactly one is active. Otherwise it gives
    // minus the number of active trucks, so none reads 0 and two read -2, and a failed comparison
    // shows which it was. It looks at activeSelf, so the result does not depend on the menu itself
    // being active.
    int shownTruck() {
        int shown = -1, count = 0;
        for (size_t i = 0; i < trucks.size(); ++i)
            if (trucks[i]->activeSelf()) { shown = int(i) + 1; ++count; }
        return count == 1 ? shown : -count;
    }
    // Goes forward only; a truck at or before the current one leaves the menu as it is. From index
    // 0, browseTo(4) presses Next three times and stops at index 3. The argument must not exceed
    // 5, because Next stays put on the last truck and the loop would not end.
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
        // Discards the click left by browsing, so the check below can only see the one made by
        // Play.
        clicked();
        menu->OnPlayButton();
        EXPECT_TRUE(clicked()) << truck;
        EXPECT_EQ(ui->CurrentScreen, open ? SCREEN_NAME::MODE_SELECTION : SCREEN_NAME::SELECTION_MENU) << truck;
        if (open) {
            EXPECT_EQ(gm->selectedVehicle, truck);
            EXPECT_EQ(gm->gameStatus, GAME_STATUS::GAME_PLAY);
            // Back to the showroom, which keeps its truck, so the next browseTo goes on from here
            // and a locked truck's Play is judged from the right screen.
            ui->Show(SCREEN_NAME::SELECTION_MENU);
        }
    }
    // Play on trucks 3 to 5 left the last playable choice in place.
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
    // Browsing here clicked on the way, and that sound has to be cleared before testing that a
    // press at the end is silent.
    clicked();
    menu->OnNavigateNextButton();
    EXPECT_FALSE(clicked());
    EXPECT_EQ(shownTruck(), 5);
    EXPECT_EQ(menu->vehicleIndex, 4);

    while (menu->vehicleIndex > 0) menu->OnNavigatePreviousButton();
    // Switched on by hand, since truck 1 does not show it. The press at the first truck changes no
    // index, yet it must still bring the message in line with the truck on show.
    message->setActive(true);
    clicked();
    menu->OnNavigatePreviousButton();
    EXPECT_FALSE(clicked());
    EXPECT_FALSE(message->activeSelf());
    EXPECT_EQ(shownTruck(), 1);
}

TEST_F(Trucks, AVideoWatchedToItsEndUnlocksTheShownTruckOnTheNextFrame) {
    browseTo(4);
    menu->OnVideoCompleted();
    // The completion itself saves nothing; the next frame does. Despite the key's name, a stored 1
    // means the truck is open and 0 that it is locked.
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
    // Truck 1 is on show and has nothing to unlock. The flag must still be used up, or it would
    // open the next locked truck browsed to.
    menu->OnVideoCompleted();
    w.frames(1);
    EXPECT_FALSE(GameManager::isVideoShown);
    for (const std::string& k : {AppConstants::IS_LOCKED_CAR3, AppConstants::IS_LOCKED_CAR4, AppConstants::IS_LOCKED_CAR5})
        EXPECT_EQ(pref(k), 0) << k;

    browseTo(3);
    ui->Show(SCREEN_NAME::MODE_SELECTION);
    w.seconds(1);
    GameManager::isVideoShown = true; // reported while the showroom was not shown
    // Showing the screen again must clear a flag raised in its absence. Truck 3 is still the one
    // on show, so a flag that survived would unlock it within the two frames.
    ui->Show(SCREEN_NAME::SELECTION_MENU);
    w.frames(2);
    EXPECT_EQ(pref(AppConstants::IS_LOCKED_CAR3), 0);
    EXPECT_EQ(shownTruck(), 3) << "a later showing keeps the truck";
}

TEST_F(Trucks, RegainingFocusGrantsAPendingReward) {
    browseTo(5);
    // Focus is dropped first so that regaining it is a change. No frame runs before the check, so
    // the grant has to come from the focus change itself and not from the per-frame update.
    w->setFocus(false);
    GameManager::isVideoShown = true;
    w->setFocus(true);
    EXPECT_EQ(pref(AppConstants::IS_LOCKED_CAR5), 1);
}

TEST_F(Trucks, TheRewardEventOfTheAdManagerReachesTheScreenOnlyWhileItIsShown) {
    auto* ads = w.object("Ads")->addComponent<AdsManager>();
    ASSERT_EQ(AdsManager::Instance(w.e()), ads);
    // The showroom was already on show before the ad manager was created, so it has to leave and
    // come back to start listening.
    ui->Show(SCREEN_NAME::MODE_SELECTION);
    w.seconds(1);
    ui->Show(SCREEN_NAME::SELECTION_MENU); // listens from this showing on
    w.frames(1);
    browseTo(3);
    ads->OnUserEarnedRewardEvent.raise();
    w.frames(1);
    EXPECT_EQ(pref(AppConstants::IS_LOCKED_CAR3), 1);

    // Moves on to truck 4, which is still locked. Truck 3 already stores 1, so a stray reward
    // there would go unnoticed.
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
    // One frame down and one frame up, so that the next call is a new press and not a key still
    // held.
    auto pressZ = [&] {
        input->injectKey("Z", true);
        w.frames(1);
        input->injectKey("Z", false);
        w.frames(1);
    };
    // Where developer mode is already on, the key would unlock truck 3 here, so this half is
    // skipped.
    if (!menu->developerMode()) {
        pressZ();
        EXPECT_EQ(pref(AppConstants::IS_LOCKED_CAR3), 0);
    }
    // Changed on the running engine without rebuilding the menu: the very next press has to obey
    // it.
    w->settings["developer"] = "1";
    pressZ();
    EXPECT_EQ(pref(AppConstants::IS_LOCKED_CAR3), 1);
}

TEST_F(Trucks, MenuButtonReloadsTheMenuSceneAtNormalSpeed) {
    // Starts from a stopped clock, so that the 1 expected below proves the button restored it.
    w->time().timeScale = 0;
    const int scene = w->sceneIndex();
    gm->gameStatus = GAME_STATUS::GAME_PLAY;
    menu->OnMenuButton();
    EXPECT_TRUE(clicked());
    EXPECT_EQ(w->time().timeScale, 1);
    // The load is merely requested at this point. No frame has run since the button, so the scene
    // is still the old one.
    EXPECT_EQ(w->pendingScene(), scene);
    EXPECT_EQ(gm->gameStatus, GAME_STATUS::GAME_PLAY);
}

TEST(Turntable, TurnsAboutItsUpAxisAndReturnsToItsStandWhenShown) {
    TestWorld w;
    tk::Object* o = w.object("Truck");
    // Placed before the component is added, because initPosition is taken from the transform at
    // that moment.
    o->transform.setPosition({3, 0, 4});
    auto* turn = o->addComponent<SelectionVehicle>();
    EXPECT_EQ(turn->initPosition, tk::Vec3(3, 0, 4));
    w.seconds(1);
    // One second at 20 degrees per second. A frame turns a third of a degree, so the tolerance
    // allows for one frame more or less.
    EXPECT_NEAR(o->transform.eulerAngles().y, 20, 0.5f);
    EXPECT_NEAR(o->transform.up().y, 1, 1e-4f);
    o->transform.setPosition({9, 9, 9});
    o->setActive(false);
    o->setActive(true);
    EXPECT_EQ(o->transform.position(), tk::Vec3(3, 0, 4));
}

// The showroom's card: bars from each truck's own tuning, and a grey LOCKED select with the way
// to unlock while the truck on show is locked.
class TruckCard : public Trucks {
protected:
    void SetUp() override {
        Trucks::SetUp();
        // Trucks 1 and 2 tuned slow and fast; the bars' ranges are the component's defaults.
        const struct { float mass, topSpeed, engineForce, grip, antiRoll; } tuning[] = {
            {8000, 60, 9600, 1.0f, 44000}, {10000, 110, 30000, 1.3f, 70000}};
        // Trucks 3 to 5 get no model on purpose; the bar test uses truck 3 as the one without
        // tuning.
        for (int i = 0; i < 2; ++i) {
            tk::Object* model = w.object("Model", trucks[size_t(i)]);
            model->addComponent<tk::Rigidbody>()->mass = tuning[i].mass;
            auto* v = model->addComponent<tk::VehicleController>();
            // The card needs just the numbers, so the controller is kept from running.
            v->setEnabled(false);
            v->topSpeed = tuning[i].topSpeed;
            v->engineForce = tuning[i].engineForce;
            v->frictionSlip = tuning[i].grip;
            v->antiRoll = tuning[i].antiRoll;
        }
        card = w.object("Card", &menu->gameObject())->addComponent<TruckStats>();
        card->menu.reset(menu);
        auto image = [&](const char* name) { return w.object(name, &card->gameObject())->addComponent<tk::Image>(); };
        auto text = [&](const char* name) { return w.object(name, &card->gameObject())->addComponent<tk::Text>(); };
        card->speedBar.reset(image("Speed"));
        card->accelerationBar.reset(image("Acceleration"));
        card->handlingBar.reset(image("Handling"));
        card->selectFace.reset(image("Face"));
        card->selectIcon.reset(image("Icon"));
        card->selectCaption.reset(text("Caption"));
        card->unlockHint.reset(text("Hint"));
        // Indexed like the trucks, from 0: truck 4 reads entry 3, which is the level 5 named in
        // the unlock hint.
        card->unlockLevels = {0, 0, 3, 5, 7};
        w.frames(1);
    }
    TruckStats* card = nullptr;
};

TEST_F(TruckCard, BarsFollowTheShownTrucksTuningWithinTheirRanges) {
    // Truck 1: 60 km/h, 1.2 m/s^2, grip x anti-roll per tonne 5.5: every bar empty.
    EXPECT_FLOAT_EQ(card->speedBar->fillAmount(), 0);
    // Engine force over mass: 9600 / 8000 = 1.2 for truck 1 and 30000 / 10000 = 3.0 for truck 2.
    EXPECT_FLOAT_EQ(card->accelerationBar->fillAmount(), 0);
    EXPECT_FLOAT_EQ(card->handlingBar->fillAmount(), 0);
    menu->OnNavigateNextButton();
    w.frames(1);
    // Truck 2: over every range's top, so full; 3.0 m/s^2 and 9.1 are past 2.4 and 8.5.
    EXPECT_FLOAT_EQ(card->speedBar->fillAmount(), 1);
    EXPECT_FLOAT_EQ(card->accelerationBar->fillAmount(), 1);
    // Grip times anti-roll over mass: 1.3 x 70000 / 10000 = 9.1, against 1.0 x 44000 / 8000 = 5.5
    // for truck 1.
    EXPECT_FLOAT_EQ(card->handlingBar->fillAmount(), 1);
    // Truck 3 has no tuning to read: empty bars rather than the last truck's.
    menu->OnNavigateNextButton();
    w.frames(1);
    // This bar was full a moment ago, so 0 shows it was reset and not merely left alone.
    EXPECT_FLOAT_EQ(card->speedBar->fillAmount(), 0);
}

TEST_F(TruckCard, ALockedTruckGreysSelectAndSaysHowToUnlockIt) {
    // Taken while truck 1, which is open, is on show; it is the colour the button must return to
    // after the unlock.
    const tk::Color green = card->selectFace->color;
    EXPECT_EQ(card->selectCaption->text, "SELECT");
    browseTo(4);
    w.frames(1);
    EXPECT_EQ(card->selectCaption->text, "LOCKED");
    EXPECT_EQ(card->selectFace->color, card->lockedColor);
    EXPECT_EQ(card->selectIcon->sprite.name, "lock");
    EXPECT_EQ(card->unlockHint->text, "Finish level 5 or watch a video");
    // A watched video unlocks it while it is on show: the select turns back at once.
    menu->OnVideoCompleted();
    // One frame for the menu to grant the reward and one more for the card to show it, whichever
    // of the two updates first.
    w.frames(2);
    EXPECT_EQ(card->selectCaption->text, "SELECT");
    EXPECT_EQ(card->selectFace->color, green);
    EXPECT_EQ(card->selectIcon->sprite.name, "check");
}

} // namespace
