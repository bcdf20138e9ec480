#pragma once
#include "platform/core/Component.h"
#include "platform/core/FieldReader.h"
#include "platform/core/Math.h"

#include "platform/physics/VehicleInputs.h"

#include <memory>
#include <vector>

namespace tk {

class Collider;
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
// It takes its orders as VehicleInputs (setInputs) from whoever drives it, and reads no device
// and plays no sound itself.
class VehicleController : public Component {
    TK_COMPONENT(VehicleController, Component)
public:
    VehicleController();
    ~VehicleController() override;

    // Wheels and suspension.
    std::vector<VehicleWheel> wheels;
    float wheelRadius = 0.5f;
    float suspensionRestLength = 0.35f;  // metres from the spring's mount to the wheel centre, unloaded
    float suspensionTravel = 0.35f;      // metres each way
    float suspensionStiffness = 8.0f;    // spring rate per kilogram carried
    float suspensionCompression = 1.5f;  // damping while compressing
    float suspensionRelaxation = 2.0f;   // damping while extending
    float suspensionForceLimit = 4.0f;   // a wheel's largest spring force, in shares of the weight it carries
    float frictionSlip = 1.2f;           // tyre grip
    float rollInfluence = 0.4f;          // how much side grip rolls the body (0 none, 1 fully)
    float antiRoll = 50000.0f;           // newtons per metre of difference between an axle's springs

    // Engine and brakes (newtons, km/h).
    float engineForce = 16000.0f;
    float topSpeed = 80.0f;
    float reverseForce = 15000.0f;
    float reverseSpeed = 20.0f;
    float brakeForce = 50000.0f;
    float handbrakeForce = 40000.0f;
    float rollingResistance = 0.012f;    // share of the weight
    float airDrag = 4.0f;                // newtons per (m/s)^2
    float downForce = 6.0f;              // newtons per (m/s)^2

    // Steering (degrees).
    float steerAngle = 35.0f;            // lock at a standstill
    float steerAngleAtTopSpeed = 8.0f;   // lock at top speed
    float steerSpeed = 70.0f;            // how fast the wheels turn, degrees per second

    // Getting back on the wheels.
    float autoResetDelay = 3.0f;         // seconds upside down or stuck before the automatic reset
    float resetLift = 1.5f;              // metres the vehicle is lifted when put back

    void awake() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Puts the vehicle back on its wheels, upright with its heading, a little above where it is,
    // or above where it last stood on all its wheels nearby (so a truck high-centred on a kerb
    // or a rock is not dropped back onto it).
    void ResetVehicle();

    // The orders for the next physics steps; a frozen (kinematic) vehicle ignores them.
    void setInputs(const VehicleInputs& in);
    const VehicleInputs& inputs() const { return inputs_; }

    float speedKmh() const;          // along the vehicle's heading, negative in reverse
    float steeringDegrees() const;   // the front wheels' angle now
    int wheelsOnGround() const;
    bool upsideDown() const;
    Rigidbody* body() const;
    // Whether the vehicle is on the road under its own power (enabled, its body enabled and
    // dynamic): a vehicle on show or frozen in place is not.
    bool driven() const;
    // Where a wheel meets the ground this frame, and how hard its tyre slides there (0 gripping,
    // 1 sliding flat out: locked under the brakes, spinning, or pushed sideways).
    struct WheelContact {
        bool onGround = false;
        Vec3 point{0};
        Vec3 normal{0, 1, 0};
        float slide = 0;
        Collider* ground = nullptr;
    };
    WheelContact wheelContact(int i) const;
    // The hardest-sliding tyre's slide.
    float slide() const;
    // Whether the brakes hold the wheels now (pedal or handbrake while moving).
    bool braking() const;
    // How many times the vehicle has been put back on its wheels (a reset's jump is no knock).
    int resetCount() const { return resets_; }

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    VehicleInputs inputs_;
    float tippedTime_ = 0;
    int resets_ = 0;
    bool hasGoodSpot_ = false;
    Vec3 goodSpot_{0};
};

} // namespace tk
