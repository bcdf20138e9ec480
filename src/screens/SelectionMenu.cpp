/*
 * Steps through the trucks by vehicleIndex, 0 to 4, and lets play go on to the mode selection only
 * with one that isAvailable() accepts. An unlock takes two stages: the ad manager's reward event
 * only sets the shared flag GameManager::isVideoShown, and update() or a return of focus then sees
 * it and calls UnlockCar(), which clears it and saves the unlock for the truck on show. The event
 * is heard only between onEnable() and onDisable().
 */
#include "screens/SelectionMenu.h"

#include "core/AppConstants.h"
#include "core/GameManager.h"
#include "core/PlayerPrefsX.h"
#include "core/SavedProgress.h"
#include "core/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

#include "ads/AdsManager.h"

TK_REGISTER(SelectionMenu) {
    t.field("selectionVehicles", &SelectionMenu::selectionVehicles);
    t.field("watchVideoMessage", &SelectionMenu::watchVideoMessage);
    t.field("vehicleIndex", &SelectionMenu::vehicleIndex);
    t.field("truckLabel", &SelectionMenu::truckLabel);
    t.field("truckNames", &SelectionMenu::truckNames);
    t.method("OnNavigateNextButton", &SelectionMenu::OnNavigateNextButton);
    t.method("OnNavigatePreviousButton", &SelectionMenu::OnNavigatePreviousButton);
    t.method("OnPlayButton", &SelectionMenu::OnPlayButton);
    t.method("ShowRewardedVideo", &SelectionMenu::ShowRewardedVideo);
    t.method("OnVideoCompleted", &SelectionMenu::OnVideoCompleted);
    t.method("UnlockCar", &SelectionMenu::UnlockCar);
    t.method("OnMenuButton", &SelectionMenu::OnMenuButton);
}

namespace {
// Keys count trucks from 1, so index 1 reads "IS_LOCKED_CAR2". Despite the name, a stored true
// means the truck can be played.
std::string lockKey(int index) { return "IS_LOCKED_CAR" + std::to_string(index + 1); }
void click(tk::Engine& engine) {
    if (GameManager* gm = GameManager::Instance(engine)) gm->playButtonSound();
}
} // namespace

bool SelectionMenu::isAvailable(int index) const {
    if (index == 0) return true;
    // Keeps an index outside the five trucks from being looked up in the saved keys.
    if (index < 1 || index > 4) return false;
    return PlayerPrefsX::GetBool(engine(), lockKey(index));
}

// A developer build (configured with TANKER_DEVELOPER_BUILD) or the setting "developer" = "1".
bool SelectionMenu::developerMode() const {
#ifdef TANKER_DEVELOPER_BUILD
    return true;
#else
    return engine().setting("developer") == "1";
#endif
}

void SelectionMenu::refreshWatchVideoMessage() {
    if (tk::Object* m = watchVideoMessage.get()) m->setActive(!isAvailable(vehicleIndex));
}

// The label follows vehicleIndex, not the index passed in, so a caller moves vehicleIndex before
// showing the new truck. An index outside the list is ignored.
void SelectionMenu::showTruck(int index, bool shown) {
    if (index < 0 || index >= int(selectionVehicles.size())) return;
    if (tk::Object* truck = selectionVehicles[size_t(index)].get()) truck->setActive(shown);
    if (shown) refreshTruckLabel();
}

void SelectionMenu::refreshTruckLabel() {
    tk::Text* label = truckLabel.get();
    if (label && vehicleIndex >= 0 && vehicleIndex < int(truckNames.size())) label->text = truckNames[size_t(vehicleIndex)];
}

// A reward pending from before this showing is dropped; while shown, the screen hears of every
// rewarded video watched to its end.
void SelectionMenu::onEnable() {
    UIScreen::onEnable();
    GameManager::isVideoShown = false;
    listenForRewards(true);
}

void SelectionMenu::onDisable() {
    listenForRewards(false);
}

