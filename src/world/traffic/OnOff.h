#pragma once
#include "platform/core/Component.h"
#include "world/traffic/AiS.h"

// Switches the traffic vehicle (`AiS`) of its own object on once a fixed delay of game time has
// passed since the component's first frame, and keeps switching it on in every frame after that,
// so the vehicle stays on even if something else turns it off. The delay holds while the game
// is stopped (time scale 0) and starts again when the object is deactivated and comes back.
//
// One timer per component: the work of a frame does not grow with the time the scene has run.
class OnOffBase : public tk::Component {
    TK_COMPONENT(OnOffBase, tk::Component)
public:
    void update() override;
    void onDisable() override;

    // Waits the delay, then switches the vehicle on.
    tk::Routine MyMethod();

protected:
    virtual float delay() const = 0;

private:
    void switchOn();
    tk::Ref<AiS> aa;
    bool waiting_ = false; // MyMethod runs for this activation
    bool due_ = false;     // the delay has passed
};

// The three starters of the levels' traffic differ only in their delay.
class OnOff1 : public OnOffBase {
    TK_COMPONENT(OnOff1, OnOffBase)
protected:
    float delay() const override { return 31; }
};

class OnOff2 : public OnOffBase {
    TK_COMPONENT(OnOff2, OnOffBase)
protected:
    float delay() const override { return 42; }
};

class OnOffScritp : public OnOffBase {
    TK_COMPONENT(OnOffScritp, OnOffBase)
protected:
    float delay() const override { return 15; }
};
