/*
 * Moves an upright capsule by sweeping its collision shape through the physics world instead of
 * letting forces push it. SimpleMove() adds gravity to a walking speed and hands the result to
 * Move(), which lifts by the step height, walks with sliding, then comes down; each leg is one
 * sweep() call starting where the last one ended. The downward leg decides grounded_, and the next
 * Move() reads it to choose whether to climb.
 */
#include "platform/physics/CharacterController.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Physics.h"

#include <cmath>

namespace tk {

using namespace physics;

TK_REGISTER(CharacterController) {
    t.field("height", &CharacterController::height);
    t.field("radius", &CharacterController::radius);
    t.field("stepOffset", &CharacterController::stepOffset);
    t.field("slopeLimit", &CharacterController::slopeLimit);
    t.field("skinWidth", &CharacterController::skinWidth);
}

ShapeDesc CharacterController::shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Capsule;
    d.radius = radius;
    // A height below the diameter is raised to it, which leaves a sphere: radius 0.5 with height
    // 0.6 gives height 1.
    d.height = std::max(height, 2 * radius);
    d.direction = 1;
    return d;
}

namespace {

// The nearest solid thing a swept capsule meets, leaving out the capsule itself, triggers, and
// surfaces it only grazes or moves away from (a wall it leans on while it steps down).
struct SweepHit : btCollisionWorld::ClosestConvexResultCallback {
    SweepHit(const btCollisionObject* self, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self_(self), dir_((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Drops the capsule's own object, which the sweep starts inside, and objects without
        // contact response, which are the triggers.
        if (o == self_ || !o->hasContactResponse() || !linkOf(o)) return false;
        return ClosestConvexResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Returning 1 passes the hit over without shortening the closest fraction. The limit of
        // -0.05 ignores surfaces within about 3 degrees of parallel to the motion, as well as
        // those facing away.
        if (n.dot(dir_) > -0.05f) return 1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    const btCollisionObject* self_;
    btVector3 dir_;
};

} // namespace

Vec3 CharacterController::sweep(Vec3 from, Vec3 motion, bool slide, bool* hitGround) {
    Physics* p = engine().module<Physics>();
    ColliderState& s = state();
    // Without a physics module or a built shape the motion is applied in full, with no collision.
    if (!p || !s.object || !s.shape) return from + motion;
    World& w = worldOf(*p);
    auto* capsule = static_cast<btConvexShape*>(s.shape.get());
    // The smallest upward part of a normal that counts as ground; a slopeLimit of 45 gives about
    // 0.707.
    const float minWalkNormal = std::cos(glm::radians(slopeLimit));
    Vec3 pos = from;
    Vec3 remaining = motion;
    // Each pass uses up part of the motion, so a corner can turn the slide several times; after
    // four passes what is left is dropped.
    for (int i = 0; i < 4 && glm::length(remaining) > 1e-6f; ++i) {
        const btTransform a(btQuaternion::getIdentity(), bt(pos));
        const btTransform b(btQuaternion::getIdentity(), bt(pos + remaining));
        SweepHit hit(s.object.get(), a.getOrigin(), b.getOrigin());
        hit.m_collisionFilterGroup = kCharacter;
        // Characters are not in their own mask, so one character does not block another's sweep.
        hit.m_collisionFilterMask = maskFor(kCharacter) & ~(kTrigger | kBodyTrigger);
        w.world.convexSweepTest(capsule, a, b, hit, 0.0f);
        if (!hit.hasHit()) {
            pos += remaining;
            break;
        }
        const float len = glm::length(remaining);
        // Stops skinWidth short of the surface: a move of 1 that hits at fraction 0.5 travels 0.48
        // with a skin of 0.02. A hit nearer than the skin gives 0 rather than a step backwards.
        const float travel = std::max(0.0f, hit.m_closestHitFraction * len - skinWidth);
        pos += remaining / len * travel;
        const Vec3 n = glm::normalize(vec(hit.m_hitNormalWorld));
        if (hitGround && n.y >= minWalkNormal) *hitGround = true;
        if (!slide) break;
        remaining = remaining * (1.0f - hit.m_closestHitFraction);
        // Removing the part along the normal leaves motion parallel to the surface for the next
        // pass.
        remaining -= n * glm::dot(remaining, n);
    }
    return pos;
}

bool CharacterController::Move(Vec3 motion) {
    Physics* p = engine().module<Physics>();
    if (!p) {
        transform().setPosition(transform().position() + motion);
        return false;
    }
    // Builds colliders still waiting, this capsule among them, and moves the others to their
    // current transforms before anything is swept.
    p->sync();
    if (!state().object) {
        transform().setPosition(transform().position() + motion);
        return false;
    }
    const Vec3 offset = center * transform().lossyScale();
    const Vec3 start = transform().position() + offset;
    Vec3 pos = start;
    const Vec3 flat(motion.x, 0, motion.z);
    // Climb what a step can climb, walk, then come down onto the ground.
    float lift = 0;
    if (grounded_ && glm::length(flat) > 1e-6f && stepOffset > 0) {
        const Vec3 up = sweep(pos, Vec3(0, stepOffset, 0), false, nullptr);
        // The climb may stop early under a ceiling, so the height really gained is what the
        // downward leg takes back.
        lift = up.y - pos.y;
        pos = up;
    }
    pos = sweep(pos, flat, true, nullptr);
    bool ground = false;
    // With a lift of 0.3 and motion.y of -0.1 this sweeps down 0.4. A vertical distance of zero
    // sweeps nothing and leaves ground false.
    pos = sweep(pos, Vec3(0, motion.y - lift, 0), false, &ground);
    grounded_ = ground;
    const float dt = engine().time().deltaTime;
    // Measured from the distance really covered, so a blocked move shows as a low velocity.
    velocity_ = dt > 0 ? (pos - start) / dt : Vec3(0);
    transform().setPosition(pos - offset);
    World& w = worldOf(*p);
    // Moves the collision object along at once, so later queries in the same frame find the
    // capsule here.
    w.follow(state());
    return grounded_;
}

bool CharacterController::SimpleMove(Vec3 speed) {
    const float dt = engine().time().deltaTime;
    Physics* p = engine().module<Physics>();
    const float g = p ? p->gravity().y : -9.81f;
    // Reset before gravity is added, so a standing character still moves down a little and finds
    // the ground again: at 9.81 and dt 0.02 that is about 0.004 units.
    if (grounded_) fallSpeed_ = 0;
    fallSpeed_ += g * dt;
    Move(Vec3(speed.x * dt, fallSpeed_ * dt, speed.z * dt));
    return grounded_;
}

} // namespace tk
