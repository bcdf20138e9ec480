#include "app/Autopilot.h"

#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/Level.h"
#include "core/Player.h"
#include "core/TruckDriver.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehicleController.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kCruiseKmh = 62;    // on the straights
constexpr float kBendKmh = 24;      // through a right-angle bend
constexpr float kArrivalKmh = 22;   // at the end of the route

tk::Vec2 flat(const tk::Vec3& v) { return {v.x, v.z}; }

// The point `ahead` metres further along the route from the projection of p on segment i.
tk::Vec2 pointAhead(const std::vector<tk::Vec3>& r, size_t i, tk::Vec2 p, float ahead, float& leftOfRoute) {
    tk::Vec2 a = flat(r[i]), b = flat(r[i + 1]);
    tk::Vec2 ab = b - a;
    const float len = std::max(glm::length(ab), 1e-3f);
    float t = std::clamp(glm::dot(p - a, ab) / (len * len), 0.0f, 1.0f);
    float along = (1 - t) * len;
    leftOfRoute = along;
    tk::Vec2 at = a + ab * t;
    while (ahead > along && i + 2 < r.size()) {
        ahead -= along;
        ++i;
        at = flat(r[i]);
        along = glm::length(flat(r[i + 1]) - at);
    }
    const tk::Vec2 dir = glm::length(flat(r[i + 1]) - at) > 1e-3f ? glm::normalize(flat(r[i + 1]) - at) : tk::Vec2(0, 1);
    return at + dir * std::min(ahead, along);
}

// How much the route turns within `span` metres ahead of the start of segment i, in degrees.
float turnAhead(const std::vector<tk::Vec3>& r, size_t i, float span) {
    float turned = 0, run = 0;
    for (size_t k = i; k + 2 < r.size() && run < span; ++k) {
        const tk::Vec2 d0 = flat(r[k + 1]) - flat(r[k]), d1 = flat(r[k + 2]) - flat(r[k + 1]);
        if (glm::length(d0) < 1e-3f || glm::length(d1) < 1e-3f) continue;
        const float c = std::clamp(glm::dot(glm::normalize(d0), glm::normalize(d1)), -1.0f, 1.0f);
        turned += glm::degrees(std::acos(c));
        run += glm::length(d1);
    }
    return turned;
}

} // namespace

Autopilot::Command Autopilot::drive(const std::vector<tk::Vec3>& route, size_t& segment, tk::Vec3 pos, float yaw,
                                    float speedKmh) {
    Command c;
    if (route.size() < 2) {
        c.brake = 1;
        return c;
    }
    const tk::Vec2 p = flat(pos);
    // Move on to the next segment once the truck has passed the end of this one (or is nearer
    // to the next one): a few segments at a time, never backwards.
    for (int hop = 0; hop < 4 && segment + 2 < route.size(); ++hop) {
        const tk::Vec2 a = flat(route[segment]), b = flat(route[segment + 1]), n = flat(route[segment + 2]);
        const bool passed = glm::dot(p - b, b - a) > 0;
        const float dNow = glm::length(p - (a + (b - a) * std::clamp(glm::dot(p - a, b - a) / std::max(glm::dot(b - a, b - a), 1e-3f), 0.0f, 1.0f)));
        const float dNext = glm::length(p - (b + (n - b) * std::clamp(glm::dot(p - b, n - b) / std::max(glm::dot(n - b, n - b), 1e-3f), 0.0f, 1.0f)));
        if (!passed && dNext >= dNow) break;
        ++segment;
    }
    segment = std::min(segment, route.size() - 2);

    float leftOnSegment = 0;
    const float lookAhead = 7.0f + std::max(speedKmh, 0.0f) / 3.6f * 0.55f;
    const tk::Vec2 target = pointAhead(route, segment, p, lookAhead, leftOnSegment);
    const tk::Vec2 to = target - p;
    const float wanted = glm::degrees(std::atan2(to.x, to.y));
    float err = wanted - yaw;
    while (err > 180) err -= 360;
    while (err < -180) err += 360;
    c.steer = std::clamp(err / 28.0f, -1.0f, 1.0f);

    // Slow for what comes: the bend within braking reach, and the end of the route.
    const float reach = 18.0f + speedKmh * 0.9f;
    const float turn = std::min(turnAhead(route, segment, reach), 120.0f);
    float limit = kCruiseKmh - (kCruiseKmh - kBendKmh) * std::min(turn / 90.0f, 1.0f);
    float toEnd = leftOnSegment;
    for (size_t k = segment + 1; k + 1 < route.size(); ++k) toEnd += glm::length(flat(route[k + 1]) - flat(route[k]));
    limit = std::min(limit, kArrivalKmh + toEnd * 0.8f);
    // A big heading error (just out of the oil station, say) wants a slow, tight turn.
    if (std::abs(err) > 35) limit = std::min(limit, kBendKmh);

    const float gap = limit - speedKmh;
    if (gap > 0) c.throttle = std::clamp(gap / 8.0f, 0.25f, 1.0f);
    else if (gap < -4) c.brake = std::clamp(-gap / 12.0f, 0.2f, 1.0f);
    return c;
}

void Autopilot::release(tk::Engine&) {
    if (TruckDriver* d = driven_.get()) d->setAutopilot(false);
    driven_.reset();
}

void Autopilot::beginFrame(tk::Engine& engine) {
    Player* player = GameManager::player.get();
    auto* driver = player ? player->getComponent<TruckDriver>() : nullptr;
    tk::VehicleController* vc = driver ? driver->vehicle() : nullptr;
    if (!vc) driver = nullptr;
    if (driver != driven_.get()) {
        // A new scene, a new truck: start its route afresh.
        driven_.reset(driver);
        route_.clear();
        next_ = 0;
        stuckTime_ = reverseTime_ = 0;
    }
    if (!driver) return;
    if (!enabled_) {
        driver->setAutopilot(false);
        return;
    }
    driver->setAutopilot(true);

    GameManager* gm = GameManager::Instance(engine);
    tk::Rigidbody* body = player->ThisRigidBody.get();
    const bool playing = gm && gm->gameStatus == GAME_STATUS::GAME_PLAY && gm->GameMode == GAME_MODE::LEVELS;
    if (!playing || !body || body->isKinematic()) {
        driver->setAutopilotInput({0, 0, 1});
        stuckTime_ = 0;
        return;
    }
    if (route_.empty())
        if (auto* controller = engine.findObjectOfType<GameController>())
            if (Level* level = controller->currentLevel()) route_ = level->route();

    const tk::Transform& t = player->transform();
    const float speed = vc->speedKmh();
    const float dt = engine.time().deltaTime;
    Command c = drive(route_, next_, t.position(), t.eulerAngles().y, speed);

    // Stuck against something: back up with the wheels turned the other way, then go on.
    if (reverseTime_ > 0) {
        reverseTime_ -= dt;
        driver->setAutopilotInput({-c.steer, 0, 1});
        return;
    }
    stuckTime_ = (c.throttle > 0 && std::abs(speed) < 1.5f) ? stuckTime_ + dt : 0;
    if (stuckTime_ > 2.5f) {
        stuckTime_ = 0;
        reverseTime_ = 1.8f;
    }
    driver->setAutopilotInput({c.steer, c.throttle, c.brake});
}
