/*
 * Drives a vehicle by setting its transform: each update runs one driving step, then picks the
 * waypoint for the next. Trigger hits advance the route index, which wraps to 0 at the end. A cap
 * left by capSpeed is used up by the following step.
 */
#include "world/traffic/AiS.h"

#include "platform/core/Engine.h"

#include <algorithm>

TK_REGISTER(AiS) {
    t.field("accel", &AiS::accel);
    t.field("inertia", &AiS::inertia);
    t.field("speedLimit", &AiS::speedLimit);
    t.field("minSpeed", &AiS::minSpeed);
    t.field("stopTime", &AiS::stopTime);
    t.field("rotationDamping", &AiS::rotationDamping);
    t.field("smoothRotation", &AiS::smoothRotation);
    t.field("waypoints", &AiS::waypoints);
}

void AiS::start() { functionState = 0; }

void AiS::update() {
    if (functionState == 0) Accell();
    else if (functionState == 1) Accell();
    // Chosen after the step: the vehicle steers towards it from the next frame on.
    const size_t i = size_t(WPindexPointer);
    // An empty route gives a null waypoint, and the vehicle then drives straight on.
    waypoint.reset(i < waypoints.size() ? waypoints[i].get() : nullptr);
}

void AiS::Accell() {
    if (!accelState) {
        accelState = true;
        slowState = false;
    }
    tk::Transform& self = transform();
    if (tk::Object* goal = waypoint.get(); goal && smoothRotation) {
        const tk::Quat wanted = tk::lookRotation(goal->transform.position() - self.position(), tk::kUp);
        // At 60 frames per second a damping of 6 turns it a tenth of the way; the clamp stops a
        // long frame from turning past the goal.
        const float share = std::clamp(engine().time().deltaTime * rotationDamping, 0.0f, 1.0f);
        self.setRotation(glm::slerp(self.rotation(), wanted, share));
    }
    // With accel 0.8 each step adds 0.64, so a speed limit of 10 is reached from rest on the 16th
    // step.
    currentSpeed = currentSpeed + accel * accel;
    if (currentSpeed >= speedLimit) currentSpeed = speedLimit;
    // The cap lowers currentSpeed itself, so a released vehicle speeds up again from the capped
    // value.
    if (currentSpeed > speedCap) currentSpeed = std::max(0.0f, speedCap);
    speedCap = 1e9f;
    self.setPosition(self.position() + self.forward() * (engine().time().deltaTime * currentSpeed));
}

void AiS::onTriggerEnter(tk::Collider&) {
    // Any trigger counts, whatever it belongs to: route markers sit only where the route goes.
    functionState = 1;
    WPindexPointer = WPindexPointer + 1;
    if (WPindexPointer >= int(waypoints.size())) WPindexPointer = 0;
}
