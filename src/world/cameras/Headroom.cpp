/*
 * Turns the roofs near the truck into two height limits on the SmoothFollowCamera of the same
 * object. The roofs are gathered in start; update clears both limits, tests the gathered
 * footprints on the ground plane, and casts rays upward only if one is near. The camera reads the
 * limits in its lateUpdate, so they must be written before that.
 */
#include "world/cameras/Headroom.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "world/cameras/SmoothFollowCamera.h"

#include <algorithm>
#include <cmath>
#include <limits>

TK_REGISTER(Headroom) {
    t.property("roofNames", &Headroom::setRoofNames);
    t.property("clearance", &Headroom::setClearance);
    t.property("lookAhead", &Headroom::setLookAhead);
}

bool Headroom::isRoof(const std::string& objectName) const {
    return std::any_of(roofNames.begin(), roofNames.end(), [&](const std::string& name) { return objectName.rfind(name, 0) == 0; });
}

// The ray goes up, so the first roof it meets is the lowest and the hit's height is its underside.
// On a miss `underside` keeps its old value.
bool Headroom::roofOver(tk::Physics& physics, const std::vector<tk::Collider*>& known, tk::Vec3 from, float reach,
                        float& underside) const {
    // Through whatever else is overhead (the truck itself, a tree's crown) to a listed roof.
    tk::RaycastHit hit;
    const bool found = roofsKnown ? physics.raycastAmong(from, tk::kUp, reach, hit, known)
                                  : physics.raycast(from, tk::kUp, reach, hit, [&](const tk::Collider& c, const tk::Object&) {
                                        return isRoof(c.gameObject().name);
                                    });
    if (found) underside = hit.point.y;
    return found;
}

void Headroom::start() {
    roofs.clear();
    roofColliders.clear();
    engine().forEachObject([&](tk::Object& o) {
        if (!isRoof(o.name)) return;
        for (tk::Collider* c : o.getComponents<tk::Collider>()) roofColliders.emplace_back(c);
        const tk::Vec3 scale = glm::abs(o.transform.lossyScale());
        if (const auto* box = o.getComponent<tk::BoxCollider>()) {
            const tk::Vec3 centre = o.transform.position() + o.transform.rotation() * (box->center * scale);
            // Half the footprint's diagonal covers the box at any heading: 6 by 8 metres gives a
            // radius of 5.
            const tk::Vec2 half(box->size.x * scale.x, box->size.z * scale.z);
            roofs.push_back({centre, 0.5f * glm::length(half)});
        } else {
            roofs.push_back({o.transform.position(), 50.0f}); // a roof of another shape: near enough to look
        }
    });
    roofsKnown = true;
}

bool Headroom::roofNear(tk::Vec3 a, tk::Vec3 b) const {
    // Before the look-up `roofs` is empty, which must not pass for no roof nearby.
    if (!roofsKnown) return true;
    const tk::Vec2 p(a.x, a.z), q(b.x, b.z), pq = q - p;
    const float len2 = glm::dot(pq, pq);
    for (const Roof& r : roofs) {
        const tk::Vec2 c(r.centre.x, r.centre.z);
        // Share of the way from a to b at the point nearest the roof; a line of no length uses a
        // itself. From (0, 0) to (0, 20) with a roof at (6, 25), 1.25 is clamped to 1 and the
        // distance is about 7.8: radius 5 is not near, radius 6 is.
        const float t = len2 > 0 ? std::clamp(glm::dot(c - p, pq) / len2, 0.0f, 1.0f) : 0.0f;
        if (glm::length(c - (p + t * pq)) <= r.radius + 2.0f) return true;
    }
    return false;
}

void Headroom::update() {
    auto* follow = getComponent<SmoothFollowCamera>();
    tk::Physics* physics = engine().module<tk::Physics>();
    if (!follow) return;
    // Cleared ahead of the returns below, so a limit from an earlier frame cannot hold the camera
    // down once the roof is gone.
    follow->ceiling = std::numeric_limits<float>::infinity();
    follow->roofOverCamera = std::numeric_limits<float>::infinity();
    tk::Object* target = follow->target.get();
    if (!physics || !target || roofNames.empty()) return;

    const tk::Vec3 truck = target->transform.position();
    const tk::Vec3 camera = transform().position();
    tk::Vec3 back = camera - truck;
    back.y = 0;
    const float behind = glm::length(back);
    // Points from the truck to the camera, so negative distances along it lie ahead. With the
    // camera right above the truck there is no such direction, and the truck's own backward one
    // stands in.
    const tk::Vec3 dir = behind > 0.01f ? back / behind : -target->transform.forward();
    const float reach = follow->height + 2; // as high as the camera would stand, and a little more
    if (!roofNear(truck - dir * lookAhead, truck + dir * (behind + 3))) return;
    std::vector<tk::Collider*> known;
    for (const auto& c : roofColliders)
        if (c) known.push_back(c.get());
    float underside = 0;
    // Ahead of the truck, so that the camera has time to come down before it reaches the roof.
    for (float along = -lookAhead; along <= behind + 3; along += 2)
        if (roofOver(*physics, known, truck + dir * along, reach, underside))
            follow->ceiling = std::min(follow->ceiling, underside - clearance);
    // Starts at the truck's height, not the camera's, so a roof is found even when the camera is
    // already above it.
    const tk::Vec3 column{camera.x, truck.y, camera.z};
    if (roofOver(*physics, known, column, reach, underside)) follow->roofOverCamera = underside - clearance;
}
