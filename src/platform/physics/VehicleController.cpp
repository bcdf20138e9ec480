#include "platform/physics/VehicleController.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Rigidbody.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>

namespace tk {

using namespace physics;

TK_REGISTER(VehicleController) {
    t.field("wheels", &VehicleController::wheels);
    t.field("wheelRadius", &VehicleController::wheelRadius);
    t.field("suspensionRestLength", &VehicleController::suspensionRestLength);
    t.field("suspensionTravel", &VehicleController::suspensionTravel);
    t.field("suspensionStiffness", &VehicleController::suspensionStiffness);
    t.field("suspensionCompression", &VehicleController::suspensionCompression);
    t.field("suspensionRelaxation", &VehicleController::suspensionRelaxation);
    t.field("suspensionForceLimit", &VehicleController::suspensionForceLimit);
    t.field("frictionSlip", &VehicleController::frictionSlip);
    t.field("rollInfluence", &VehicleController::rollInfluence);
    t.field("antiRoll", &VehicleController::antiRoll);
    t.field("engineForce", &VehicleController::engineForce);
    t.field("topSpeed", &VehicleController::topSpeed);
    t.field("reverseForce", &VehicleController::reverseForce);
    t.field("reverseSpeed", &VehicleController::reverseSpeed);
    t.field("brakeForce", &VehicleController::brakeForce);
    t.field("handbrakeForce", &VehicleController::handbrakeForce);
    t.field("rollingResistance", &VehicleController::rollingResistance);
    t.field("airDrag", &VehicleController::airDrag);
    t.field("downForce", &VehicleController::downForce);
    t.field("steerAngle", &VehicleController::steerAngle);
    t.field("steerAngleAtTopSpeed", &VehicleController::steerAngleAtTopSpeed);
    t.field("steerSpeed", &VehicleController::steerSpeed);
    t.field("autoResetDelay", &VehicleController::autoResetDelay);
    t.field("resetLift", &VehicleController::resetLift);
    t.method("ResetVehicle", &VehicleController::ResetVehicle);
}

namespace {

constexpr float kGravity = 9.81f;

// The wheels' rays see solid things only, and never the vehicle's own chassis. The things
// near the vehicle are gathered once a step, with one look into the world's tree; each wheel's
// ray then tests just their bounds. A ray that reaches outside the gathered box (the vehicle
// leapt, or its wheels reach further than the margin) is cast at the whole world instead.
class WheelRays : public btVehicleRaycaster {
public:
    WheelRays(btDynamicsWorld& world, const btRigidBody* chassis) : world_(world), chassis_(chassis) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        Closest cb(from, to, chassis_);
        cb.m_collisionFilterGroup = kDynamic;
        cb.m_collisionFilterMask = kStatic | kKinematic | kDynamic | kCharacter;
        cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        // The vehicle casts its wheels' rays in wheel order, once each per step; what each hit
        // is kept for the wheel (Bullet itself keeps only a stand-in for the ground).
        const size_t wheel = calls_++ % std::max<size_t>(hits.size(), 1);
        if (wheel == 0) gatherNear(cb);
        if (inBox(from) && inBox(to)) {
            for (btCollisionObject* o : near_) rayTestOne(from, to, *o, cb);
        } else {
            world_.rayTest(from, to, cb);
        }
        if (wheel < hits.size()) hits[wheel] = cb.hasHit() ? cb.m_collisionObject : nullptr;
        if (!cb.hasHit()) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        return const_cast<btCollisionObject*>(cb.m_collisionObject);
    }

    std::vector<const btCollisionObject*> hits;

private:
    struct Closest : btCollisionWorld::ClosestRayResultCallback {
        Closest(const btVector3& a, const btVector3& b, const btCollisionObject* self)
            : ClosestRayResultCallback(a, b), self_(self) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (o == self_ || !o->hasContactResponse()) return false;
            if (proxy->m_collisionFilterMask == 0) return false;
            return ClosestRayResultCallback::needsCollision(proxy);
        }
        const btCollisionObject* self_;
    };

