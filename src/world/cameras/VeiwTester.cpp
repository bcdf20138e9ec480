#include "world/cameras/VeiwTester.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "world/cameras/SmoothFollowCamera.h"

#include <cmath>
#include <limits>

TK_REGISTER(VeiwTester) {
    t.property("objectTagToSee", &VeiwTester::setObjectTagToSee);
    t.property("minimumDistance", &VeiwTester::setMinimumDistance);
    t.property("maximumDistance", &VeiwTester::setMaximumDistance);
    t.property("smoothTime", &VeiwTester::setSmoothTime);
    t.property("hidingNames", &VeiwTester::setHidingNames);
}

namespace {

// How far short of the followed point a hit must be to count as in front of the truck.
constexpr float kTruckMargin = 1.5f;
// How far the truck's colliders reach from the followed point, the longest tanker included:
// the ray ahead of the camera needs to go no further past that point to tell whether it meets
// the truck, and what it meets beyond cannot hide the truck.
constexpr float kTruckReach = 25.0f;
// How far the ray ahead of the camera looks with no truck to follow.
constexpr float kLookAhead = 300.0f;

// Critically damped smoothing of a value towards a target: never overshoots, keeps its rate
// in `rate` between calls.
float smoothDamp(float current, float target, float& rate, float smoothTime, float dt) {
    // Besides having nothing to advance, a zero time step would be divided by further down.
    if (dt <= 0) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // A cheap approximation of exp(-x). From 6.5 towards 2 with rate 0, smoothTime 0.3 and a 0.02
    // s step, decay is about 0.875 and the result about 6.46.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (rate + omega * change) * dt;
    rate = (rate - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the result has reached or passed the target from the side it started on; it is
    // then pinned to the target and the rate becomes zero.
    if ((target - current > 0) == (out > target)) {
        out = target;
        rate = (out - target) / dt;
    }
    return out;
}

// Whether the scene draws what the ray met: the collider's own object or the body it belongs to.
bool drawsMesh(const tk::RaycastHit& hit) {
    auto draws = [](const tk::Object* o) { return o && o->getComponent<tk::MeshRenderer>() != nullptr; };
    return draws(hit.collider ? &hit.collider->gameObject() : nullptr) || draws(hit.object);
}

} // namespace

// The follow camera on the same object is there when this component wakes.
void VeiwTester::awake() {
    follow_.reset(getComponent<SmoothFollowCamera>());
    if (!follow_) log("VeiwTester: " + gameObject().path() + " has no SmoothFollowCamera");
}

bool VeiwTester::isTheTruck(const tk::Collider* collider, const tk::Object* object) const {
    return (object && object->tag == objectTagToSee) || (collider && collider->gameObject().tag == objectTagToSee);
}

// What hides the truck: anything drawn, terrain (which has no renderer of its own), and the
// objects content names in hidingNames.
bool VeiwTester::hidesTheTruck(const tk::RaycastHit& hit) const {
    if (isTheTruck(hit.collider, hit.object)) return false;
    if (drawsMesh(hit) || hit.objectName.find("Terrain") != std::string::npos) return true;
    for (const std::string& name : hidingNames)
        if (hit.objectName.rfind(name, 0) == 0) return true;
    return false;
}

// From the truck back to the camera: finds the wall of a building the camera stands inside
// (the forward ray starts behind that wall and never meets it). The ray passes through the
// truck's own colliders, which it starts inside.
bool VeiwTester::wallBehindTheCamera(tk::Physics& physics, const tk::Vec3& truck, tk::Vec3& where) const {
    const tk::Vec3 toCamera = transform().position() - truck;
    const float length = glm::length(toCamera);
    if (length < 0.01f) return false;
    const auto notTheTruck = [&](const tk::Collider& c, const tk::Object& o) { return !isTheTruck(&c, &o); };
    tk::RaycastHit hit;
    if (!physics.raycast(truck, toCamera, length, hit, notTheTruck) || !hidesTheTruck(hit)) return false;
    where = hit.point;
    return true;
}

void VeiwTester::update() {
    SmoothFollowCamera* follow = follow_.get();
    tk::Physics* physics = engine().module<tk::Physics>();
    if (!follow || !physics) return;

    const tk::Vec3 origin = transform().position();
    tk::Object* target = follow->target.get();
    // A ray's cost grows with how far it goes through the town; past the truck it tells nothing.
    const float lookAhead = target ? glm::length(target->transform.position() - origin) + kTruckReach : kLookAhead;
    tk::RaycastHit hit;
    const bool hitSomething = physics->raycast(origin, transform().forward() + tk::Vec3(0, 0.1f, 0), lookAhead, hit);
    if (!hitSomething && !target) return;

    const bool isTruck = hitSomething && isTheTruck(hit.collider, hit.object);
    // Only what stands between the camera and the truck hides it: the road the ray grazes at
    // the truck's wheels, or a building behind the truck, does not.
    bool blocked = false;
    tk::Vec3 where = hit.point;
    if (hitSomething && hidesTheTruck(hit))
        blocked = !target || glm::length(hit.point - origin) < glm::length(target->transform.position() - origin) - kTruckMargin;
    // Seen from inside a building the truck is in plain view of the ray; not of the player.
    if (!blocked && target) blocked = wallBehindTheCamera(*physics, target->transform.position(), where);

    const float dt = engine().time().deltaTime;
    if (blocked && follow->distance > minimumDistance) {
        interruptedPoint = where;
        follow->distance = smoothDamp(follow->distance, minimumDistance, velocity, smoothTime, dt);
    } else if (!blocked && isTruck && follow->distance < maximumDistance &&
               glm::length(origin - interruptedPoint) > maximumDistance - minimumDistance) {
        follow->distance = smoothDamp(follow->distance, maximumDistance, velocity, smoothTime, dt);
    }
}
