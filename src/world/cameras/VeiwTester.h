#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

class SmoothFollowCamera;
namespace tk {
class Collider;
class Object;
class Physics;
struct RaycastHit;
} // namespace tk

// Sits on the follow camera's object: casts a ray ahead of the camera every frame, pulls the
// camera in while something other than the truck blocks the view, and lets it out again once
// the truck is in view and the camera has moved clear of where the view was blocked.
class VeiwTester : public tk::Component {
    TK_COMPONENT(VeiwTester, tk::Component)
public:
    void awake() override;
    void update() override;

    SmoothFollowCamera* FollowBehavoiur() const { return follow_.get(); }
    void setFollowBehavoiur(SmoothFollowCamera* f) { follow_.reset(f); }
    tk::Vec3 lastInterruptedPoint() const { return interruptedPoint; }

    // The settings content may change.
    void setObjectTagToSee(const std::string& tag) { objectTagToSee = tag; }
    void setMinimumDistance(float d) { minimumDistance = d; }
    void setMaximumDistance(float d) { maximumDistance = d; }
    void setSmoothTime(float s) { smoothTime = s; }
    // Objects with no renderer of their own that hide the truck all the same, by the start of
    // their name, as "Terrain" anywhere in a name does: the town's buildings are drawn in
    // batches, and each keeps only its collider under its own name ("Building").
    void setHidingNames(const std::vector<std::string>& names) { hidingNames = names; }

private:
    bool isTheTruck(const tk::Collider* collider, const tk::Object* object) const;
    bool hidesTheTruck(const tk::RaycastHit& hit) const;
    bool wallBehindTheCamera(tk::Physics& physics, const tk::Vec3& truck, tk::Vec3& where) const;

    std::string objectTagToSee = "Player";
    float minimumDistance = 2;
    float maximumDistance = 6.5f;
    float smoothTime = 0.3f;
    std::vector<std::string> hidingNames;
    float velocity = 100; // the smoothing's rate, carried from frame to frame; starts at 100
    tk::Vec3 interruptedPoint{0, 0, 0};
    tk::Ref<SmoothFollowCamera> follow_;
};
