#pragma once
// Inside the physics layer only: the Bullet side of the world, its bodies and what they point
// back to. Nothing outside src/platform/physics includes this.
#include "platform/core/Math.h"
#include "platform/physics/EdgeTable.h"
#include "platform/physics/HeightGrid.h"
#include "platform/physics/Physics.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tk {
class Collider;
class Object;
class Rigidbody;
}

namespace tk::physics {

inline btVector3 bt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 vec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion bt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat quat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform bt(const Vec3& p, const Quat& q) { return btTransform(bt(q), bt(p)); }

// Collision groups. Static scenery meets only moving things; static triggers meet only moving
// things; nothing meets itself twice.
enum Group : int {
    kDynamic = 1, kStatic = 2, kKinematic = 4, kTrigger = 16, kCharacter = 32, kBodyTrigger = 64,
    kNothing = 0,
};
int maskFor(int group);

// What every Bullet collision object's user pointer holds: the way back to the components.
struct BodyLink {
    Collider* collider = nullptr;      // a standalone collider, or a body's first collider
    Rigidbody* rigidbody = nullptr;    // the body this belongs to, if any
    std::vector<Collider*> children;   // a body's compound: child shape index -> collider
    Collider* colliderAt(int index) const {
        if (index >= 0 && size_t(index) < children.size()) return children[size_t(index)];
        return collider;
    }
};
inline BodyLink* linkOf(const btCollisionObject* o) { return o ? static_cast<BodyLink*>(o->getUserPointer()) : nullptr; }

// A ray from `from` to `to` at one object of the world, without a walk of the world's tree:
// the bounds the tree keeps for it first (a moving thing's run a little ahead of it), then its
// shape. For a few known objects, in place of btCollisionWorld::rayTest.
inline void rayTestOne(const btVector3& from, const btVector3& to, btCollisionObject& o, btCollisionWorld::RayResultCallback& cb) {
    const auto* proxy = static_cast<const btDbvtProxy*>(o.getBroadphaseHandle());
    if (!proxy || !proxy->leaf) return;
    btScalar along = 1;
    btVector3 normal;
    if (!btRayAabb(from, to, proxy->leaf->volume.Mins(), proxy->leaf->volume.Maxs(), along, normal)) return;
    const btTransform fromAt(btQuaternion::getIdentity(), from), toAt(btQuaternion::getIdentity(), to);
    btCollisionWorld::rayTestSingle(fromAt, toAt, &o, o.getCollisionShape(), o.getWorldTransform(), cb);
}

// A static triangle mesh, shared by the colliders that use the same mesh at the same scale.
struct MeshShape {
    btTriangleMesh triangles{true, false};       // tiled boxes add their triangles one by one
    // A library mesh keeps its own vertices (scaled) and triangle indices; Bullet reads them
    // in place, with no search for shared vertices.
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> indexed;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    btTriangleInfoMap edges;
    EdgeNeighbours neighbours;                   // while its edge table is being made
    size_t triangleCount = 0;
};

// Static ground as heights on a grid; Bullet reads the heights in place.
struct HeightShape {
    HeightGrid grid;
    std::unique_ptr<btHeightfieldTerrainShape> shape;
    Vec3 middle{0, 0, 0};                        // where Bullet puts the shape's origin, object axes
};

struct Pose {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
    bool valid = false;
    bool same(const Pose& o) const;
};

struct ColliderState {
    Collider* owner = nullptr;
    bool registered = false;
    bool dirty = true;
    Rigidbody* body = nullptr;                   // the compound this collider is part of
    Rigidbody* attached = nullptr;               // the body it moves with (triggers included)
    std::unique_ptr<btCollisionObject> object;   // standalone: static, trigger or character
    std::unique_ptr<btCollisionShape> shape;
    std::shared_ptr<MeshShape> mesh;
    std::unique_ptr<HeightShape> heights;
    BodyLink link;
    Pose pose;
    uint64_t seenStamp = 0;                      // the transform's change stamp at the last look
    int group = kNothing;
    bool inWorld = false;
};

struct BodyState {
    Rigidbody* owner = nullptr;
    bool registered = false;
    bool dirty = true;
    bool inWorld = false;
    bool freshStart = true;                      // velocities start from the pending ones
    bool neverSleep = false;                     // vehicles: Bullet must keep updating it
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::shared_ptr<MeshShape>> meshes;
    BodyLink link;
    Vec3 comScaled{0, 0, 0};                     // centre of mass offset, object axes, world units
    Pose written;                                // the pose last written to the transform
    uint64_t seenStamp = 0;                      // the transform's change stamp at the last look
    Vec3 pendingVelocity{0, 0, 0}, pendingAngular{0, 0, 0};
    int group = kNothing;
};

// Vehicles and other per-step users of the world.
struct StepListener {
    virtual ~StepListener() = default;
    virtual void beforeStep(float dt) {}
    virtual void afterStep(float dt) {}
};

// Bullet keeps its contact manifolds and pair algorithms in pools made up front, every slot
// written (so all of it is resident), 4096 of each unless told: a drive keeps a dozen or two
// alive. Past the pools Bullet takes them from the heap, so a busier scene is only slower.
inline btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

struct World {
    World();
    ~World();

    btDefaultCollisionConfiguration config{poolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<ColliderState*> colliders;
    // The colliders on each object, and the scene they stand in: with nothing added or
    // removed, a sync walks only the parts of the scene that moved since the last one.
    std::unordered_map<const Object*, std::vector<ColliderState*>> collidersOn;
    const std::vector<std::unique_ptr<Object>>* sceneRoots = nullptr;
    std::vector<BodyState*> bodies;
    std::vector<StepListener*> listeners;
    std::set<std::pair<Collider*, Collider*>> touching;
    std::map<std::string, std::weak_ptr<MeshShape>> meshCache;
    // Mesh shapes made during a sync, whose trees and edge tables are still to be built:
    // finishShapes() builds them all at its end, before anything collides with them.
    std::vector<std::shared_ptr<MeshShape>> unfinished;
    void finishShapes();
    Physics::MeshSource meshSource;
    bool structureDirty = false;
    // Transform::latestStamp() when sync() last ran: queries in between skip the walk.
    uint64_t syncedStamp = ~uint64_t(0);
    float stepDt = 1.0f / 60.0f;

    void sync();
    void followMoved(const Object& o, uint64_t since, bool moved);
    void followOrRebuild(ColliderState& c);
    void step(float dt);
    void deliverTriggers();

    std::unique_ptr<HeightShape> heightShape(const Collider& c, const Vec3& scale, std::string& error);
    void rebuildCollider(ColliderState& c);
    void rebuildBody(BodyState& b);
    void removeFromWorld(ColliderState& c);
    void removeFromWorld(BodyState& b);
    void follow(ColliderState& c);
    void follow(BodyState& b);
    void writeBack(BodyState& b);
    void applyBodySettings(BodyState& b);
    std::unique_ptr<btCollisionShape> makeShape(const Collider& c, const Vec3& scale,
                                                std::shared_ptr<MeshShape>& mesh, bool forBody);
    std::shared_ptr<MeshShape> meshShape(const std::string& name, const Vec3& scale);
    std::shared_ptr<MeshShape> boxMesh(const Vec3& half);
    Pose objectPose(const Object& o) const;
    void addListener(StepListener* l) { listeners.push_back(l); }
    void removeListener(StepListener* l) { std::erase(listeners, l); }
};

World& worldOf(Physics& p);

} // namespace tk::physics
