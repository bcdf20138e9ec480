#pragma once
#include "core/UIScreen.h"

// The pause screen: resume, restart or back to the menu, with its adverts.
class GamePause : public UIScreen {
    TK_COMPONENT(GamePause, UIScreen)
public:
    void onEnable() override;
    void onDisable() override;

    // The next opening is a pause the player did not ask for (the window lost its focus): it
    // asks for no interstitial, which would greet the player on the way back.
    void openWithoutInterstitial() { withoutInterstitial_ = true; }

private:
    bool withoutInterstitial_ = false;
};