    // Everything the wheels' rays may meet this step: what the chassis' bounds, grown by the
    // margin, touch.
    void gatherNear(const Closest& filter) {
        near_.clear();
        const btBroadphaseProxy* own = chassis_->getBroadphaseHandle();
        if (!own) return;
        lo_ = own->m_aabbMin - btVector3(kMargin, kMargin, kMargin);
        hi_ = own->m_aabbMax + btVector3(kMargin, kMargin, kMargin);
        struct Gather : btBroadphaseAabbCallback {
            const Closest* filter;
            std::vector<btCollisionObject*>* out;
            bool process(const btBroadphaseProxy* proxy) override {
                if (filter->needsCollision(const_cast<btBroadphaseProxy*>(proxy)))
                    out->push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
                return true;
            }
        } gather;
        gather.filter = &filter;
        gather.out = &near_;
        world_.getBroadphase()->aabbTest(lo_, hi_, gather);
    }
    bool inBox(const btVector3& p) const {
        return p.x() >= lo_.x() && p.y() >= lo_.y() && p.z() >= lo_.z() && p.x() <= hi_.x() && p.y() <= hi_.y() &&
               p.z() <= hi_.z();
    }

    // How far past the chassis' bounds the wheels' rays may reach and still be answered from
    // the gathered things: the chassis moves during the step, and the wheels hang below it.
    static constexpr btScalar kMargin = 4;

    btDynamicsWorld& world_;
    const btRigidBody* chassis_;
    size_t calls_ = 0;
    std::vector<btCollisionObject*> near_;
    btVector3 lo_{0, 0, 0}, hi_{0, 0, 0};
};

// Moves towards the target without overshooting: from 0 to 30 with step 2 gives 2, from 29 it
// gives 30.
float approach(float current, float target, float maxStep) {
    if (current < target) return std::min(target, current + maxStep);
    return std::max(target, current - maxStep);
}

} // namespace

struct VehicleController::Impl : StepListener {
    VehicleController& owner;
    World* world = nullptr;
    // Borrowed from the rigid body's state; beforeStep compares it with the current body to notice
    // a replacement.
    btRigidBody* chassis = nullptr;
    // The vehicle keeps a raw pointer to these rays. Declared first, they are destroyed last.
    std::unique_ptr<WheelRays> rays;
    std::unique_ptr<btRaycastVehicle> vehicle;
    bool inWorld = false;

    struct WheelRest {
        Vec3 centre{0};            // wheel centre at rest, in the vehicle's local space
        Quat rotation{1, 0, 0, 0}; // the wheel object's rotation relative to the vehicle
    };
    std::vector<WheelRest> rest;
    std::vector<std::pair<int, int>> axles; // left and right wheel of each axle
    float steering = 0;                     // degrees, the front wheels' angle
    VehicleInputs input;
    bool braking = false;                   // the brakes (not the hold at a standstill) are on
    float stepDt = 1.0f / 60.0f;            // the last physics step (the brakes are set per step)

    explicit Impl(VehicleController& o) : owner(o) {}

    Rigidbody* rb() const { return owner.getComponent<Rigidbody>(); }

    // Reads the wheel objects' present poses as their rest poses, so it must run before
    // placeWheels starts turning and moving them.
    void captureWheels() {
        rest.clear();
        axles.clear();
        Transform& root = owner.transform();
        const Quat invRot = glm::inverse(root.rotation());
        for (auto& w : owner.wheels) {
            WheelRest r;
            if (Object* o = w.object.get()) {
                r.centre = root.inverseTransformPoint(o->transform.position());
                r.rotation = invRot * o->transform.rotation();
            }
            rest.push_back(r);
        }
        // Axles: a left and a right wheel at the same distance along the vehicle.
        for (size_t i = 0; i < rest.size(); ++i) {
            // Negative x is left. Wheels at (-1, 0, 2) and (1, 0, 2.1) form an axle; with z 0.2 or
            // more apart they do not.
            if (rest[i].centre.x >= 0) continue;
            for (size_t j = 0; j < rest.size(); ++j)
                if (rest[j].centre.x > 0 && std::abs(rest[j].centre.z - rest[i].centre.z) < 0.2f)
                    axles.emplace_back(int(i), int(j));
        }
    }

    void build() {
        Rigidbody* body = rb();
        if (!body || !world) return;
        BodyState& s = body->state();
        if (!s.body || !s.inWorld || body->isKinematic()) return;
        chassis = s.body.get();
        s.neverSleep = true;
        chassis->setActivationState(DISABLE_DEACTIVATION);
        rays = std::make_unique<WheelRays>(world->world, chassis);
        rays->hits.assign(owner.wheels.size(), nullptr);
        btRaycastVehicle::btVehicleTuning tuning;
        vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, rays.get());
        vehicle->setCoordinateSystem(0, 1, 2);

