#pragma once
#include "platform/core/Component.h"
#include "platform/core/FieldReader.h"

// The truck's brake lights: `lights` shows while the brakes hold the wheels at speed, while
// the pedal is held, and while the truck brakes to rest at the pump or the drop.
class BrakeLights : public tk::Component {
    TK_COMPONENT(BrakeLights, tk::Component)
public:
    tk::Ref<tk::Object> lights;

    void lateUpdate() override;
    void onDisable() override;
};
