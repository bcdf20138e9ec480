/*
 * Turns the player's input into the truck's controls. Each update() calls gather(), which merges
 * keys and on-screen controls or takes the autopilot's inputs, and passes the result to the
 * vehicle controller on the same object. The steering mode is kept here and pushed to the
 * on-screen controls whenever it changes or they are found. CycleControls also copies it to the
 * GameManager; setControlsType alone does not.
 */
#include "core/TruckDriver.h"

#include "core/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/input/DrivingKeys.h"
#include "platform/input/Input.h"
#include "platform/physics/VehicleController.h"
#include "platform/ui/DriveControls.h"

#include <algorithm>

TK_REGISTER(TruckDriver) {
    t.field("controls", &TruckDriver::controls);
    t.field("tiltFullLock", &TruckDriver::tiltFullLock);
    t.method("CycleControls", &TruckDriver::CycleControls);
}

tk::VehicleController* TruckDriver::vehicle() const { return getComponent<tk::VehicleController>(); }

void TruckDriver::start() {
    findControls();
}

void TruckDriver::findControls() {
    if (!controls) controls.reset(engine().findObjectOfType<tk::DriveControls>(true));
    tk::DriveControls* c = controls.get();
    if (!c) return;
    // The controls may outlive this truck (a scene's trucks and screens go in any order).
    tk::Ref<TruckDriver> self(this);
    c->onControls = [self] {
        if (TruckDriver* d = self.get()) d->CycleControls();
    };
    c->onReset = [self] {
        if (TruckDriver* d = self.get())
            if (tk::VehicleController* v = d->vehicle()) v->ResetVehicle();
    };
    // The mode may have been set before these controls were found, so they are brought up to date
    // here.
    c->showControlsType(controlsType_);
}

void TruckDriver::setControlsType(int type) {
    controlsType_ = type >= 1 && type <= 3 ? type : 1;
    if (tk::DriveControls* c = controls.get()) c->showControlsType(controlsType_);
    // Choosing tilt again while it is already the mode also recentres it.
    if (tk::Input* in = engine().module<tk::Input>(); in && controlsType_ == 2) in->recenterTilt();
}

void TruckDriver::CycleControls() {
    setControlsType(controlsType_ > 2 ? 1 : controlsType_ + 1);
    if (GameManager* gm = GameManager::Instance(engine())) gm->controlsType = controlsType_;
}

tk::VehicleInputs TruckDriver::gather() {
    // Cleared first, so a press lasts one frame and none is left over when there is no input
    // module.
    hornPressed_ = false;
    tk::VehicleInputs in;
    if (tk::Input* k = engine().module<tk::Input>()) {
        const tk::DrivingKeys keys = tk::readDrivingKeys(*k, controlsType_ == 2 ? tiltFullLock : 0.0f);
        in = {keys.steer, keys.throttle, keys.brake, keys.handbrake};
        hornPressed_ = keys.hornDown;
        if (keys.resetDown)
            if (tk::VehicleController* v = vehicle()) v->ResetVehicle();
    }
    // The autopilot replaces steering and pedals only after the keys are read, so the horn and
    // reset keys still work under it.
    if (autopilot_) return autopilotInputs_;
    if (tk::DriveControls* c = controls.get()) {
        const tk::DriveControls::Reading r = c->read(controlsType_);
        // Steering adds up, so full left on one device and full right on another cancel out, and
        // 0.7 with 0.6 is cut to 1. Pedals take the stronger press: 0.4 and 0.9 give 0.9.
        in.steer = std::clamp(in.steer + r.steer, -1.0f, 1.0f);
        in.throttle = std::max(in.throttle, r.throttle);
        in.brake = std::max(in.brake, r.brake);
        in.handbrake = in.handbrake || r.handbrake;
    }
    return in;
}

void TruckDriver::update() {
    // On-screen controls that arrive after the truck started (a screen built later) are looked
    // for now and then.
    if (!controls && ++framesWithoutControls_ % 60 == 0) findControls();
    inputs_ = gather();
    if (tk::VehicleController* v = vehicle()) v->setInputs(inputs_);
}
