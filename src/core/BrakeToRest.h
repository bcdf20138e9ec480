#pragma once
#include "platform/core/Component.h"
#include "platform/core/FieldReader.h"

// The mission holds the truck in place at the pump and at the drop (its body made kinematic).
// Held at speed, it would stop dead in one frame; instead it brakes to rest over a moment: the
// held body glides on along its way, slowing evenly, the nose dipping and rising again, and the
// air brakes hiss as it stops. It stays held all the while; only where it comes to rest moves.
class BrakeToRest : public tk::Component {
    TK_COMPONENT(BrakeToRest, tk::Component)
public:
    float deceleration = 6.0f;  // m/s^2 at least
    float longestStop = 1.2f;   // seconds at most, whatever the speed
    float noseDip = 2.5f;       // degrees at the hardest moment

    void update() override;
    bool stopping() const { return left_ > 0; }

private:
    tk::Vec3 lastVelocity_{0};
    bool wasHeld_ = false;
    float left_ = 0, total_ = 0;   // seconds of the stop left, and its length
    tk::Vec3 velocity_{0};         // along the ground, at the start of the stop
    tk::Quat rotation_{1, 0, 0, 0}; // the truck's rotation when it was held
    float dipped_ = 0;             // degrees of dip applied now
};
