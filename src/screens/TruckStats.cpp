/*
 * Watches the showroom menu and redraws the truck's card when the truck on show or its lock
 * changes. update() compares the menu's state with shownIndex_ and shownLocked_, and refresh()
 * draws from those two; both start at -1, which matches no real state, so the first update with a
 * menu draws the card.
 */
#include "screens/TruckStats.h"

#include "platform/core/Object.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehicleController.h"
#include "screens/SelectionMenu.h"

#include <algorithm>

TK_REGISTER(TruckStats) {
    t.field("menu", &TruckStats::menu);
    t.field("speedBar", &TruckStats::speedBar);
    t.field("accelerationBar", &TruckStats::accelerationBar);
    t.field("handlingBar", &TruckStats::handlingBar);
    t.field("selectFace", &TruckStats::selectFace);
    t.field("selectIcon", &TruckStats::selectIcon);
    t.field("selectCaption", &TruckStats::selectCaption);
    t.field("unlockHint", &TruckStats::unlockHint);
    t.field("unlockLevels", &TruckStats::unlockLevels);
    t.field("speedRange", &TruckStats::speedRange);
    t.field("accelerationRange", &TruckStats::accelerationRange);
    t.field("handlingRange", &TruckStats::handlingRange);
    t.field("selectColor", &TruckStats::selectColor);
    t.field("lockedColor", &TruckStats::lockedColor);
}

namespace {
// Places v within the range as 0 to 1: a top speed of 80 in 60..100 fills half the bar, and 110 is
// held at full. An empty or reversed range gives 0 instead of dividing by zero.
float share(float v, tk::Vec2 range) {
    return range.y > range.x ? std::clamp((v - range.x) / (range.y - range.x), 0.0f, 1.0f) : 0.0f;
}
} // namespace

TruckStats::Rating TruckStats::rate(const tk::Object& truck) const {
    // The showroom model's controller is switched off, but its tuning is the truck's own.
    const auto* vehicle = truck.getComponentInChildren<tk::VehicleController>(true);
    const auto* body = truck.getComponentInChildren<tk::Rigidbody>(true);
    // Without both parts, or with no mass to divide by, all three bars are empty.
    if (!vehicle || !body || body->mass <= 0) return {};
    const float tonnes = body->mass / 1000;
    Rating r;
    r.speed = share(vehicle->topSpeed, speedRange);
    // A force of 18000 on a mass of 10000 gives 1.8, half of the range 1.2..2.4.
    r.acceleration = share(vehicle->engineForce / body->mass, accelerationRange);
    // Cornering: the tyres' grip, and how stiffly the anti-roll bars hold the body for its weight.
    r.handling = share(vehicle->frictionSlip * vehicle->antiRoll / 1000 / tonnes, handlingRange);
    return r;
}

void TruckStats::update() {
    const SelectionMenu* m = menu.get();
    if (!m) return;
    // An unlock on the same truck changes this value alone, and that is enough to redraw the card.
    const int locked = m->isAvailable(m->vehicleIndex) ? 0 : 1;
    if (m->vehicleIndex == shownIndex_ && locked == shownLocked_) return;
    shownIndex_ = m->vehicleIndex;
    shownLocked_ = locked;
    refresh();
}

// Uses menu unchecked, so it relies on update() having found it set.
void TruckStats::refresh() {
    const SelectionMenu* m = menu.get();
    // Held at 0 or more, as a negative index would turn into a huge size_t.
    const size_t i = size_t(std::max(0, shownIndex_));
    Rating r;
    if (i < m->selectionVehicles.size())
        if (const tk::Object* truck = m->selectionVehicles[i].get()) r = rate(*truck);
    if (tk::Image* b = speedBar.get()) b->setFillAmount(r.speed);
    if (tk::Image* b = accelerationBar.get()) b->setFillAmount(r.acceleration);
    if (tk::Image* b = handlingBar.get()) b->setFillAmount(r.handling);
    const bool locked = shownLocked_ == 1;
    if (tk::Image* f = selectFace.get()) f->color = locked ? lockedColor : selectColor;
    if (tk::Image* ic = selectIcon.get()) ic->sprite.name = locked ? "lock" : "check";
    if (tk::Text* c = selectCaption.get()) c->text = locked ? "LOCKED" : "SELECT";
    if (tk::Text* h = unlockHint.get()) {
        // A truck with no entry in the list counts as 0, which offers the video alone.
        const int level = i < unlockLevels.size() ? unlockLevels[i] : 0;
        h->text = level > 0 ? "Finish level " + std::to_string(level) + " or watch a video" : "Watch a video to unlock it";
    }
}
