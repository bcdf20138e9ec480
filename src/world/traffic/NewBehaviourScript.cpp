/*
 * Each update reads two input axes, turns the object and then walks it along its new facing, so a
 * turn already bends the same frame's step.
 */
#include "world/traffic/NewBehaviourScript.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"

TK_REGISTER(NewBehaviourScript) {
    t.field("rotateSpeed", &NewBehaviourScript::rotateSpeed);
    t.field("speed", &NewBehaviourScript::speed);
}

void NewBehaviourScript::update() {
    auto* controller = getComponent<tk::CharacterController>();
    // Without a controller on the object even the turn is skipped.
    if (!controller) return;
    const tk::Input* input = engine().module<tk::Input>();
    const float turn = input ? input->getAxis("Horizontal") : 0.0f;
    const float walk = input ? input->getAxis("Vertical") : 0.0f;
    transform().rotate({0, turn * rotateSpeed, 0});
    controller->SimpleMove(transform().forward() * (speed * walk));
}
