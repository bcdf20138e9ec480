#pragma once
#include "core/UIScreen.h"

// The game-over screen: restart or back to the menu, with its adverts.
class GameOver : public UIScreen {
    TK_COMPONENT(GameOver, UIScreen)
public:
    void onEnable() override;
    void onDisable() override;
};
