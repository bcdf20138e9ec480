#pragma once
#include "core/GameTypes.h"
#include "core/UIScreen.h"

namespace tk { class Text; }

// The game-over screen: restart or back to the menu, with its adverts; it says why the drive
// ended (water, hurdles, a wreck, the clock) on `reasonLabel`.
class GameOver : public UIScreen {
    TK_COMPONENT(GameOver, UIScreen)
public:
    tk::Ref<tk::Text> reasonLabel;
    static const char* reasonText(END_REASON r);

    void onEnable() override;
    void onDisable() override;
};
