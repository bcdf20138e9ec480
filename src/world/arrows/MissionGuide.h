#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

// The level's guiding arrow: rides above the truck being driven and hands its `arrowS` the
// mission's next goal, the oil station while it stands, then the delivery point. Its child
// "ToStation" is the arrow shown on the way to the station, "ToDelivery" the one shown on the
// way to the delivery point; with neither goal left (the load is delivered) both are hidden.
class MissionGuide : public tk::Component {
    TK_COMPONENT(MissionGuide, tk::Component)
public:
    tk::Ref<tk::Object> station;  // the oil station, which disappears once the tanker is full
    tk::Ref<tk::Object> delivery; // the delivery point, which disappears at the delivery
    tk::Vec3 offset{0, 4.5f, 0};  // from the truck's origin, world axes

    void awake() override;
    void lateUpdate() override;

private:
    tk::Ref<tk::Object> toStation_, toDelivery_;
};
