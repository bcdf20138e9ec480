#pragma once
#include "core/TruckDriver.h"
#include "platform/core/Math.h"
#include "platform/core/Module.h"

#include <vector>

// Drives the chosen truck along the level's route (the level's child "Route") through the
// truck driver's autopilot inputs, as a player would: it steers for a point ahead on the route,
// slows down before bends and at the end of the route, waits while the truck is held (filling
// at the oil station), and backs out when it is stuck. In free ride it only holds the truck.
class Autopilot : public tk::Module {
public:
    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }

    void beginFrame(tk::Engine& engine) override;
    void sceneUnloading(tk::Engine&) override { route_.clear(); next_ = 0; }

    struct Command { float steer = 0, throttle = 0, brake = 0; };
    // What to do at position `p` heading `yawDegrees` at `speedKmh`, on `route` (progress kept in
    // `segment`). Pure driving logic, without the engine.
    static Command drive(const std::vector<tk::Vec3>& route, size_t& segment, tk::Vec3 p, float yawDegrees, float speedKmh);

private:
    void release(tk::Engine& engine);
    bool enabled_ = false;
    tk::Ref<TruckDriver> driven_;
    std::vector<tk::Vec3> route_;
    size_t next_ = 0;
    float stuckTime_ = 0;
    float reverseTime_ = 0;
};
