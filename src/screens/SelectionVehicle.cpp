/*
 * Takes the position found at awake as the stand, restores it on each enable and turns 20 degrees
 * a second, scaled by frame time.
 */
#include "screens/SelectionVehicle.h"

#include "platform/core/Engine.h"

TK_REGISTER(SelectionVehicle) {
    t.field("initPosition", &SelectionVehicle::initPosition);
}

void SelectionVehicle::awake() {
    initPosition = transform().position();
}

void SelectionVehicle::onEnable() {
    transform().setPosition(initPosition);
}

void SelectionVehicle::update() {
    transform().rotate(transform().up() * kDegreesPerSecond * engine().time().deltaTime, tk::Space::Self);
}
