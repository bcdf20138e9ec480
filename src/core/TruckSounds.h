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
// `crashSpeedLoss` of its speed over the ground in one frame, at most once a second.
class TruckSounds : public tk::Component {
    TK_COMPONENT(TruckSounds, tk::Component)
public:
    tk::Ref<tk::AudioSource> engineSound; // a looping engine clip
    tk::Ref<tk::AudioSource> hornSound;
    tk::Ref<tk::AudioSource> crashSound;
    float crashSpeedLoss = 12.0f;         // km/h lost in one frame that count as a crash

    void lateUpdate() override;
    void onDisable() override;

    // 0 at idle to 1 flat out, from the speed and the pedal that pulls, eased.
    float rpm() const { return rpm_; }

private:
    void stopEngine();
    float rpm_ = 0;
    float engineVolume_ = -1;    // the engine sound's own volume, taken when it first plays
    float lastGroundSpeed_ = -1; // m/s over the ground last frame, -1 when not driven
    float sinceCrash_ = 1e9f;    // seconds since the crash sound last played
    int resets_ = 0;             // the vehicle's reset count last frame
};
