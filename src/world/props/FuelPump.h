#pragma once
#include "platform/core/Component.h"
#include "platform/core/FieldReader.h"

namespace tk { class AudioSource; }

// The oil station's pump at work while the tanker fills there: the hose runs from the pump's
// outlet to the truck's filler (the truck's child "Filler") and sags between them, the pump's
// counter turns, its gauge rises at `fillRate` (the HUD's fill rate) and the fill sound loops;
// at full the chime sounds. When the truck is released the hose goes back on the pump.
class FuelPump : public tk::Component {
    TK_COMPONENT(FuelPump, tk::Component)
public:
    tk::Ref<tk::Object> outlet;     // where the hose leaves the pump
    tk::Ref<tk::Object> hose;       // two or more cylinder segments, children of this object
    tk::Ref<tk::Object> counter;    // turns while fuel flows
    tk::Ref<tk::Object> gauge;      // scaled up from nothing to its full height
    tk::Ref<tk::AudioSource> fillSound;
    tk::Ref<tk::AudioSource> fullSound;
    float fillRate = 0.3f;          // share of the tank per second
    float reach = 25.0f;            // metres from the outlet a truck can fill at
    float sag = 1.2f;               // metres the hose hangs below the straight line

    void start() override;
    void update() override;

    bool filling() const { return filling_; }
    float share() const { return share_; }

private:
    void placeHose(tk::Vec3 from, tk::Vec3 to);
    void showHose(bool on);
    bool filling_ = false, done_ = false, full_ = false;
    float share_ = 0;
    float gaugeHeight_ = 1, gaugeBottom_ = 0;
};
