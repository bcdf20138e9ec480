/*
 * Re-aims the object at the target's current position every update; without a target the rotation
 * stays as it was.
 */
#include "world/cameras/LookAtBehaviour.h"

TK_REGISTER(LookAtBehaviour) { t.field("Target", &LookAtBehaviour::Target); }

void LookAtBehaviour::update() {
    if (tk::Object* target = Target.get()) transform().lookAt(target->transform.position(), tk::kUp);
}
