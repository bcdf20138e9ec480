#pragma once
#include "core/ScreenName.h"
#include "platform/core/Component.h"

#include <vector>

class UIScreen;

// The scene's screen manager: shows one screen at a time by name, hiding the one before.
class UIManager : public tk::Component {
    TK_COMPONENT(UIManager, tk::Component)
public:
    SCREEN_NAME CurrentScreen = SCREEN_NAME::MAIN_MENU;
    SCREEN_NAME LastScreen = SCREEN_NAME::MAIN_MENU;

    void awake() override;
    void start() override;
    void Show(SCREEN_NAME sName);
    UIScreen* GetUI(SCREEN_NAME sName) const;

    const std::vector<tk::Ref<UIScreen>>& screens() const { return UI_LIST; }

private:
    std::vector<tk::Ref<UIScreen>> UI_LIST;
};
