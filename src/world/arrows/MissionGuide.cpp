/*
 * Picks one goal per frame and uses it for both the sibling arrowS and the two child arrows. awake
 * looks the children up once by name; lateUpdate then works from those references and skips a
 * missing one.
 */
#include "world/arrows/MissionGuide.h"

#include "core/GameManager.h"
#include "core/Player.h"
#include "world/arrows/arrowS.h"

TK_REGISTER(MissionGuide) {
    t.field("station", &MissionGuide::station);
    t.field("delivery", &MissionGuide::delivery);
    t.field("offset", &MissionGuide::offset);
}

void MissionGuide::awake() {
    toStation_.reset(gameObject().find("ToStation"));
    toDelivery_.reset(gameObject().find("ToDelivery"));
}

namespace {
bool standing(const tk::Ref<tk::Object>& o) { return o && o->activeInHierarchy(); }
void show(const tk::Ref<tk::Object>& o, bool on) {
    // Compares first, so setActive is called only when the state really changes, not on every
    // frame.
    if (o && o->activeSelf() != on) o->setActive(on);
}
} // namespace

void MissionGuide::lateUpdate() {
    // After the updates: the truck has moved and the arrow has turned for this frame.
    Player* truck = GameManager::player.get();
    // A goal counts only while it is active in the hierarchy, so hiding the station hands over to
    // the delivery point in the same frame.
    tk::Object* goal = standing(station) ? station.get() : standing(delivery) ? delivery.get() : nullptr;
    if (truck) transform().setPosition(truck->transform().position() + offset);
    // arrowS turns in its own update, so a new goal steers it from the next frame; a null goal
    // leaves it at its last heading.
    if (auto* arrow = getComponent<arrowS>()) arrow->target.object.reset(goal);
    const bool shown = truck && goal;
    show(toStation_, shown && goal == station.get());
    show(toDelivery_, shown && goal == delivery.get());
}
