#pragma once
#include "core/UIScreen.h"

class AdsManager;

// The menu scene's hub: play, settings (shown in place of the title), more games, rate us, exit.
class MainMenu : public UIScreen {
    TK_COMPONENT(MainMenu, UIScreen)
public:
    tk::Ref<tk::Object> settingsObj;
    tk::Ref<tk::Object> titleImage;
    // The rate-us dialog the rate-us button opens (none: the button only clicks).
    tk::Ref<tk::Object> rateUsDialog;

    void start() override;
    void onEnable() override;
    void onDisable() override;

    void OnPlayButton();
    void OnSettingsButton();
    void OnMoreGamesbutton();
    void OnRateUsButton();
    void OnExitButton();

private:
    // The ad manager that put the menu's banners up (it may be gone when the app shuts down).
    tk::Ref<AdsManager> ads_;
};
