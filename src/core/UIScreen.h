#pragma once
#include "core/ScreenName.h"
#include "platform/core/Component.h"

class ITweenBehaviour;

// The base of every screen. A screen is shown while its object is active; the screen manager
// switches them. Screens that extend the activation step run this one first.
class UIScreen : public tk::Component {
    TK_COMPONENT(UIScreen, tk::Component)
public:
    SCREEN_NAME Name = SCREEN_NAME::MAIN_MENU;
    bool isTimeScaleSetZero = false;

    void awake() override;
    // The activation step: starts the show animation, or freezes the game at once if asked to
    // and there is no animation.
    void onEnable() override;
    void HideScreen();
    // True while the hide animation runs (the object is still active then).
    bool isHiding() const;

    virtual void OnMenuButton();
    virtual void OnRestartButton();
    virtual void OnResumeButton();

protected:
    ITweenBehaviour* tweenBehaviour() const;

private:
    tk::Ref<tk::Component> tweenComponent_;
};
