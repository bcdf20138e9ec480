#pragma once
#include "platform/core/Component.h"

#include <string>

namespace tk { class Text; }

// The instructions of the first drive of a run: they say the next step (fill up, then deliver),
// go once the drive no longer needs them, and step aside while the hurdle warning is up.
class MissionInstructions : public tk::Component {
    TK_COMPONENT(MissionInstructions, tk::Component)
public:
    tk::Ref<tk::Object> panel;
    tk::Ref<tk::Text> step, hint;
    tk::Ref<tk::Object> warning; // the hurdle warning: never covered
    std::string fillStep, fillHint, deliverStep, deliverHint;
    float deliverSeconds = 6; // how long the delivery step stays once the tanker is full

    // Starts them from the first step.
    void begin();
    bool showing() const { return running_; }
    void update() override;

private:
    bool running_ = false;
    float deliverShown_ = 0;
};
