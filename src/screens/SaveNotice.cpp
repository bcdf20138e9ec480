#include "screens/SaveNotice.h"

#include "platform/core/Engine.h"
#include "platform/core/Prefs.h"

TK_REGISTER(SaveNotice) {
    t.field("notice", &SaveNotice::notice);
}

void SaveNotice::onEnable() { refresh(); }

// Checked every frame: a save point can fail or succeed again at any moment of play.
void SaveNotice::update() { refresh(); }

void SaveNotice::refresh() {
    tk::Object* o = notice.get();
    if (!o) return;
    const tk::Prefs* prefs = engine().prefs();
    const bool show = prefs && !prefs->saving();
    if (o->activeSelf() != show) o->setActive(show);
}
