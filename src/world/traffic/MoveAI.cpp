/*
 * Re-aims the object on each update; without a target its rotation stays untouched.
 */
#include "world/traffic/MoveAI.h"

TK_REGISTER(MoveAI) { t.field("target", &MoveAI::target); }

void MoveAI::update() {
    if (tk::Object* goal = target.get()) transform().lookAt(goal->transform.position(), tk::kUp);
}
