#pragma once
#include "platform/core/Component.h"

// A walking character steered by the keyboard axes through the character controller on its
// object: "Horizontal" turns it, "Vertical" walks it forward or back. With no keyboard or game
// pad both axes read 0 and it only stands and falls under gravity.
class NewBehaviourScript : public tk::Component {
    TK_COMPONENT(NewBehaviourScript, tk::Component)
public:
    float rotateSpeed = 0; // degrees per frame at full input: per frame, not per second
    float speed = 0;       // world units per second at full input

    void update() override;

private:
    [[maybe_unused]] int State_Run = 1; // kept from the character's animation set-up; nothing reads it
};