        const Vec3 scale = owner.transform().lossyScale();
        const int n = std::max<int>(1, int(owner.wheels.size()));
        const float mass = std::max(body->mass, 1.0f);
        // The springs carry the weight: at rest each is shorter than unloaded by this much.
        const float sag = kGravity / (n * std::max(owner.suspensionStiffness, 1.0f));
        const float restLength = owner.suspensionRestLength;
        for (size_t i = 0; i < owner.wheels.size(); ++i) {
            const Vec3 centre = rest[i].centre * scale - s.comScaled;
            const Vec3 mount = centre + Vec3(0, restLength - sag, 0);
            btWheelInfo& wi = vehicle->addWheel(bt(mount), btVector3(0, -1, 0), btVector3(-1, 0, 0), restLength,
                                                owner.wheelRadius, tuning, owner.wheels[i].steer);
            wi.m_suspensionStiffness = owner.suspensionStiffness;
            wi.m_wheelsDampingCompression = owner.suspensionCompression;
            wi.m_wheelsDampingRelaxation = owner.suspensionRelaxation;
            wi.m_frictionSlip = owner.frictionSlip;
            wi.m_rollInfluence = owner.rollInfluence;
            wi.m_maxSuspensionTravelCm = owner.suspensionTravel * 100.0f;
            // Bullet caps each spring at 6000 N by default: far too little for a loaded truck.
            wi.m_maxSuspensionForce = mass * kGravity / n * std::max(owner.suspensionForceLimit, 1.0f);
        }
        vehicle->resetSuspension();
        for (int i = 0; i < vehicle->getNumWheels(); ++i) vehicle->updateWheelTransform(i, false);
        world->world.addAction(vehicle.get());
        inWorld = true;
    }

    // A tyre slides when Bullet gives it less grip than it asks for, when its contact point
    // moves sideways over the ground, or when its brake takes half its grip or more at a high
    // speed: the brakes stop a loaded truck short of locking the wheels, but a full stop from
    // the open road still scrubs the tread (from 50 km/h, fully from 60), while an ordinary stop
    // in town, even on the full pedal, stays quiet and leaves the road clean.
    float slideOf(int i) const {
        if (!vehicle || i < 0 || i >= vehicle->getNumWheels()) return 0;
        const btWheelInfo& wi = vehicle->getWheelInfo(i);
        if (!wi.m_raycastInfo.m_isInContact || !chassis) return 0;
        const btVector3 rel = wi.m_raycastInfo.m_contactPointWS - chassis->getCenterOfMassPosition();
        const btVector3 vel = chassis->getVelocityInLocalPoint(rel);
        const btVector3 axle = wi.m_worldTransform.getBasis().getColumn(0);
        const float sideways = std::abs(vel.dot(axle));
        const float lost = 1.0f - std::clamp(float(wi.m_skidInfo), 0.0f, 1.0f);
        const float grip = float(wi.m_wheelsSuspensionForce * wi.m_frictionSlip) * stepDt;
        const float braked = grip > 0 ? std::clamp((float(wi.m_brake) / grip - 0.3f) / 0.4f, 0.0f, 1.0f) : 0.0f;
        const float fast = std::clamp((float(vel.length()) - kScrubFrom) / (kScrubFull - kScrubFrom), 0.0f, 1.0f);
        return std::clamp(std::max({lost * 1.5f, (sideways - 1.0f) / 4.0f, braked * fast}), 0.0f, 1.0f);
    }
    static constexpr float kScrubFrom = 50.0f / 3.6f, kScrubFull = 60.0f / 3.6f; // m/s

    // Can be called in any state, also twice. The action leaves the world before the vehicle is
    // freed, and the vehicle goes before the rays it points to.
    void tearDown() {
        if (vehicle && world && inWorld) world->world.removeAction(vehicle.get());
        inWorld = false;
        vehicle.reset();
        rays.reset();
        chassis = nullptr;
    }

    // Signed speed in metres per second along the chassis's z axis: negative when rolling
    // backwards, 0 without a chassis.
    float forwardSpeed() const {
        if (!chassis) return 0;
        const btVector3 fwd = chassis->getWorldTransform().getBasis().getColumn(2);
        return chassis->getLinearVelocity().dot(fwd);
    }

    // Counts the contacts found by the most recent ray casts, so during drive it reflects the
    // previous step.
    int onGround() const {
        int c = 0;
        if (vehicle)
            for (int i = 0; i < vehicle->getNumWheels(); ++i)
                if (vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact) ++c;
        return c;
    }

    void beforeStep(float dt) override {
        Rigidbody* body = rb();
        const bool usable = body && body->state().body && body->state().inWorld && !body->isKinematic();
        // A replaced body makes the old vehicle useless, as it points to the old chassis. It is
        // torn down and rebuilt within this same call; with no usable body the call ends after the
        // teardown.
        if (!usable || (vehicle && chassis != body->state().body.get())) {
            if (vehicle) tearDown();
            if (!usable) return;
        }
        if (!vehicle) build();
        if (!vehicle) return;
        drive(*body, dt);
    }

    void drive(Rigidbody& body, float dt) {
        const int n = vehicle->getNumWheels();
        if (n == 0) return;
        stepDt = dt;
        const float mass = std::max(body.mass, 1.0f);
        const float v = forwardSpeed();
        const float vmax = std::max(owner.topSpeed, 1.0f) / 3.6f;
        const float vrev = std::max(owner.reverseSpeed, 1.0f) / 3.6f;
        const btTransform& t = chassis->getWorldTransform();
        const btVector3 up = t.getBasis().getColumn(1);
        const int grounded = onGround();

        // Steering narrows with speed; the wheels turn at a limited rate.
        const float speedShare = std::clamp(std::abs(v) / vmax, 0.0f, 1.0f);
        const float lock = owner.steerAngle + (owner.steerAngleAtTopSpeed - owner.steerAngle) * speedShare;
        steering = approach(steering, std::clamp(input.steer, -1.0f, 1.0f) * lock, owner.steerSpeed * dt);

        // Engine: full force up to 85% of the top speed, fading to nothing at the top speed.
        auto taper = [](float share) { return std::clamp((1.0f - share) / 0.15f, 0.0f, 1.0f); };
        float engine = 0, brake = 0;
        const float throttle = std::clamp(input.throttle, 0.0f, 1.0f);
        const float pedal = std::clamp(input.brake, 0.0f, 1.0f);
        if (throttle > 0 && v > -0.5f) engine = owner.engineForce * throttle * taper(v / vmax);
        else if (throttle > 0) brake = owner.brakeForce * throttle;
        if (pedal > 0) {
            if (v > 0.5f) brake = std::max(brake, owner.brakeForce * pedal);
            else if (throttle == 0) engine = -owner.reverseForce * pedal * taper(-v / vrev);
        }
        // Nearly stopped with no pedal pressed (or the brake held): the brakes hold the truck,
        // so it does not roll away on a hill.
        const bool idle = throttle == 0 && pedal == 0;
        const bool holding = engine == 0 && std::abs(v) < 1.5f && (idle || brake > 0);
        if (holding) brake = std::max(brake, owner.brakeForce);
        const bool parked = holding && std::abs(v) < 0.5f;
        braking = !holding && std::abs(v) > 0.5f && (brake > 0 || input.handbrake);

        int driven = 0, held = 0;
        for (auto& w : owner.wheels) { driven += w.drive; held += w.handbrake; }
        driven = std::max(driven, 1);
        held = std::max(held, 1);
        const float rolling = owner.rollingResistance * mass * kGravity;
        for (int i = 0; i < n; ++i) {
            const VehicleWheel& w = owner.wheels[size_t(i)];
            btWheelInfo& wi = vehicle->getWheelInfo(i);
            const bool handbrake = input.handbrake && w.handbrake;
            float wheelEngine = w.drive && !handbrake ? engine / driven : 0;
            // Bullet brakes a wheel only while its engine force is zero; the brake is an impulse
            // per step, spread over the wheels, and rolling resistance is a light brake.
            float wheelBrake = (brake + (engine == 0 ? rolling : 0)) / n;
            if (handbrake) wheelBrake += owner.handbrakeForce / held;
            vehicle->applyEngineForce(wheelEngine, i);
            vehicle->setBrake(wheelEngine != 0 ? 0 : wheelBrake * dt, i);
            vehicle->setSteeringValue(w.steer ? glm::radians(steering) : 0, i);
            wi.m_frictionSlip = owner.frictionSlip * (handbrake ? 0.6f : 1.0f);
        }

        // Air drag and down-force.
        const btVector3 vel = chassis->getLinearVelocity();
        const float speed = vel.length();
        if (speed > 0.1f) chassis->applyCentralForce(-vel * (owner.airDrag * speed));
        if (grounded > 0) chassis->applyCentralForce(-up * (owner.downForce * v * v));

        // Anti-roll bars push the compressed side up and the extended side down.
        for (auto [l, r] : axles) {
            const btWheelInfo& wl = vehicle->getWheelInfo(l);
            const btWheelInfo& wr = vehicle->getWheelInfo(r);
            const float cl = wl.m_raycastInfo.m_isInContact ? wl.getSuspensionRestLength() - wl.m_raycastInfo.m_suspensionLength : 0;
            const float cr = wr.m_raycastInfo.m_isInContact ? wr.getSuspensionRestLength() - wr.m_raycastInfo.m_suspensionLength : 0;
            const float f = owner.antiRoll * (cl - cr);
            if (f == 0) continue;
            const btVector3 com = chassis->getCenterOfMassPosition();
            chassis->applyForce(up * f, wl.m_raycastInfo.m_hardPointWS - com);
            chassis->applyForce(-up * f, wr.m_raycastInfo.m_hardPointWS - com);
        }

        // Standing still on a slope: the brakes hold the truck against the pull along the
        // ground, as far as the tyres can, so it neither creeps nor jitters.
        if (parked && grounded == n) {
            btVector3 ground(0, 0, 0);
            for (int i = 0; i < n; ++i) ground += vehicle->getWheelInfo(i).m_raycastInfo.m_contactNormalWS;
            ground.normalize();
            const btVector3 g = chassis->getGravity() * mass;
            const btVector3 along = g - ground * g.dot(ground);
            const float hold = std::min(along.length(), owner.frictionSlip * g.dot(-ground));
            if (along.length() > 1e-4f) chassis->applyCentralForce(-along.normalized() * hold);
        }
    }

    void afterStep(float) override { placeWheels(); }

    // Works from the root's transform, so the wheels would trail the truck if that still held an
    // older pose.
    void placeWheels() {
        if (!vehicle) return;
        Transform& root = owner.transform();
        const Vec3 scale = root.lossyScale();
        const Rigidbody* body = rb();
        const Vec3 com = body ? body->state().comScaled : Vec3(0);
        // Checks both counts because the wheel list can differ from the one the vehicle was built
        // with.
        for (int i = 0; i < vehicle->getNumWheels() && size_t(i) < owner.wheels.size(); ++i) {
            Object* o = owner.wheels[size_t(i)].object.get();
            if (!o) continue;
            const btWheelInfo& wi = vehicle->getWheelInfo(i);
            const float length = wi.m_raycastInfo.m_suspensionLength;
            const Vec3 mount = vec(wi.m_chassisConnectionPointCS) + com;
            const Vec3 centre = mount + Vec3(0, -length, 0);
            Vec3 local = centre;
            // The centre is in scaled units and transformPoint applies the scale again, so it is
            // divided out first, unless an axis is zero.
            if (scale.x != 0 && scale.y != 0 && scale.z != 0) local = centre / scale;
            const float steer = owner.wheels[size_t(i)].steer ? steering : 0.0f;
            // The rightmost rotation acts first: the wheel rolls about its axle, then steers. The
            // other order would make a steered wheel wobble as it rolls.
            const Quat turn = glm::angleAxis(glm::radians(steer), kUp) * glm::angleAxis(wi.m_rotation, kRight);
            o->transform.setPosition(root.transformPoint(local));
            o->transform.setRotation(root.rotation() * turn * rest[size_t(i)].rotation);
        }
    }
};

