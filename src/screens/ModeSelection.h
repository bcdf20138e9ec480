#pragma once
#include "core/UIScreen.h"

// Free ride or missions, chosen after the truck.
class ModeSelection : public UIScreen {
    TK_COMPONENT(ModeSelection, UIScreen)
public:
    void onEnable() override;

    void OnFreeRideButton();
    void OnMissionButton();
    void OnBackButton();
};
