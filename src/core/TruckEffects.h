#pragma once
#include "platform/core/Component.h"
#include "platform/core/FieldReader.h"

#include <vector>

// What the truck throws into the air as it drives: exhaust smoke from `exhaust` with the revs,
// dust from the wheels off the road, skid marks where the tyres slide, sparks and dust when it
// crashes (and the knock, by its force, told on the mission's events for the camera to shake
// by), and the splash when it goes into water, where it sinks as it comes to rest.
class TruckEffects : public tk::Component {
    TK_COMPONENT(TruckEffects, tk::Component)
public:
    tk::Ref<tk::Object> exhaust;   // the exhaust's mouth
    float skidFrom = 0.35f;        // a tyre's slide (0..1) that leaves a mark
    float sinkDepth = 2.6f;        // metres the truck goes down in the water

    void update() override;
    void onTriggerEnter(tk::Collider& other) override;

    bool inWater() const { return sinking_ >= 0; }

private:
    void exhaustSmoke(float dt, float rpm);
    void wheels(float dt, float kmh);
    void impact(float force);
    void splash();
    float smokeDue_ = 0, dustDue_ = 0;
    std::vector<tk::Vec3> lastMark_; // per wheel, where its mark reached; y < -1e5 when none
    int crashes_ = 0;
    float sinking_ = -1;           // seconds since the truck went in; -1 on dry land
    float sunk_ = 0;
};
