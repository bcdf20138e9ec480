#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

// A showroom truck's turntable: back on its stand whenever it is shown, and turning slowly
// about its own up axis while it is.
class SelectionVehicle : public tk::Component {
    TK_COMPONENT(SelectionVehicle, tk::Component)
public:
    tk::Vec3 initPosition{0, 0, 0};

    void awake() override;
    void onEnable() override;
    void update() override;

    static constexpr float kDegreesPerSecond = 20.0f;
};
