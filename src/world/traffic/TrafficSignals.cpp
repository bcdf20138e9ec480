/*
 * Derives every light from one clock, so the roads cannot drift apart. Each update advances the
 * clock, refreshes the lamps, then holds traffic, in that order, so lamps and vehicles follow the
 * same moment. The lamp step also rebuilds the vehicle list that the holding step walks. Holding
 * works through AiS::capSpeed and is repeated each frame because a cap lasts for one driving step.
 */
#include "world/traffic/TrafficSignals.h"

#include "platform/core/Engine.h"
#include "world/traffic/AiS.h"

#include <algorithm>
#include <cmath>

TK_REGISTER(TrafficSignals) {
    t.field("stops", &TrafficSignals::stops);
    t.field("lamps", &TrafficSignals::lamps);
    t.field("phases", &TrafficSignals::phases);
    t.field("greenTime", &TrafficSignals::greenTime);
    t.field("amberTime", &TrafficSignals::amberTime);
    t.field("allRedTime", &TrafficSignals::allRedTime);
    t.field("lampHeight", &TrafficSignals::lampHeight);
    t.field("queueLength", &TrafficSignals::queueLength);
    t.field("laneHalfWidth", &TrafficSignals::laneHalfWidth);
    t.field("carGap", &TrafficSignals::carGap);
    t.field("braking", &TrafficSignals::braking);
}

TrafficSignals::Light TrafficSignals::light(size_t road) const {
    // A road with no entry in phases counts as phase 0.
    const int phase = road < phases.size() ? phases[road] : 0;
    // Phase 0's green, amber, all red; then phase 1's.
    const float half = greenTime + amberTime + allRedTime;
    const float t = std::fmod(std::max(0.0f, clock_), cycleTime());
    // Any other phase runs half a cycle apart. With the default times half is 16.5 and the cycle
    // 33: at clock 20 phase 0 is at 20, red, while phase 1 is at 36.5 - 33 = 3.5, green.
    const float own = phase == 0 ? t : std::fmod(t + half, cycleTime());
    if (own < greenTime) return Light::Green;
    if (own < greenTime + amberTime) return Light::Amber;
    return Light::Red;
}

void TrafficSignals::start() { showLamps(); }

void TrafficSignals::update() {
    clock_ += engine().time().deltaTime;
    showLamps();
    holdTraffic();
}

void TrafficSignals::showLamps() {
    // Lamps change a few times a cycle: only then are they recoloured and the traffic looked up
    // again (a level's vehicles come with the level, after the junction started).
    const float half = greenTime + amberTime + allRedTime;
    const float t = std::fmod(std::max(0.0f, clock_), half);
    // Numbers the six stages of a cycle 0 to 5: clock 13 gives 1, clock 20 gives 3. The initial
    // shownStep_ of -1 matches none of them, so the first call always sets the lamps.
    const int step = int(std::fmod(std::max(0.0f, clock_), cycleTime()) >= half) * 3 + (t < greenTime ? 0 : t < greenTime + amberTime ? 1 : 2);
    if (step == shownStep_) return;
    shownStep_ = step;
    for (size_t i = 0; i < lamps.size(); ++i) {
        tk::MeshRenderer* lamp = lamps[i].get();
        if (!lamp) continue;
        static const tk::Color colour[3] = {{1, 0.12f, 0.08f, 1}, {1, 0.7f, 0.1f, 1}, {0.2f, 1, 0.35f, 1}};
        static const float offset[3] = {0.55f, 0.2f, -0.15f};
        // Both tables are indexed by the order of Light (Red, Amber, Green), so the three must
        // change together.
        const int k = int(light(i));
        lamp->setColor(colour[k]);
        lamp->setEmissive(colour[k] * 0.9f);
        tk::Vec3 p = lamp->transform().localPosition();
        p.y = lampHeight + offset[k];
        lamp->transform().setLocalPosition(p);
    }
    traffic_.clear();
    for (AiS* car : engine().findObjectsOfType<AiS>()) traffic_.emplace_back(car);
}

void TrafficSignals::holdTraffic() {
    struct Waiting {
        AiS* car;
        float toLine;
    };
    for (size_t road = 0; road < stops.size(); ++road) {
        if (light(road) == Light::Green) continue;
        tk::Object* stop = stops[road].get();
        if (!stop) continue;
        const tk::Vec3 line = stop->transform.position(), in = stop->transform.forward(), across = stop->transform.right();
        std::vector<Waiting> queue;
        for (auto& ref : traffic_) {
            AiS* car = ref.get();
            if (!car || !car->isActiveAndEnabled()) continue;
            const tk::Transform& t = car->transform();
            const tk::Vec3 d = line - t.position();
            // Distance to the line along the driving direction; it turns negative once the
            // vehicle's origin has crossed, which lets it clear the junction.
            const float toLine = glm::dot(d, in);
            if (toLine < 0 || toLine > queueLength) continue;
            // The facing test drops vehicles turned more than about 45 degrees from the approach,
            // such as crossing or oncoming ones.
            if (std::abs(glm::dot(d, across)) > laneHalfWidth || glm::dot(t.forward(), in) < 0.7f) continue;
            queue.push_back({car, toLine});
        }
        // Nearest first, so k is the number of vehicles ahead in the queue.
        std::sort(queue.begin(), queue.end(), [](const Waiting& a, const Waiting& b) { return a.toLine < b.toLine; });
        for (size_t k = 0; k < queue.size(); ++k) {
            // Aims half a unit short of the line: the third vehicle (k = 2) at 30 units has 30 -
            // 15 - 0.5 = 14.5 left.
            const float room = queue[k].toLine - float(k) * carGap - 0.5f;
            // On amber a vehicle too close to stop in comfort goes on through.
            const float speed = queue[k].car->getCurrentSpeed();
            // With braking 4 and 10 units of room the limit is 81, so a leader faster than 9
            // drives on. It still holds its place in the count for those behind.
            if (light(road) == Light::Amber && k == 0 && speed * speed > 2 * braking * std::max(room, 0.0f) + 1) continue;
            // The highest speed that braking can still bring to zero within the room: 8 units
            // allow 8, and no room allows 0.
            queue[k].car->capSpeed(std::sqrt(2 * braking * std::max(room, 0.0f)));
        }
    }
}