VehicleController::VehicleController() : impl_(std::make_unique<Impl>(*this)) {}
// The world keeps a raw pointer to the Impl as a listener, so it has to be taken off the list
// before the Impl is freed.
VehicleController::~VehicleController() {
    if (impl_) {
        if (impl_->world) impl_->world->removeListener(impl_.get());
        impl_->tearDown();
    }
}

Rigidbody* VehicleController::body() const { return getComponent<Rigidbody>(); }

void VehicleController::awake() { impl_->captureWheels(); }

void VehicleController::onEnable() {
    if (Physics* p = engine().module<Physics>()) {
        impl_->world = &worldOf(*p);
        // Removing first keeps the listener from being registered twice if this runs again without
        // a disable.
        impl_->world->removeListener(impl_.get());
        impl_->world->addListener(impl_.get());
    }
}

void VehicleController::onDisable() {
    impl_->tearDown();
    if (impl_->world) impl_->world->removeListener(impl_.get());
    impl_->world = nullptr;
}

// After an earlier disable the vehicle and world are already gone, so the repeat finds nothing
// left to remove.
void VehicleController::onDestroy() { onDisable(); }

void VehicleController::setInputs(const VehicleInputs& in) {
    inputs_.steer = std::clamp(in.steer, -1.0f, 1.0f);
    inputs_.throttle = std::clamp(in.throttle, 0.0f, 1.0f);
    inputs_.brake = std::clamp(in.brake, 0.0f, 1.0f);
    inputs_.handbrake = in.handbrake;
    impl_->input = inputs_; // read by the next physics steps, whichever runs first this frame
}

