#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

#include <string>
#include <vector>

namespace tk {
class Physics;
}
class SmoothFollowCamera;

// Sits on the follow camera's object and keeps the camera under low roofs the truck drives
// beneath (a forecourt canopy), where its usual height would put it inside the roof or above
// it, looking down through it. Every frame it looks straight up over points from a little ahead
// of the truck back to a little behind the camera; the lowest roof found, less `clearance`, is
// the highest the camera may stand. Roofs are found by the start of their collider's name.
// The rays are cast only while a roof stands near the line from the truck to the camera, and at
// the roofs alone: the roofs are looked up once, at the start, so nearly every frame of a drive
// casts none.
class Headroom : public tk::Component {
    TK_COMPONENT(Headroom, tk::Component)
public:
    void start() override;
    void update() override;

    void setRoofNames(const std::vector<std::string>& names) { roofNames = names; }
    void setClearance(float metres) { clearance = metres; }
    void setLookAhead(float metres) { lookAhead = metres; }

private:
    // Height of the underside of the lowest listed roof over (x, z), looking up from `fromY`.
    // The rays go at the `known` roofs alone once the roofs are looked up.
    bool roofOver(tk::Physics& physics, const std::vector<tk::Collider*>& known, tk::Vec3 from, float reach,
                  float& underside) const;
    bool isRoof(const std::string& objectName) const;

    // Whether any roof stands within reach of the ground line from a to b.
    bool roofNear(tk::Vec3 a, tk::Vec3 b) const;

    struct Roof {
        tk::Vec3 centre;
        float radius; // of its footprint, from the centre
    };
    std::vector<Roof> roofs;
    std::vector<tk::Ref<tk::Collider>> roofColliders; // rays are cast against these alone
    bool roofsKnown = false;
    std::vector<std::string> roofNames;
    float clearance = 0.6f;
    float lookAhead = 12;
};
