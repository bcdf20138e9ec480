#pragma once
#include "core/UIScreen.h"

#include <string>

namespace tk { class Text; }

// The pause screen: resume, restart or back to the menu, with its adverts.
class GamePause : public UIScreen {
    TK_COMPONENT(GamePause, UIScreen)
public:
    // The line under the title: a mission's clock stops; free ride has none to stop.
    tk::Ref<tk::Text> hint;
    std::string missionHint, freeRideHint;

    void onEnable() override;
    void onDisable() override;

    // The next opening is a pause the player did not ask for (the window lost its focus): it
    // asks for no interstitial, which would greet the player on the way back.
    void openWithoutInterstitial() { withoutInterstitial_ = true; }

private:
    bool withoutInterstitial_ = false;
};
