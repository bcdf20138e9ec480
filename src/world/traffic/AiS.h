#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <algorithm>
#include <vector>

// A traffic vehicle. It drives forward along its own facing, speeding up to `speedLimit`, and
// steers smoothly towards the current waypoint of a looped route; every trigger volume it meets
// moves it on to the next waypoint. It is moved by placing it, not by physics forces (give it a
// kinematic body so that trigger volumes see it).
class AiS : public tk::Component {
    TK_COMPONENT(AiS, tk::Component)
public:
    float accel = 0.8f;        // each driving step adds accel x accel to the speed: per frame, not per second
    float inertia = 0.9f;      // kept for a slow-down the traffic never uses
    float speedLimit = 10;     // world units per second
    float minSpeed = 1;        // kept for a slow-down the traffic never uses
    float stopTime = 1;        // kept for a slow-down the traffic never uses
    float rotationDamping = 6; // share of the remaining turn done per frame, per second of frame time
    bool smoothRotation = true;
    std::vector<tk::TransformRef> waypoints; // the route in driving order; it loops

    void start() override;
    void update() override;
    void onTriggerEnter(tk::Collider& other) override;

    // The driving step: steer towards the waypoint, speed up, move forward.
    void Accell();

    float getCurrentSpeed() const { return currentSpeed; }
    // A traffic light ahead asks for at most this speed in the next driving step (stopping at
    // its line); the cap lasts one step.
    void capSpeed(float cap) { speedCap = std::min(speedCap, cap); }
    int getWPindexPointer() const { return WPindexPointer; }
    tk::Object* getWaypoint() const { return waypoint.get(); }

private:
    float currentSpeed = 0;
    float speedCap = 1e9f;
    float functionState = 0; // 0 driving, 1 a trigger was met: both drive the same way
    bool accelState = false;
    bool slowState = false;
    tk::Ref<tk::Object> waypoint;
    int WPindexPointer = 0;
};
