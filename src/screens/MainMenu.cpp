#include "screens/MainMenu.h"

#include "core/GameManager.h"
#include "core/UIManager.h"
#include "platform/core/Engine.h"

#include "ads/AdsManager.h"

TK_REGISTER(MainMenu) {
    t.field("settingsObj", &MainMenu::settingsObj);
    t.field("titleImage", &MainMenu::titleImage);
    t.field("rateUsDialog", &MainMenu::rateUsDialog);
    t.method("OnPlayButton", &MainMenu::OnPlayButton);
    t.method("OnSettingsButton", &MainMenu::OnSettingsButton);
    t.method("OnMoreGamesbutton", &MainMenu::OnMoreGamesbutton);
    t.method("OnRateUsButton", &MainMenu::OnRateUsButton);
    t.method("OnExitButton", &MainMenu::OnExitButton);
}

namespace {
void click(tk::Engine& engine) {
    if (GameManager* gm = GameManager::Instance(engine)) gm->playButtonSound();
}
} // namespace

// Once per load of the menu scene: the menus' banners go up.
void MainMenu::start() {
    if (AdsManager* ads = AdsManager::Instance(engine())) {
        ads_.reset(ads);
        ads->ShowAdmobBanner();
        ads->ShowBannerZorviTOP();
        ads->LoadBannerFBBottom();
        // The medium rectangle fits beside the showroom's truck and the menu only from 16:9 on:
        // narrower, it would cover the truck and the bottom banner.
        if (engine().screenWidth * 9 >= engine().screenHeight * 16 - 9) ads->ShowAdmobBannerMedium();
    }
}

void MainMenu::onEnable() {
    UIScreen::onEnable();
}

// The medium rectangle belongs to the main menu alone; the other banners stay up.
void MainMenu::onDisable() {
    if (AdsManager* ads = ads_.get()) ads->DestroyBannerAdmobMedium();
}

void MainMenu::OnPlayButton() {
    click(engine());
    if (UIManager* ui = GameManager::UI.get()) ui->Show(SCREEN_NAME::SELECTION_MENU);
}

// Swaps the title picture and the settings panel: pressed twice, the menu looks as before.
void MainMenu::OnSettingsButton() {
    click(engine());
    if (tk::Object* title = titleImage.get()) title->setActive(!title->activeInHierarchy());
    if (tk::Object* panel = settingsObj.get()) panel->setActive(!panel->activeInHierarchy());
}

void MainMenu::OnMoreGamesbutton() {
    click(engine());
}

// The dialog starts afresh each time it opens (RateUS clears its stars when it becomes active).
void MainMenu::OnRateUsButton() {
    click(engine());
    if (tk::Object* dialog = rateUsDialog.get()) dialog->setActive(true);
}

void MainMenu::OnExitButton() {
    click(engine());
    engine().quit();
}
