#pragma once
#include "platform/core/Component.h"
#include "platform/core/FieldReader.h"

namespace tk {
class AudioSource;
class VehicleController;
} // namespace tk
class TruckDriver;

// The truck's sounds, each optional. The engine loop runs while the truck is driven (so a
// truck on show or frozen in place stays silent), its pitch and volume following the revs; the
// horn sounds when the driver presses it; the crash sounds when the chassis loses more than
// `crashSpeedLoss` of its speed over the ground in one frame, at most once a second, louder
// the harder the knock. The tyres squeal as they slide, the air brakes hiss when the truck
// has braked to rest, and the beeper sounds while it reverses.
class TruckSounds : public tk::Component {
    TK_COMPONENT(TruckSounds, tk::Component)
public:
    tk::Ref<tk::AudioSource> engineSound; // a looping engine clip
    tk::Ref<tk::AudioSource> hornSound;
    tk::Ref<tk::AudioSource> crashSound;
    float crashSpeedLoss = 12.0f;         // km/h lost in one frame that count as a crash
    tk::Ref<tk::AudioSource> tyreSound;   // a looping squeal
    tk::Ref<tk::AudioSource> airBrakeSound;
    tk::Ref<tk::AudioSource> reverseSound; // a looping beeper

    void lateUpdate() override;
    void onDisable() override;

    // 0 at idle to 1 flat out, from the speed and the pedal that pulls, eased.
    float rpm() const { return rpm_; }
    // The air brakes let go (the truck held in place at the pump or the drop, say).
    void hiss();
    // How hard the last crash was, 0..1 (its sound's volume follows it); -1 before the first.
    float lastCrash() const { return lastCrash_; }
    // How many crashes there have been (an effect can tell a new one).
    int crashes() const { return crashes_; }

private:
    void stopEngine();
    void stopLoops();
    void updateTyresAndBeeper(float dt, float kmh, float slide);
    void updateAirBrakes(float dt, float kmh, bool braking);
    float rpm_ = 0;
    float engineVolume_ = -1;    // the engine sound's own volume, taken when it first plays
    float lastGroundSpeed_ = -1; // m/s over the ground last frame, -1 when not driven
    float sinceCrash_ = 1e9f;    // seconds since the crash sound last played
    int resets_ = 0;             // the vehicle's reset count last frame
    float tyreVolume_ = -1, crashVolume_ = -1;
    float squeal_ = 0;           // the squeal's level, eased
    float sinceBraking_ = 1e9f;  // seconds since the brakes last held the truck at speed
    bool hissed_ = true;         // the hiss of this stop has sounded
    float lastCrash_ = -1;
    int crashes_ = 0;
};
