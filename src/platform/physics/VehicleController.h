#pragma once
#include "platform/core/Component.h"
#include "platform/core/FieldReader.h"
#include "platform/core/Math.h"

#include <functional>
#include <memory>
#include <vector>

namespace tk {

class AudioSource;
class DriveControls;
class Rigidbody;

// One wheel of a vehicle: the visible wheel object (a child of the vehicle, placed where the
// wheel's centre sits at rest) and what the wheel does.
struct VehicleWheel {
    Ref<Object> object;
    bool steer = false;     // turns with the steering
    bool drive = true;      // the engine drives it
    bool handbrake = false; // the handbrake holds it
};

template <>
struct FieldReader<VehicleWheel> {
    static void read(VehicleWheel& w, const Json& j, FieldContext& c, const EnumNames& n) {
        if (!j.is_object()) { c.error("expected a wheel: {\"object\": path, \"steer\", \"drive\", \"handbrake\"}"); return; }
        if (!j.contains("object")) { c.error("a wheel needs \"object\", the path of its wheel object"); return; }
        FieldReader<Ref<Object>>::read(w.object, j["object"], c, n);
        if (j.contains("steer")) FieldReader<bool>::read(w.steer, j["steer"], c, n);
        if (j.contains("drive")) FieldReader<bool>::read(w.drive, j["drive"], c, n);
        if (j.contains("handbrake")) FieldReader<bool>::read(w.handbrake, j["handbrake"], c, n);
    }
};

// Drives a vehicle: the Rigidbody on the same object is the chassis, carried by ray-cast
// wheels with springs. Engine, brakes, steering, suspension and grip are tuning in content.
//
// Controls, read every frame and summed: the keyboard (arrows or WASD, Space handbrake, R to
// put the vehicle back on its wheels) and a game controller always; on-screen controls by
// control type (1 buttons left/right with pedals, 2 tilt steering with pedals, 3 an on-screen
// steering wheel with pedals); or, with the autopilot on, the autopilot's input alone.
//
// Sounds, each optional: the engine loop runs while the truck is driven (the controller enabled
// and its Rigidbody enabled and dynamic, so a truck on show or frozen in place stays silent),
// its pitch and volume following the rpm; the horn sounds when H or the controller's X button
// goes down; the crash sounds when the chassis loses more than `crashSpeedLoss` of its speed
// over the ground in one frame, at most once a second.
class VehicleController : public Component {
    TK_COMPONENT(VehicleController, Component)
public:
    VehicleController();
    ~VehicleController() override;

    // Wheels and suspension.
    std::vector<VehicleWheel> wheels;
    float wheelRadius = 0.5f;
    float suspensionRestLength = 0.35f;  // metres from the spring's mount to the wheel centre, unloaded
    float suspensionTravel = 0.25f;      // metres each way
    float suspensionStiffness = 30.0f;   // spring rate per kilogram carried
    float suspensionCompression = 4.0f;  // damping while compressing
    float suspensionRelaxation = 5.0f;   // damping while extending
    float suspensionForceLimit = 4.0f;   // a wheel's largest spring force, in shares of the weight it carries
    float frictionSlip = 1.2f;           // tyre grip
    float rollInfluence = 0.05f;         // how much side grip rolls the body (0 none, 1 fully)
    float antiRoll = 80000.0f;           // newtons per metre of difference between an axle's springs

    // Engine and brakes (newtons, km/h).
    float engineForce = 16000.0f;
    float topSpeed = 80.0f;
    float reverseForce = 15000.0f;
    float reverseSpeed = 20.0f;
    float brakeForce = 40000.0f;
    float handbrakeForce = 40000.0f;
    float rollingResistance = 0.012f;    // share of the weight
    float airDrag = 4.0f;                // newtons per (m/s)^2
    float downForce = 6.0f;              // newtons per (m/s)^2

    // Steering (degrees).
    float steerAngle = 35.0f;            // lock at a standstill
    float steerAngleAtTopSpeed = 8.0f;   // lock at top speed
    float steerSpeed = 70.0f;            // how fast the wheels turn, degrees per second
    float tiltFullLock = 0.4f;           // tilt (in g) that gives full lock

    // Getting back on the wheels.
    float autoResetDelay = 3.0f;         // seconds upside down or stuck before the automatic reset
    float resetLift = 1.5f;              // metres the vehicle is lifted when put back

    int controlsType = 1;
    Ref<DriveControls> controls;         // the on-screen controls; found in the scene when unset

    // Sounds.
    Ref<AudioSource> engineSound;        // a looping engine clip
    Ref<AudioSource> hornSound;
    Ref<AudioSource> crashSound;
    float crashSpeedLoss = 12.0f;        // km/h lost in one frame that count as a crash

    // The game installs these: where the control type comes from when the vehicle starts, and
    // where its controls button writes it back.
    static std::function<int()> controlsTypeSource;
    static std::function<void(int)> controlsTypeSink;

    void awake() override;
    void start() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Moves the control type on (3 goes back to 1), writes it back and shows its icon.
    void CycleControls();
    // Puts the vehicle back on its wheels, upright with its heading, a little above where it is.
    void ResetVehicle();

    void setAutopilot(bool on) { autopilot_ = on; }
    bool autopilot() const { return autopilot_; }
    // steer -1..1 (right positive), throttle 0..1, brake 0..1.
    void setAutopilotInput(float steer, float throttle, float brake);

    // The player's input as the vehicle reads it this frame (steer -1..1, pedals 0..1).
    struct Inputs {
        float steer = 0, throttle = 0, brake = 0;
        bool handbrake = false;
    };
    const Inputs& inputs() const { return inputs_; }

    float speedKmh() const;          // along the vehicle's heading, negative in reverse
    float steeringDegrees() const;   // the front wheels' angle now
    int wheelsOnGround() const;
    bool upsideDown() const;
    Rigidbody* body() const;
    // Whether the truck is on the road under its own power: the engine sound runs only then.
    bool driven() const;
    // 0 at idle to 1 flat out, from the speed and the throttle, eased.
    float rpm() const { return rpm_; }

    struct Impl;

private:
    Inputs readInputs();
    void findControls();
    void updateSounds();
    void stopEngineSound();
    std::unique_ptr<Impl> impl_;
    Inputs inputs_;
    Inputs autopilotInputs_;
    bool autopilot_ = false;
    float tippedTime_ = 0;
    int framesWithoutControls_ = 0;
    float rpm_ = 0;
    float engineVolume_ = -1;   // the engine sound's own volume, taken when it first plays
    float lastGroundSpeed_ = -1; // m/s over the ground last frame, -1 when not driven
    float sinceCrash_ = 1e9f;   // seconds since the crash sound last played
};

} // namespace tk
