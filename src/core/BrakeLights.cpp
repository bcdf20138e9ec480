/*
 * Folds three braking signals into one on/off state at every late update, and switches the lights
 * object off when the component is disabled.
 */
#include "core/BrakeLights.h"

#include "core/BrakeToRest.h"
#include "platform/core/Object.h"
#include "platform/physics/VehicleController.h"

TK_REGISTER(BrakeLights) {
    t.field("lights", &BrakeLights::lights);
}

void BrakeLights::lateUpdate() {
    tk::Object* o = lights.get();
    if (!o) return;
    const auto* vc = getComponent<tk::VehicleController>();
    const auto* stop = getComponent<BrakeToRest>();
    // The margin of -0.5 km/h lets the pedal count at a standstill, but not once the truck rolls
    // backwards faster than that.
    const bool pedal = vc && vc->driven() && vc->inputs().brake > 0 && vc->speedKmh() > -0.5f;
    const bool on = (vc && vc->braking()) || pedal || (stop && stop->stopping());
    if (o->activeSelf() != on) o->setActive(on);
}

void BrakeLights::onDisable() {
    if (tk::Object* o = lights.get()) o->setActive(false);
}