void VehicleController::update() {
    Rigidbody* rb = body();
    // Upside down, on its side, or stranded with no wheel on the ground: back on its wheels
    // after a while.
    const bool stuck = rb && !rb->isKinematic() &&
                       (upsideDown() || (wheelsOnGround() == 0 && glm::length(rb->velocity()) < 0.5f));
    tippedTime_ = stuck ? tippedTime_ + engine().time().deltaTime : 0;
    if (rb && !rb->isKinematic() && !wheels.empty() && wheelsOnGround() == int(wheels.size()) && transform().up().y > 0.9f) {
        goodSpot_ = transform().position();
        hasGoodSpot_ = true;
    }
    if (autoResetDelay > 0 && tippedTime_ >= autoResetDelay) ResetVehicle();
}

bool VehicleController::driven() const {
    const Rigidbody* rb = body();
    return isActiveAndEnabled() && rb && rb->isActiveAndEnabled() && !rb->isKinematic();
}

void VehicleController::ResetVehicle() {
    tippedTime_ = 0;
    Rigidbody* rb = body();
    if (!rb || rb->isKinematic()) return;
    const Vec3 fwd = transform().forward();
    const float heading = std::abs(fwd.x) + std::abs(fwd.z) > 1e-4f ? std::atan2(fwd.x, fwd.z) : 0.0f;
    Vec3 at = transform().position();
    if (hasGoodSpot_ && glm::length(goodSpot_ - at) < 25.0f) at = goodSpot_;
    rb->teleport(at + Vec3(0, resetLift, 0), glm::angleAxis(heading, kUp));
    impl_->steering = 0;
    ++resets_;
    if (impl_->vehicle) impl_->vehicle->resetSuspension();
}

