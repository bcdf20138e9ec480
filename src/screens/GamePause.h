#pragma once
#include "core/UIScreen.h"

// The pause screen: resume, restart or back to the menu, with its adverts.
class GamePause : public UIScreen {
    TK_COMPONENT(GamePause, UIScreen)
public:
    void onEnable() override;
    void onDisable() override;
};