// Drops the old subscription first, from the manager it was made with, so repeated calls never
// leave two. With no ad manager the token stays -1, which means not subscribed.
void SelectionMenu::listenForRewards(bool listen) {
    if (AdsManager* heard = rewardSource_.get(); heard && rewardSubscription_ >= 0)
        heard->OnUserEarnedRewardEvent.unsubscribe(rewardSubscription_);
    rewardSource_.reset();
    rewardSubscription_ = -1;
    if (!listen) return;
    AdsManager* ads = AdsManager::Instance(engine());
    if (!ads) return;
    // The callback goes through a Ref and checks it, so a reward that arrives when the screen is
    // gone does nothing.
    tk::Ref<SelectionMenu> self(this);
    rewardSubscription_ = ads->OnUserEarnedRewardEvent.subscribe([self] {
        if (SelectionMenu* s = self.get()) s->OnVideoCompleted();
    });
    rewardSource_.reset(ads);
}

// The first showing after the menu scene loads opens on truck 1; later showings keep the truck.
void SelectionMenu::start() {
    showTruck(0, true);
    if (AdsManager* ads = AdsManager::Instance(engine())) ads->ShowInterstitialZorviAD();
}

void SelectionMenu::update() {
    // UnlockCar() clears the flag, so whichever of this and onApplicationFocus() runs first uses
    // up the reward.
    if (GameManager::isVideoShown) UnlockCar();
    tk::Input* input = engine().module<tk::Input>();
    if (input && input->getKeyDown("Z") && developerMode()) UnlockCar();
}

void SelectionMenu::onApplicationFocus(bool hasFocus) {
    if (hasFocus && GameManager::isVideoShown) UnlockCar();
}

void SelectionMenu::OnNavigateNextButton() {
    // The list does not wrap: from index 3 this moves to 4, and there a further press does
    // nothing, not even click.
    if (vehicleIndex > 3) return;
    click(engine());
    showTruck(vehicleIndex, false);
    ++vehicleIndex;
    showTruck(vehicleIndex, true);
    refreshWatchVideoMessage();
}

void SelectionMenu::OnNavigatePreviousButton() {
    if (vehicleIndex < 1) {
        if (tk::Object* m = watchVideoMessage.get()) m->setActive(false);
        return;
    }
    click(engine());
    // The old truck is hidden while vehicleIndex still names it; only then does the index move and
    // the new one appear.
    showTruck(vehicleIndex, false);
    --vehicleIndex;
    showTruck(vehicleIndex, true);
    refreshWatchVideoMessage();
}

void SelectionMenu::OnPlayButton() {
    click(engine());
    if (!isAvailable(vehicleIndex)) return;
    if (GameManager* gm = GameManager::Instance(engine())) {
        // The game state counts trucks from 1: index 2 is stored as 3.
        gm->selectedVehicle = vehicleIndex + 1;
        gm->gameStatus = GAME_STATUS::GAME_PLAY;
    }
    if (UIManager* ui = GameManager::UI.get()) ui->Show(SCREEN_NAME::MODE_SELECTION);
}

// The watch-video button: the unlock itself waits for the ad manager to report the video
// watched to its end.
void SelectionMenu::ShowRewardedVideo() {
    log("ShowRewardedVideo");
    if (AdsManager* ads = AdsManager::Instance(engine())) ads->ShowRewVideoZorviAD();
}

void SelectionMenu::OnVideoCompleted() {
    GameManager::isVideoShown = true;
}

void SelectionMenu::UnlockCar() {
    // Cleared before the range check, so the flag does not bring update() back here every frame
    // while truck 1, which needs no unlock, is on show.
    GameManager::isVideoShown = false;
    if (vehicleIndex < 1 || vehicleIndex > 4) {
        if (tk::Object* m = watchVideoMessage.get()) m->setActive(false);
        return;
    }
    // Saved before the refresh, because the message asks isAvailable() again.
    SavedProgress::save(engine(), SavedProgress::truckUnlock(vehicleIndex));
    refreshWatchVideoMessage();
}

// Back to the main menu by loading the menu scene again (the game state is left as it is).
void SelectionMenu::OnMenuButton() {
    engine().time().timeScale = 1;
    click(engine());
    engine().loadScene(engine().sceneIndex());
}
