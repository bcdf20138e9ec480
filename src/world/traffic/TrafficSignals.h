#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/MeshRenderer.h"

#include <vector>

class AiS;

// The traffic lights of one junction. Each road into it has a stop point (on its incoming lane,
// facing the way traffic drives in) and a signal whose lamp shows that road's light. Roads on
// phase 0 and roads on phase 1 get green in turn, with amber and a moment of all red between.
// A traffic vehicle coming up to a red or amber light slows to stop at the line, and one behind
// it stops a car's length further back; on green they drive on.
class TrafficSignals : public tk::Component {
    TK_COMPONENT(TrafficSignals, tk::Component)
public:
    enum class Light { Red, Amber, Green };

    std::vector<tk::TransformRef> stops;             // one per road into the junction
    std::vector<tk::Ref<tk::MeshRenderer>> lamps;    // the lamp of each road's signal
    std::vector<int> phases;                         // each road's phase, 0 or 1
    float greenTime = 12;
    float amberTime = 3;
    float allRedTime = 1.5f;
    float lampHeight = 3.2f;   // the signal head's height: red lamp 0.55 above it, green 0.15 below
    float queueLength = 45;    // how far back from a stop line vehicles are held
    float laneHalfWidth = 2.4f;
    float carGap = 7.5f;       // from one held vehicle to the next
    float braking = 4;         // metres per second per second

    void start() override;
    void update() override;

    // The light a road shows now (road = index into stops).
    Light light(size_t road) const;
    float cycleTime() const { return 2 * (greenTime + amberTime + allRedTime); }

private:
    void showLamps();
    void holdTraffic();
    float clock_ = 0;
    int shownStep_ = -1;
    std::vector<tk::Ref<AiS>> traffic_;
};
