/*
 * A trigger entry activates aa; an empty reference does nothing.
 */
#include "core/OnFloor.h"

#include "platform/core/Object.h"

TK_REGISTER(OnFloor) {
    t.field("aa", &OnFloor::aa);
}

void OnFloor::onTriggerEnter(tk::Collider&) {
    if (tk::Object* o = aa.get()) o->setActive(true);
}