VehicleController::WheelContact VehicleController::wheelContact(int i) const {
    WheelContact c;
    const btRaycastVehicle* v = impl_->vehicle.get();
    if (!v || i < 0 || i >= v->getNumWheels()) return c;
    const btWheelInfo& wi = v->getWheelInfo(i);
    c.onGround = wi.m_raycastInfo.m_isInContact;
    if (!c.onGround) return c;
    c.point = vec(wi.m_raycastInfo.m_contactPointWS);
    c.normal = vec(wi.m_raycastInfo.m_contactNormalWS);
    c.slide = impl_->slideOf(i);
    if (impl_->rays && size_t(i) < impl_->rays->hits.size())
        if (const BodyLink* link = linkOf(impl_->rays->hits[size_t(i)])) c.ground = link->collider;
    return c;
}

float VehicleController::slide() const {
    float most = 0;
    if (impl_->vehicle)
        for (int i = 0; i < impl_->vehicle->getNumWheels(); ++i) most = std::max(most, impl_->slideOf(i));
    return most;
}

bool VehicleController::braking() const { return impl_->vehicle && impl_->braking; }

float VehicleController::speedKmh() const { return impl_->forwardSpeed() * 3.6f; }
float VehicleController::steeringDegrees() const { return impl_->steering; }
int VehicleController::wheelsOnGround() const { return impl_->onGround(); }
// The up axis falls below 0.3 at a lean of about 72.5 degrees, so lying on a side counts too.
bool VehicleController::upsideDown() const { return transform().up().y < 0.3f; }

} // namespace tk
