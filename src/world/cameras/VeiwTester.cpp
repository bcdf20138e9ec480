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
}

namespace {

// How far short of the followed point a hit must be to count as in front of the truck.
constexpr float kTruckMargin = 1.5f;

// Critically damped smoothing of a value towards a target: never overshoots, keeps its rate
// in `rate` between calls.
float smoothDamp(float current, float target, float& rate, float smoothTime, float dt) {
    if (dt <= 0) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (rate + omega * change) * dt;
    rate = (rate - omega * temp) * decay;
    float out = target + (change + temp) * decay;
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

void VeiwTester::update() {
    SmoothFollowCamera* follow = follow_.get();
    tk::Physics* physics = engine().module<tk::Physics>();
    if (!follow || !physics) return;

    const tk::Vec3 origin = transform().position();
    tk::RaycastHit hit;
    if (!physics->raycast(origin, transform().forward() + tk::Vec3(0, 0.1f, 0), 300, hit)) return;

    const bool isTruck = (hit.object && hit.object->tag == objectTagToSee) ||
                         (hit.collider && hit.collider->gameObject().tag == objectTagToSee);
    const float dt = engine().time().deltaTime;
    // Only what stands between the camera and the truck hides it: the road the ray grazes at
    // the truck's wheels, or a building behind the truck, does not.
    bool beforeTheTruck = true;
    if (tk::Object* target = follow->target.get())
        beforeTheTruck = glm::length(hit.point - origin) < glm::length(target->transform.position() - origin) - kTruckMargin;
    const bool blocked = !isTruck && beforeTheTruck && follow->distance > minimumDistance &&
                         (drawsMesh(hit) || hit.objectName.find("Terrain") != std::string::npos);
    if (blocked) {
        interruptedPoint = hit.point;
        follow->distance = smoothDamp(follow->distance, minimumDistance, velocity, smoothTime, dt);
    } else if (isTruck && follow->distance < maximumDistance &&
               glm::length(origin - interruptedPoint) > maximumDistance - minimumDistance) {
        follow->distance = smoothDamp(follow->distance, maximumDistance, velocity, smoothTime, dt);
    }
}
