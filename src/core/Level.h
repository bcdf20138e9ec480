#pragma once
#include "platform/core/Component.h"
#include "platform/core/FieldReader.h"

#include <vector>

namespace tk { class Transform; }

// A mission level: the root of the level's objects in the driving scene, with its time limit and
// the points where the truck starts and the level ends. The autopilot's route is the level's child
// "Route": its children, in order, are the points to drive through.
class Level : public tk::Component {
    TK_COMPONENT(Level, tk::Component)
public:
    float LevelTime = 0; // seconds, from 0 to a day (Timer::kLongest)

    // Found when the level is first activated; null when the child is missing.
    tk::Transform* playerSpawningPoint() const;
    tk::Transform* FinishPoint() const;
    // The route's points in world space, in driving order (empty when the level has none).
    std::vector<tk::Vec3> route() const;

    void awake() override;

private:
    tk::Ref<tk::Object> spawn_;
    tk::Ref<tk::Object> finish_;
};
