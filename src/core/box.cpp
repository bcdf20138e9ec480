/*
 * Destroys the referenced object when a collider enters, if one is set.
 */
#include "core/box.h"

#include "platform/core/Engine.h"

TK_REGISTER(box) {
    t.field("a", &box::a);
}

void box::onTriggerEnter(tk::Collider&) {
    if (tk::Object* o = a.get()) engine().destroy(o);
}
