/*
 * Keeps a Bullet world in step with the scene. Components register their state here, and changes
 * only mark that state dirty. The next sync() decides which body a collider belongs to, rebuilds
 * dirty objects, follows moved transforms and finishes new triangle meshes. A fixed step runs
 * sync, the listeners' beforeStep, one Bullet step, the copy of body poses back to transforms,
 * afterStep and then trigger events, in that order. Rays run sync first as well, so they meet the
 * scene as it stands now. Bullet holds raw pointers into the component states, so objects must
 * leave the world before those states or their shapes are freed.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace tk::physics {

// Bullet pairs two objects only if each one's mask holds the other's group, so the table must stay
// symmetric: a group added to one row needs its counterpart in the other. Static and static,
// static and kTrigger, and two characters are left unpaired, which spares the scenery needless
// pairs.
int maskFor(int group) {
    switch (group) {
    case kDynamic: return kDynamic | kStatic | kKinematic | kTrigger | kCharacter | kBodyTrigger;
    case kStatic: return kDynamic | kCharacter | kBodyTrigger;
    case kKinematic: return kDynamic | kTrigger | kCharacter | kBodyTrigger;
    case kTrigger: return kDynamic | kKinematic | kCharacter | kBodyTrigger;
    case kCharacter: return kDynamic | kStatic | kKinematic | kTrigger | kBodyTrigger;
    case kBodyTrigger: return kDynamic | kStatic | kKinematic | kTrigger | kCharacter | kBodyTrigger;
    default: return 0;
    }
}

bool Pose::same(const Pose& o) const {
    if (!valid || !o.valid) return false;
    constexpr float eps = 1e-5f;
    const Vec3 dp = position - o.position;
    const Vec3 ds = scale - o.scale;
    return std::abs(dp.x) < eps && std::abs(dp.y) < eps && std::abs(dp.z) < eps &&
           std::abs(ds.x) < eps && std::abs(ds.y) < eps && std::abs(ds.z) < eps &&
           std::abs(std::abs(glm::dot(rotation, o.rotation)) - 1.0f) < 1e-7f;
}

namespace {

// Keeps bodies from catching on the seams between the triangles of a mesh: contacts with a
// mesh take the normal of the triangle face rather than of an internal edge.
bool adjustMeshContact(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int partId0, int index0,
                       const btCollisionObjectWrapper* w1, int partId1, int index1) {
    // rebuildCollider gives this flag to static triangle meshes, so it tells which side of the
    // contact has triangles and an edge table. Bullet calls the function only for pairs in which
    // one side carries the flag.
    if (w1->getCollisionObject()->getCollisionFlags() & btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK) {
        btAdjustInternalEdgeContacts(cp, w1, w0, partId1, index1);
    } else if (w0->getCollisionObject()->getCollisionFlags() & btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK) {
        // The mesh is the first body: its normal convention is the other way round.
        cp.m_normalWorldOnB = -cp.m_normalWorldOnB;
        btAdjustInternalEdgeContacts(cp, w0, w1, partId0, index0);
        cp.m_normalWorldOnB = -cp.m_normalWorldOnB;
    }
    // The contact is changed in place through cp; Bullet does not look at the returned value.
    return false;
}

float dampingPerStep(float perSecond, float dt) {
    // Content gives drag as the engine model does: v /= 1 + dt * drag each step. Bullet scales
    // velocity by (1 - d)^dt; choose d so both agree at the fixed step.
    if (perSecond <= 0 || dt <= 0) return 0;
    // One step should keep 1 / (1 + dt * drag) of the velocity, and raising that to 1 / dt gives
    // what is kept over a second. With drag 0.5 and dt 0.02 a step keeps 1 / 1.01 = 0.990, so a
    // second keeps 0.990^50 = 0.608 and d is 0.392; Bullet's 0.608^0.02 gives 0.990 back.
    const float keep = std::pow(1.0f / (1.0f + dt * perSecond), 1.0f / dt);
    return std::clamp(1.0f - keep, 0.0f, 1.0f);
}

constexpr float kLargeBox = 25.0f; // half extent above which a static box is tiled
constexpr float kTile = 50.0f;

bool isCharacter(const Collider* c) { return dynamic_cast<const CharacterController*>(c) != nullptr; }

// The nearest registered body wins, starting at the collider's own object. A body that is not
// registered is passed over, so its colliders go to a registered body further up, or become static
// if there is none.
Rigidbody* registeredBodyAbove(const Collider& c) {
    for (Object* o = &c.gameObject(); o; o = o->parent())
        for (Rigidbody* rb : o->getComponents<Rigidbody>())
            if (rb->state().registered) return rb;
    return nullptr;
}

} // namespace

World::World() {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Only moving things need new bounding boxes each step; scenery gets one when it is added
    // or moved (follow), and sleeps as Bullet's own static bodies do.
    world.setForceUpdateAllAabbs(false);
    // This callback is one global for the whole of Bullet, not a setting of this world.
    gContactAddedCallback = adjustMeshContact;
}

World::~World() {
    // Components own their Bullet objects; take them out before the world goes.
    for (ColliderState* c : colliders) removeFromWorld(*c);
    for (BodyState* b : bodies) removeFromWorld(*b);
}

Pose World::objectPose(const Object& o) const {
    Pose p;
    p.position = o.transform.position();
    p.rotation = o.transform.rotation();
    p.scale = o.transform.lossyScale();
    p.valid = true;
    return p;
}

// Meshes are shared by name and scale. The scale is baked into the vertices, so two scales of one
// mesh are two shapes. The key prints six decimals, so scales that differ by less than that share
// one shape.
std::shared_ptr<MeshShape> World::meshShape(const std::string& name, const Vec3& scale) {
    const std::string key = name + "@" + std::to_string(scale.x) + "," + std::to_string(scale.y) + "," + std::to_string(scale.z);
    // The cache holds weak references: a shape lives as long as some collider uses it, or while it
    // waits in `unfinished`. A lookup that fails below leaves an empty entry, and the next call
    // tries the source again.
    if (auto cached = meshCache[key].lock()) return cached;
    std::vector<Vec3> vertices;
    std::vector<unsigned> indices;
    if (!meshSource || !meshSource(name, vertices, indices) || indices.size() < 3) return nullptr;
    auto m = std::make_shared<MeshShape>();
    m->vertices.reserve(vertices.size() * 3);
    for (const Vec3& v : vertices) {
        const Vec3 p = v * scale;
        m->vertices.insert(m->vertices.end(), {p.x, p.y, p.z});
    }
    m->indices.reserve(indices.size());
    Vec3 lo(1e30f), hi(-1e30f);
    // A triangle with an index past the vertices is dropped, and so are one or two indices left
    // over at the end. The bounds grow by the corners of kept triangles, so unused vertices do not
    // widen them.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() || indices[i + 2] >= vertices.size()) continue;
        m->indices.insert(m->indices.end(), {int(indices[i]), int(indices[i + 1]), int(indices[i + 2])});
        for (size_t k = 0; k < 3; ++k) {
            lo = glm::min(lo, vertices[indices[i + k]] * scale);
            hi = glm::max(hi, vertices[indices[i + k]] * scale);
        }
    }
    if (m->indices.empty()) return nullptr;
    // Bullet reads the indices and vertices through these pointers and makes no copy, so both
    // vectors must keep their size and live as long as the shape. That is why they sit in the same
    // MeshShape.
    m->indexed = std::make_unique<btTriangleIndexVertexArray>(int(m->indices.size() / 3), m->indices.data(), int(3 * sizeof(int)),
                                                              int(vertices.size()), m->vertices.data(), int(3 * sizeof(btScalar)));
    // The bounds of its triangles, so that Bullet need not look through them all for each side.
    m->indexed->setPremadeAabb(bt(lo), bt(hi));
    // Its tree and edge table are built with the others at the end of the sync (finishShapes).
    m->triangleCount = m->indices.size() / 3;
    // The last argument puts off building the tree. A ray or contact test needs that tree, so the
    // shape must go through finishShapes() before sync() returns; the `unfinished` list sees to
    // that.
    m->shape = std::make_unique<btBvhTriangleMeshShape>(m->indexed.get(), true, false);
    unfinished.push_back(m);
    meshCache[key] = m;
    return m;
}

// Takes half extents. The result goes through the same cache as library meshes, so equal large
// boxes share one shape.
std::shared_ptr<MeshShape> World::boxMesh(const Vec3& half) {
    const std::string key = "#box@" + std::to_string(half.x) + "," + std::to_string(half.y) + "," + std::to_string(half.z);
    if (auto cached = meshCache[key].lock()) return cached;
    auto m = std::make_shared<MeshShape>();
    // Each face as a grid of tiles no larger than kTile on a side, wound outwards.
    for (int axis = 0; axis < 3; ++axis) {
        // The axes are taken in cyclic order, so that u cross v points along +axis. Corners a, b,
        // c then turn the right way for the positive face, and the negative face swaps two of them
        // to point outwards too.
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        // A side of 240 gives ceil(240 / 50) = 5 tiles of 48. The count stops at 16, so a side
        // longer than 800 gets larger tiles: 1600 is cut into 16 tiles of 100.
        const int nu = std::clamp(int(std::ceil(2 * half[u] / kTile)), 1, 16);
        const int nv = std::clamp(int(std::ceil(2 * half[v] / kTile)), 1, 16);
        for (int side = -1; side <= 1; side += 2) {
            auto corner = [&](int i, int j) {
                Vec3 p(0);
                p[axis] = side * half[axis];
                p[u] = -half[u] + 2 * half[u] * float(i) / float(nu);
                p[v] = -half[v] + 2 * half[v] * float(j) / float(nv);
                return bt(p);
            };
            for (int i = 0; i < nu; ++i)
                for (int j = 0; j < nv; ++j) {
                    const btVector3 a = corner(i, j), b = corner(i + 1, j), c = corner(i + 1, j + 1), d = corner(i, j + 1);
                    if (side > 0) {
                        // The last argument skips the search for equal vertices, so each triangle
                        // stores its own corners. Neighbouring tiles compute a shared corner with
                        // the same formula, which lets the edge table builder match them by
                        // position.
                        m->triangles.addTriangle(a, b, c, false);
                        m->triangles.addTriangle(a, c, d, false);
                    } else {
                        m->triangles.addTriangle(a, c, b, false);
                        m->triangles.addTriangle(a, d, c, false);
                    }
                }
        }
    }
    m->triangleCount = size_t(m->triangles.getNumTriangles());
    m->triangles.setPremadeAabb(bt(-half), bt(half));
    m->shape = std::make_unique<btBvhTriangleMeshShape>(&m->triangles, true, false);
    // `indexed` stays null for a box mesh, and finishShapes() goes by that to hand the whole mesh
    // to Bullet's own edge builder.
    unfinished.push_back(m);
    meshCache[key] = m;
    return m;
}

// Returns null with the reason in `error` when the mesh is not found or is not a regular grid. On
// success the shape is centred on its own bounds, and `middle` records where that centre lies in
// the scaled mesh, for follow() to add. A grid from x = -100 with 101 columns 2 apart has its
// middle at -100 + 2 * 100 / 2 = 0.
std::unique_ptr<HeightShape> World::heightShape(const Collider& c, const Vec3& scale, std::string& error) {
    const ShapeDesc d = c.shape();
    std::vector<Vec3> vertices;
    std::vector<unsigned> indices;
    if (!meshSource || !meshSource(d.mesh, vertices, indices) || vertices.empty()) {
        error = "mesh \"" + d.mesh + "\" not found";
        return nullptr;
    }
    // Scaling comes before the grid is read, so spacing and heights are already in world units.
    // The shape's local scaling below therefore carries the spacing alone, with 1 for the height.
    for (Vec3& v : vertices) v *= scale;
    auto h = std::make_unique<HeightShape>();
    if (!readHeightGrid(vertices, indices, h->grid, error)) {
        error = "mesh \"" + d.mesh + "\" is not a height grid: " + error;
        return nullptr;
    }
    const HeightGrid& g = h->grid;
    // Bullet keeps the pointer to the heights instead of copying them, so the grid must live
    // beside the shape in HeightShape and its heights must not be resized. The last argument
    // selects the diagonal through a cell's first corner.
    h->shape = std::make_unique<btHeightfieldTerrainShape>(g.columns, g.rows, g.heights.data(), 1.0f, g.low, g.high, 1,
                                                           PHY_FLOAT, g.split == HeightGrid::Split::First);
    h->shape->setUseDiamondSubdivision(g.split == HeightGrid::Split::Diamond);
    h->shape->setLocalScaling(btVector3(g.dx, 1, g.dz));
    // Bullet centres the grid on its bounds.
    h->middle = {g.x0 + g.dx * float(g.columns - 1) * 0.5f, (g.low + g.high) * 0.5f, g.z0 + g.dz * float(g.rows - 1) * 0.5f};
    return h;
}

namespace {

// Large meshes are looked at in ranges of this many triangles, side by side.
constexpr int kEdgeRange = 1500;

} // namespace

void World::finishShapes() {
    if (unfinished.empty()) return;
    // Each mesh's tree and the lists of its triangles' neighbours, then the table of its inner
    // edges, so that things slide over the joints between triangles instead of catching on
    // them; on up to four threads. A library mesh's table is made in ranges of its indexed
    // triangles, each into a table of its own that is merged into the mesh's at the end.
    std::vector<std::shared_ptr<MeshShape>> work;
    // The list is emptied at once, and `work` holds the shapes alive until their trees and tables
    // are done.
    work.swap(unfinished);
    // Largest first, so that a long job does not start last and leave the other threads with
    // nothing to do.
    std::sort(work.begin(), work.end(), [](const auto& a, const auto& b) { return a->triangleCount > b->triangleCount; });
    // A range has an edge map of its own because several threads may work on one mesh at the same
    // time and the map has no lock. A box mesh is a single range and writes straight into the
    // mesh's map.
    struct Range {
        MeshShape* mesh;
        int first, end; // the whole mesh when end is 0
        btTriangleInfoMap edges;
    };
    std::vector<std::unique_ptr<Range>> ranges;
    for (auto& m : work) {
        const int n = int(m->triangleCount);
        if (!m->indexed) {
            ranges.push_back(std::make_unique<Range>(Range{m.get(), 0, 0, {}}));
            continue;
        }
        // Below 3000 triangles a mesh is one range. A mesh of 4000 becomes 0 to 1500, 1500 to 3000
        // and 3000 to 4000.
        const int step = n < 2 * kEdgeRange ? n : kEdgeRange;
        for (int first = 0; first < n; first += step)
            ranges.push_back(std::make_unique<Range>(Range{m.get(), first, std::min(n, first + step), {}}));
    }
    auto edgesOf = [](Range& r) {
        MeshShape& m = *r.mesh;
        if (r.end == 0) btGenerateInternalEdgeInfo(m.shape.get(), &m.edges);
        else buildEdgeTable(*m.shape, m.vertices, m.indices, m.neighbours, r.first, r.end, r.edges);
    };
    // One list of jobs: each mesh's tree and its neighbour lists side by side, largest mesh
    // first, then the tables, the small meshes' first. A table waits for both of its mesh's
    // jobs, which by then are done or under way.
    std::vector<std::atomic<int>> ready(work.size()); // how many of a mesh's two jobs are done
    std::vector<size_t> meshIndex(ranges.size());
    // Box meshes, whose end is 0, come first. The sort is stable, so the remaining ranges keep the
    // order of their meshes, largest first.
    std::stable_sort(ranges.begin(), ranges.end(), [](const auto& a, const auto& b) { return (a->end == 0) > (b->end == 0); });
    for (size_t r = 0; r < ranges.size(); ++r)
        meshIndex[r] = size_t(std::find_if(work.begin(), work.end(), [&](const auto& m) { return m.get() == ranges[r]->mesh; }) - work.begin());
    const size_t jobs = 2 * work.size() + ranges.size();
    auto job = [&](size_t i) {
        // Jobs 2k and 2k + 1 are the tree and the neighbour lists of mesh k, and the tables
        // follow. With 3 meshes and 5 ranges, jobs 0 to 5 prepare and job 7 makes the table of
        // ranges[1]. A box mesh has no lists to make, but its odd job still counts, so that
        // `ready` reaches 2.
        if (i < 2 * work.size()) {
            MeshShape& m = *work[i / 2];
            if (i % 2 == 0) m.shape->buildOptimizedBvh();
            else if (m.indexed) m.neighbours = findEdgeNeighbours(m.vertices, m.indices);
            // The release pairs with the acquire in the waiting table job, which makes the
            // finished tree and lists visible to the thread that reads them.
            ready[i / 2].fetch_add(1, std::memory_order_release);
            ready[i / 2].notify_all();
            return;
        }
        const size_t r = i - 2 * work.size();
        std::atomic<int>& done = ready[meshIndex[r]];
        // This wait cannot lock up. Jobs are handed out in rising order, so both jobs it waits for
        // were taken earlier, and those jobs wait for nothing. Moving a table ahead of its mesh's
        // two jobs would break this, most plainly in the single-threaded loop, which would wait
        // for ever.
        for (int seen = done.load(std::memory_order_acquire); seen < 2; seen = done.load(std::memory_order_acquire))
            done.wait(seen, std::memory_order_acquire);
        edgesOf(*ranges[r]);
    };
#ifdef __EMSCRIPTEN__
    for (size_t i = 0; i < jobs; ++i) job(i);
#else
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < jobs; i = next++) job(i);
    };
    // hardware_concurrency() may return 0 when the number is unknown, hence the floor of 1. The
    // calling thread is one of the workers, so the pool below starts one thread fewer.
    const size_t threads = std::min<size_t>({jobs, 4, std::max(1u, std::thread::hardware_concurrency())});
    std::vector<std::thread> pool;
    for (size_t t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    // Joining ends the parallel part: the merge below touches the meshes' own maps without a lock.
    for (auto& t : pool) t.join();
#endif
    for (const auto& r : ranges) {
        if (r->end == 0) continue;
        // A range numbers its triangles from 0, so its start is added to the key: triangle 3 of
        // the range that starts at 1500 goes in as 1503. Ranges do not overlap, so entries of two
        // ranges cannot meet under one key.
        for (int i = 0; i < r->edges.size(); ++i)
            r->mesh->edges.insert(btHashInt(r->edges.getKeyAtIndex(i).getUid1() + r->first), *r->edges.getAtIndex(i));
        // Bullet's builder attached the map to the temporary range shape, so the real shape is
        // given the merged one here. Box meshes had theirs attached by the builder itself.
        r->mesh->shape->setTriangleInfoMap(&r->mesh->edges);
    }
    for (auto& m : work) m->neighbours = {}; // needed only while the tables are made
}

// There are three outcomes: a shape the caller owns, null with `mesh` set to a shared triangle
// shape, or null with `mesh` empty when nothing could be made. With forBody set, boxes stay convex
// and meshes become hulls, so `mesh` is left empty.
std::unique_ptr<btCollisionShape> World::makeShape(const Collider& c, const Vec3& scaleIn,
                                                   std::shared_ptr<MeshShape>& mesh, bool forBody) {
    // A mirrored object has a negative scale; the shape uses its size without the mirroring.
    const Vec3 s = glm::abs(scaleIn);
    const ShapeDesc d = c.shape();
    switch (d.kind) {
    case ShapeDesc::Kind::Box: {
        // The floor gives a flat box some thickness: a size of 0 along one axis still makes a box
        // 0.01 thick.
        const Vec3 half = glm::max(d.size * s * 0.5f, Vec3(0.005f));
        // Large static boxes (ground plates, long walls) become tiled triangles: Bullet's ray and
        // contact tests against one huge convex box lose precision far from its centre, and the
        // wheels' rays would miss the ground there.
        if (!forBody && !c.isTrigger && std::max({half.x, half.y, half.z}) > kLargeBox) {
            mesh = boxMesh(half);
            return nullptr;
        }
        return std::make_unique<btBoxShape>(bt(half));
    }
    case ShapeDesc::Kind::Sphere:
        // A Bullet sphere cannot be stretched, so an uneven scale takes its largest part.
        return std::make_unique<btSphereShape>(std::max(0.005f, d.radius * std::max({s.x, s.y, s.z})));
    case ShapeDesc::Kind::Capsule: {
        const int axis = std::clamp(d.direction, 0, 2);
        const float along = s[axis];
        const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        const float r = std::max(0.005f, d.radius * across);
        // Bullet's capsule height is the distance between the centres of the end caps, so both
        // radii come off. Height 2 with radius 0.5 gives 1; scaled by 3 across the axis the radius
        // is 1.5, 2 - 3 is negative, and the capsule becomes a sphere.
        const float cyl = std::max(0.0f, d.height * along - 2 * r);
        if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cyl);
        if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cyl);
        return std::make_unique<btCapsuleShape>(r, cyl);
    }
    case ShapeDesc::Kind::Mesh: {
        if (d.convex || forBody) {
            std::vector<Vec3> vertices;
            std::vector<unsigned> indices;
            if (!meshSource || !meshSource(d.mesh, vertices, indices) || vertices.empty()) return nullptr;
            auto hull = std::make_unique<btConvexHullShape>();
            // `false` puts off the bounds, which recalcLocalAabb() then works out once for all
            // points instead of after each one.
            for (const Vec3& v : vertices) hull->addPoint(bt(v * s), false);
            hull->recalcLocalAabb();
            hull->optimizeConvexHull();
            return hull;
        }
        mesh = meshShape(d.mesh, s);
        return nullptr; // the shared mesh shape is used directly
    }
    case ShapeDesc::Kind::Heights:
        return nullptr; // static ground only: see rebuildCollider
    }
    return nullptr;
}

// Can be called again without harm, because the flag is cleared. The Bullet object itself is kept;
// freeing or replacing it is left to rebuildCollider().
void World::removeFromWorld(ColliderState& c) {
    if (c.inWorld && c.object) world.removeCollisionObject(c.object.get());
    c.inWorld = false;
}

void World::removeFromWorld(BodyState& b) {
    if (b.inWorld && b.body) world.removeRigidBody(b.body.get());
    b.inWorld = false;
}

// The order of teardown matters: the world lets go of the object first, then the object goes, and
// last the shapes it points to.
void World::rebuildCollider(ColliderState& c) {
    removeFromWorld(c);
    c.object.reset();
    c.shape.reset();
    c.mesh.reset();
    c.heights.reset();
    // Cleared before anything can fail, so a collider whose mesh is not found is logged once and
    // left alone until something marks it dirty again, rather than being retried at each sync.
    c.dirty = false;
    if (c.body) return; // part of a body's compound

    Collider& col = *c.owner;
    const Pose pose = objectPose(col.gameObject());
    btCollisionShape* shape = nullptr;
    if (col.shape().kind == ShapeDesc::Kind::Heights) {
        std::string error;
        c.heights = heightShape(col, glm::abs(pose.scale), error);
        if (!c.heights) {
            col.log("Physics: " + col.gameObject().path() + ": " + error + "; the collider is left out");
            return;
        }
        shape = c.heights->shape.get();
    } else {
        c.shape = makeShape(col, pose.scale, c.mesh, false);
        shape = c.shape ? c.shape.get() : c.mesh ? c.mesh->shape.get() : nullptr;
    }
    if (!shape) {
        const ShapeDesc d = col.shape();
        col.log("Physics: " + col.gameObject().path() + ": mesh \"" + d.mesh + "\" not found; the collider is left out");
        return;
    }
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(shape);
    c.object->setFriction(col.friction);
    c.object->setRestitution(col.bounciness);
    // The link is how contacts and rays get from a Bullet object back to its components. It lives
    // in the state, so the pointer handed to Bullet below stays good across rebuilds.
    c.link = {};
    c.link.collider = &col;
    // Set here for triggers under a body. Solid colliders under a body have returned above, and
    // characters are never attached.
    c.link.rigidbody = c.attached;
    c.object->setUserPointer(&c.link);

    int flags = 0;
    // Tested before isTrigger, so a character controller stays solid whatever that flag says.
    if (isCharacter(&col)) {
        c.group = kCharacter;
        flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    } else if (col.isTrigger) {
        c.group = c.attached ? kBodyTrigger : kTrigger;
        flags = btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
    } else {
        c.group = kStatic;
        flags = btCollisionObject::CF_STATIC_OBJECT;
        // Turns on adjustMeshContact for contacts with this object. Height fields and plain shapes
        // have no edge table here and go without the flag.
        if (c.mesh) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    }
    c.object->setCollisionFlags(flags);
    // Bullet renews the bounds of every active object each step. Scenery and triggers move
    // only when their transforms do, and follow() renews their bounds then; a character moves
    // itself, so it stays active.
    c.object->setActivationState(c.group == kCharacter ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    // An invalid pose makes follow() place the object even though its transform did not change.
    // Since inWorld is still false, follow() stops before renewing bounds; adding the object works
    // them out, so it must be placed first.
    c.pose = {};
    follow(c);
    world.addCollisionObject(c.object.get(), c.group, maskFor(c.group));
    c.inWorld = true;
}

// Moves a collider that has its own Bullet object. Parts of a compound have none and return at
// once. A changed scale is not handled here: it marks the state dirty, and followOrRebuild()
// rebuilds it straight after.
void World::follow(ColliderState& c) {
    if (!c.object) return;
    Collider& col = *c.owner;
    // Most colliders are scenery that never moves: an unchanged stamp costs no pose at all.
    const uint64_t stamp = col.gameObject().transform.changeStamp();
    if (c.pose.valid && stamp == c.seenStamp) return;
    const Pose pose = objectPose(col.gameObject());
    // The stamp also changes when a transform is set to the value it had. Remembering the new
    // stamp makes the next check cheap again.
    if (pose.same(c.pose)) {
        c.seenStamp = stamp;
        return;
    }
    if (c.pose.valid && glm::length(pose.scale - c.pose.scale) > 1e-5f) {
        c.dirty = true; // a new scale needs a new shape
        return;
    }
    c.pose = pose;
    c.seenStamp = stamp;
    // The offset is scaled, then turned, then moved: a center of (0, 1, 0) at scale 2 on an
    // unrotated object at (5, 0, 0) lands at (5, 2, 0).
    Vec3 centre = pose.position + pose.rotation * (col.center * pose.scale);
    if (c.heights) centre += pose.rotation * c.heights->middle;
    c.object->setWorldTransform(bt(centre, pose.rotation));
    c.object->setInterpolationWorldTransform(c.object->getWorldTransform());
    if (!c.inWorld) return; // being placed before it is added
    world.updateSingleAabb(c.object.get());
    // A trigger that moves must meet bodies at rest too: Bullet skips a pair only when
    // neither side is active.
    if (c.group == kTrigger && c.object->getActivationState() == ISLAND_SLEEPING) c.object->forceActivationState(ACTIVE_TAG);
}

// Needs an existing body, and a compound already in place if the inertia is to fit its shapes. It
// changes mass, flags, damping and gravity, and leaves the world's collision filter alone, so a
// new group takes effect when the body is added again.
void World::applyBodySettings(BodyState& b) {
    Rigidbody& rb = *b.owner;
    btRigidBody& body = *b.body;
    const bool kinematic = rb.isKinematic();
    if (kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        // A mass of 0 makes Bullet set the static flag, so that flag has to be cleared after
        // setMassProps, not before.
        body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setActivationState(DISABLE_DEACTIVATION);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        // Bullet takes a mass of 0 for a static body, so a dynamic one is held at 0.001 or more.
        const float mass = std::max(rb.mass, 1e-3f);
        if (b.compound && b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(mass, inertia);
        else inertia = btVector3(mass, mass, mass) * 0.1f;
        body.setMassProps(mass, inertia);
        body.setCollisionFlags(body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
        // forceActivationState is needed because the plain setter does not leave
        // DISABLE_DEACTIVATION. A body that was kinematic would otherwise stay awake for good
        // after turning dynamic.
        if (b.neverSleep) body.forceActivationState(DISABLE_DEACTIVATION);
        else if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    body.updateInertiaTensor();
    body.setDamping(dampingPerStep(rb.drag, stepDt), dampingPerStep(rb.angularDrag, stepDt));
    // Bullet gives a body the world's gravity when it is added, unless this flag is set, so zero
    // gravity alone would not last. It also stores gravity as a force, mass times acceleration,
    // which is why this follows the mass.
    if (rb.useGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(world.getGravity());
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    b.group = kinematic ? kKinematic : kDynamic;
}

// Makes the compound afresh from the colliders that sync() assigned to this body, while the
// btRigidBody itself is kept and reused. The body is taken out of the world and added again, so
// its group and mask are renewed and its velocities have to be carried across.
void World::rebuildBody(BodyState& b) {
    const bool wasInWorld = b.inWorld;
    btVector3 keepLinear(0, 0, 0), keepAngular(0, 0, 0);
    if (b.body && wasInWorld) {
        keepLinear = b.body->getLinearVelocity();
        keepAngular = b.body->getAngularVelocity();
    }
    removeFromWorld(b);
    b.dirty = false;

    Rigidbody& rb = *b.owner;
    Object& o = rb.gameObject();
    const Pose pose = objectPose(o);
    const Quat invRot = glm::inverse(pose.rotation);
    // Bullet puts a body's origin at its centre of mass. The scaled offset is therefore taken off
    // each child below and added to the body's own position; writeBack() reverses it.
    b.comScaled = rb.centerOfMass() * pose.scale;

    auto compound = std::make_unique<btCompoundShape>(false);
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::shared_ptr<MeshShape>> meshes;
    b.link = {};
    b.link.rigidbody = &rb;
    for (ColliderState* c : colliders) {
        if (c->body != &rb) continue;
        Collider& col = *c->owner;
        const Pose cp = objectPose(col.gameObject());
        std::shared_ptr<MeshShape> mesh;
        auto shape = makeShape(col, cp.scale, mesh, true);
        if (!shape) {
            const bool heights = col.shape().kind == ShapeDesc::Kind::Heights;
            col.log("Physics: " + col.gameObject().path() + ": " +
                    (heights ? std::string("ground of heights cannot move with a body")
                             : "mesh \"" + col.shape().mesh + "\" not found") + "; the collider is left out");
            continue;
        }
        const Vec3 centreWorld = cp.position + cp.rotation * (col.center * cp.scale);
        // With the body at (10, 0, 0) unrotated, a centre of mass of (0, -0.5, 0) and a collider
        // centred at (10, 1, 0), the child sits at (0, 1.5, 0).
        const Vec3 local = invRot * (centreWorld - pose.position) - b.comScaled;
        const Quat localRot = invRot * cp.rotation;
        compound->addChildShape(bt(local, localRot), shape.get());
        // The place in `children` must equal the child index in the compound, since contacts and
        // rays name a collider by that index. A collider without a shape is skipped in both lists.
        b.link.children.push_back(&col);
        shapes.push_back(std::move(shape));
        if (mesh) meshes.push_back(mesh);
    }
    // Bullet keeps one friction and one restitution per body here, and the first child's values
    // stand for the whole compound.
    b.link.collider = b.link.children.empty() ? nullptr : b.link.children.front();
    if (shapes.empty()) {
        // A body with no colliders still moves; it meets nothing.
        shapes.push_back(std::make_unique<btSphereShape>(0.01f));
        compound->addChildShape(btTransform::getIdentity(), shapes.back().get());
    }

    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(std::max(rb.mass, 1e-3f), nullptr, compound.get());
        b.body = std::make_unique<btRigidBody>(info);
    } else {
        b.body->setCollisionShape(compound.get());
    }
    // The body points at the new compound by now, so the old one can be freed. The old child
    // shapes go after the compound that refers to them.
    b.compound = std::move(compound);
    b.shapes = std::move(shapes);
    b.meshes = std::move(meshes);
    b.body->setUserPointer(&b.link);
    float friction = 0.8f, bounce = 0;
    if (b.link.collider) { friction = b.link.collider->friction; bounce = b.link.collider->bounciness; }
    b.body->setFriction(friction);
    b.body->setRestitution(bounce);

    const btTransform t = bt(pose.position + pose.rotation * b.comScaled, pose.rotation);
    b.body->setWorldTransform(t);
    b.body->setInterpolationWorldTransform(t);
    b.body->setCenterOfMassTransform(t);
    applyBodySettings(b);
    // A kinematic body starts at rest. A body that is new, or was out of the world, takes the
    // velocities stored while it was away, once. A body rebuilt while in the world keeps its own:
    // at 3 units per second before the rebuild, it still has 3 after it.
    if (rb.isKinematic()) {
        keepLinear = keepAngular = btVector3(0, 0, 0);
    } else if (b.freshStart || !wasInWorld) {
        keepLinear = bt(b.pendingVelocity);
        keepAngular = bt(b.pendingAngular);
        b.pendingVelocity = b.pendingAngular = Vec3(0);
    }
    b.freshStart = false;
    b.body->setLinearVelocity(keepLinear);
    b.body->setAngularVelocity(keepAngular);
    b.body->clearForces();
    // Recording the pose and stamp keeps the next follow() from taking this placement for a move
    // made by code.
    b.written = pose;
    b.seenStamp = o.transform.changeStamp();
    const int mask = b.link.children.empty() ? 0 : maskFor(b.group);
    world.addRigidBody(b.body.get(), b.group, mask);
    b.inWorld = true;
}

// Carries a transform change made outside the simulation into Bullet. Changes made by writeBack()
// do not count, since that stores the pose and stamp it produced.
void World::follow(BodyState& b) {
    if (!b.body || !b.inWorld) return;
    Rigidbody& rb = *b.owner;
    const uint64_t stamp = rb.gameObject().transform.changeStamp();
    if (b.written.valid && stamp == b.seenStamp) return;
    const Pose pose = objectPose(rb.gameObject());
    b.seenStamp = stamp;
    if (pose.same(b.written)) return;
    if (glm::length(pose.scale - b.written.scale) > 1e-5f) {
        rebuildBody(b);
        return;
    }
    // Kinematic bodies follow their transforms; a dynamic body whose transform code moved
    // is placed there, keeping its velocities.
    const btTransform t = bt(pose.position + pose.rotation * b.comScaled, pose.rotation);
    b.body->setWorldTransform(t);
    // For a kinematic body the interpolation transform is left at the old place: Bullet works out
    // its velocity from the difference, and that velocity is passed on to the things it pushes.
    if (!rb.isKinematic()) {
        b.body->setInterpolationWorldTransform(t);
        b.body->activate(true);
    }
    world.updateSingleAabb(b.body.get());
    b.written = pose;
}

void World::writeBack(BodyState& b) {
    if (!b.body || !b.inWorld || b.owner->isKinematic()) return;
    // A sleeping body has not moved. Leaving its transform alone keeps the stamps unchanged, so
    // the next sync has less to do.
    if (!b.body->isActive()) return;
    const btTransform& t = b.body->getWorldTransform();
    const Quat rot = quat(t.getRotation());
    const Vec3 pos = vec(t.getOrigin()) - rot * b.comScaled;
    Transform& tr = b.owner->transform();
    tr.setPosition(pos);
    tr.setRotation(rot);
    // The pose is read back rather than taken from pos and rot, because passing through the
    // parents' transforms can round it. follow() must compare with what the transform will really
    // report.
    b.written = objectPose(b.owner->gameObject());
    b.seenStamp = tr.changeStamp();
}

void World::sync() {
    // Raycasts sync too, many a frame: with nothing added, changed or moved since the last
    // sync, every collider is where it was.
    const uint64_t stamp = Transform::latestStamp();
    if (!structureDirty && stamp == syncedStamp) return;
    const uint64_t since = syncedStamp;
    syncedStamp = stamp;
    // The short walk needs an unchanged structure, known scene roots and an earlier sync to
    // compare with; the largest stamp value means there was none. Otherwise the whole list of
    // colliders is gone through.
    const bool walkMoved = !structureDirty && sceneRoots && since != ~uint64_t(0);
    if (structureDirty) {
        structureDirty = false;
        for (ColliderState* c : colliders) {
            Collider& col = *c->owner;
            Rigidbody* above = isCharacter(&col) ? nullptr : registeredBodyAbove(col);
            Rigidbody* compoundOf = (col.isTrigger || !above) ? nullptr : above;
            // A collider that changes hands marks both the body it leaves and the one it joins, as
            // both compounds are out of date. A trigger is attached to its body but stays out of
            // the compound.
            if (compoundOf != c->body || above != c->attached) {
                if (c->body) c->body->state().dirty = true;
                if (compoundOf) compoundOf->state().dirty = true;
                c->body = compoundOf;
                c->attached = above;
                c->dirty = true;
            }
            if (c->dirty && c->body) c->body->state().dirty = true;
        }
        // Colliders go first: one that joins a body drops its own Bullet object before the
        // compound takes it in, so it is not in the world twice.
        for (ColliderState* c : colliders) if (c->dirty) rebuildCollider(*c);
        for (BodyState* b : bodies) if (b->dirty) rebuildBody(*b);
    }
    if (walkMoved) {
        for (const auto& root : *sceneRoots) followMoved(*root, since, false);
    } else {
        for (ColliderState* c : colliders) followOrRebuild(*c);
    }
    for (BodyState* b : bodies) {
        if (b->dirty) rebuildBody(*b);
        else follow(*b);
    }
    // Comes last because the rebuilds above may have queued new meshes, and before returning
    // because the caller may cast a ray or step at once.
    finishShapes();
}

void World::followOrRebuild(ColliderState& c) {
    if (!c.dirty) follow(c);
    // A second test rather than an else, as follow() itself may have just set the flag.
    if (c.dirty) rebuildCollider(c); // a new scale needs a new shape
}

// Scenery is most of the colliders and never moves: only subtrees with a transform set since
// the last sync are walked, and below a transform that was set, everything.
void World::followMoved(const Object& o, uint64_t since, bool moved) {
    // A parent's move moves its children without setting their own stamps, so the flag is handed
    // down.
    moved = moved || o.transform.ownStamp() > since;
    // If the last sync was at 40 and one crate was set at 42, its ancestors' subtree stamps lead
    // the walk to it, while branches at 40 or less are cut off here.
    if (!moved && o.transform.subtreeStamp() <= since) return;
    if (moved) {
        if (auto it = collidersOn.find(&o); it != collidersOn.end())
            for (ColliderState* c : it->second) followOrRebuild(*c);
    }
    for (size_t i = 0; i < o.childCount(); ++i) followMoved(*o.child(i), since, moved);
}

void World::step(float dt) {
    // Bullet's damping figure was worked out for one step length, so a new length needs new
    // figures.
    if (std::abs(dt - stepDt) > 1e-6f) {
        stepDt = dt;
        for (BodyState* b : bodies) if (b->body) b->body->setDamping(dampingPerStep(b->owner->drag, dt), dampingPerStep(b->owner->angularDrag, dt));
    }
    sync();
    // Walked by index with the size read each time, so a listener added during a call does not
    // upset the loop.
    for (size_t i = 0; i < listeners.size(); ++i) listeners[i]->beforeStep(dt);
    // Zero substeps makes Bullet take exactly one step of dt, with no time left over or
    // interpolated.
    world.stepSimulation(dt, 0, dt);
    // Transforms are written before afterStep, so the listeners there see where the bodies ended
    // up.
    for (BodyState* b : bodies) writeBack(*b);
    for (size_t i = 0; i < listeners.size(); ++i) listeners[i]->afterStep(dt);
    deliverTriggers();
}

// Compares the pairs touching after this step with those of the step before, and reports the new
// ones to both sides. Pairs that ended are dropped without a call.
void World::deliverTriggers() {
    std::set<std::pair<Collider*, Collider*>> now;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> began;
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (o0->hasContactResponse() && o1->hasContactResponse()) continue;
        BodyLink* l0 = linkOf(o0);
        BodyLink* l1 = linkOf(o1);
        if (!l0 || !l1) continue;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            Collider* c0 = l0->colliderAt(pt.m_index0);
            Collider* c1 = l1->colliderAt(pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            if (l0->rigidbody && l0->rigidbody == l1->rigidbody) continue; // a body's own trigger
            // Sorted by address, so a pair has one key whichever way round Bullet lists its two
            // objects.
            const auto key = c0 < c1 ? std::make_pair(c0, c1) : std::make_pair(c1, c0);
            const bool known = touching.count(key) > 0;
            // Entering needs a real overlap; staying needs only the contact to be kept.
            if (!known && pt.getDistance() > 0) continue;
            // A pair may have several contact points, and the first accepted one reports it. A
            // pair already known is carried over without a new event.
            if (now.insert(key).second && !known) began.emplace_back(key.first, key.second);
        }
    }
    // Stored before the handlers run: if one of them removes a collider, remove() then erases its
    // pairs from the current set.
    touching = std::move(now);

    auto notify = [](Collider& self, Collider& other) {
        Object* targets[2] = {&self.gameObject(), nullptr};
        // The object of the attached body hears of it as well, unless that is the collider's own
        // object, which would then be told twice.
        if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != targets[0]) targets[1] = &rb->gameObject();
        for (Object* o : targets) {
            if (!o || o->destroyQueued() || !o->activeInHierarchy()) continue;
            // A list of references is copied first, because a handler may add or destroy
            // components while the loop runs.
            std::vector<Ref<Component>> comps;
            for (auto& c : o->components()) comps.emplace_back(c.get());
            for (auto& ref : comps) {
                Component* c = ref.get();
                if (c && o->activeInHierarchy()) c->onTriggerEnter(other);
            }
        }
    };
    for (auto& [a, b] : began) {
        if (a && b) notify(*a, *b);
        // Checked again, since the first call may have destroyed either collider.
        if (a && b) notify(*b, *a);
    }
}

World& worldOf(Physics& p) { return p.world(); }

} // namespace tk::physics

namespace tk {

using namespace physics;

Physics::Physics() : world_(std::make_unique<World>()) {}
Physics::~Physics() = default;

void Physics::fixedStep(Engine&, float dt) { world_->step(dt); }

Vec3 Physics::gravity() const { return vec(world_->world.getGravity()); }

void Physics::setGravity(Vec3 g) {
    world_->world.setGravity(bt(g));
    // Bullet's own setGravity passes over sleeping bodies, so each body that uses gravity is given
    // the new value here and woken, or it would keep hanging at rest.
    for (BodyState* b : world_->bodies)
        if (b->body && b->owner->useGravity) { b->body->setGravity(bt(g)); b->body->activate(true); }
}

// Affects shapes built from now on; colliders already built keep theirs until they are rebuilt.
void Physics::setMeshSource(MeshSource source) { world_->meshSource = std::move(source); }

void Physics::sync() { world_->sync(); }

namespace {

struct ClosestHit : btCollisionWorld::ClosestRayResultCallback {
    ClosestHit(const btVector3& from, const btVector3& to, bool triggers)
        : ClosestRayResultCallback(from, to), triggers_(triggers) {}
    // Runs before an object's shape is tested, so whatever is refused here costs little. Triggers
    // have no contact response, which is how they are told apart, and mask 0 marks a body without
    // colliders.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!linkOf(o)) return false;
        if (!triggers_ && !o->hasContactResponse()) return false;
        if (o->getBroadphaseHandle() && o->getBroadphaseHandle()->m_collisionFilterMask == 0) return false;
        return !stopsAt || mayStopAt(o);
    }
    // Whether any of an object's colliders is one the ray may stop at: the rest are passed by
    // without a look at their shapes.
    bool mayStopAt(const btCollisionObject* o) const {
        const BodyLink* link = linkOf(o);
        if (isCompoundBody(o)) {
            const Object& body = link->rigidbody->gameObject();
            return std::any_of(link->children.begin(), link->children.end(), [&](const Collider* c) { return c && (*stopsAt)(*c, body); });
        }
        return link->collider && (*stopsAt)(*link->collider, namedObject(*link, *link->collider));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound, Bullet passes the child's index in this field; for a triangle mesh it is
        // the triangle's number. colliderHit() therefore uses it for compounds alone.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        if (stopsAt) {
            const Collider* c = colliderHit(r.m_collisionObject, child);
            // Returning the present closest fraction leaves the nearest hit as it was, so the ray
            // goes on to what lies behind this collider.
            if (!c || !(*stopsAt)(*c, namedObject(*linkOf(r.m_collisionObject), *c))) return m_closestHitFraction; // passed through
        }
        // Bullet reports hits no farther than the closest so far, so the index kept last belongs
        // to the hit that is kept.
        childIndex = child;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    static bool isCompoundBody(const btCollisionObject* o) {
        const BodyLink* link = linkOf(o);
        // A trigger under a body has a rigidbody in its link but no children, and so is read
        // through link->collider instead.
        return link && link->rigidbody && !link->children.empty() && o->getCollisionShape()->isCompound();
    }
    // The collider a hit on a Bullet object met: a body's child by its index in the compound.
    static Collider* colliderHit(const btCollisionObject* o, int child) {
        BodyLink* link = linkOf(o);
        if (!link) return nullptr;
        return isCompoundBody(o) ? link->colliderAt(child) : link->collider;
    }
    // The object a hit on a collider names: its rigid body's, or its own.
    static Object& namedObject(const BodyLink& link, const Collider& c) {
        return link.rigidbody ? link.rigidbody->gameObject() : c.gameObject();
    }
    int childIndex = -1;
    bool triggers_;
    const Physics::RayStop* stopsAt = nullptr;
};

// What the nearest hit a ray callback kept was, for the components.
bool hitFrom(const ClosestHit& cb, Vec3 origin, RaycastHit& hit) {
    // On a miss `hit` is left as the caller passed it.
    if (!cb.hasHit()) return false;
    BodyLink* link = linkOf(cb.m_collisionObject);
    if (!link) return false;
    hit = {};
    hit.collider = ClosestHit::colliderHit(cb.m_collisionObject, cb.childIndex);
    hit.rigidbody = link->rigidbody;
    hit.point = vec(cb.m_hitPointWorld);
    hit.normal = glm::normalize(vec(cb.m_hitNormalWorld));
    hit.distance = glm::length(hit.point - origin);
    if (hit.collider) {
        hit.object = &ClosestHit::namedObject(*link, *hit.collider);
        // The name is that of the collider's own object, while `object` is the body's where there
        // is one: a ray that meets a wheel under a car body gives the wheel's name and the car's
        // object.
        hit.objectName = hit.collider->gameObject().name;
    } else if (hit.rigidbody) {
        hit.object = &hit.rigidbody->gameObject();
    }
    return true;
}

// A ray's common part: the world brought up to date, the ray's ends, the callback that keeps
// the nearest hit, and what that hit was; `cast` puts the ray to the world.
template <class Cast>
bool castRay(World& world, Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, const Physics::RayStop* stopsAt,
             bool triggers, const Cast& cast) {
    const float len = glm::length(direction);
    // The direction may have any length, but near zero it points nowhere. Written as a negated
    // test, the distance check turns away NaN as well as zero and negative values.
    if (len < 1e-9f || !(maxDistance > 0)) return false;
    world.sync();
    const Vec3 dir = direction / len;
    // The cap allows an infinite maxDistance: without it the end point would hold infinities or
    // NaN.
    const btVector3 from = bt(origin), to = bt(origin + dir * std::min(maxDistance, 1e6f));
    ClosestHit cb(from, to, triggers);
    cb.stopsAt = stopsAt;
    // Convex shapes are then tested with Bullet's GJK cast instead of its default sub-simplex one.
    cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    cast(from, to, cb);
    return hitFrom(cb, origin, hit);
}

// A ray put to the whole world, through its tree.
auto throughTheWorld(World& world) {
    return [&world](const btVector3& from, const btVector3& to, ClosestHit& cb) { world.world.rayTest(from, to, cb); };
}

} // namespace

bool Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, QueryTriggers triggers) {
    return castRay(*world_, origin, direction, maxDistance, hit, nullptr, triggers == QueryTriggers::Collide, throughTheWorld(*world_));
}

bool Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, const RayStop& stopsAt,
                      QueryTriggers triggers) {
    return castRay(*world_, origin, direction, maxDistance, hit, &stopsAt, triggers == QueryTriggers::Collide, throughTheWorld(*world_));
}

// Tests the listed colliders directly instead of searching the world's tree. The list is applied
// again to each hit, because a listed collider may share a compound with others that are not
// listed. Triggers are not hit, even when listed.
bool Physics::raycastAmong(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, const std::vector<Collider*>& among) {
    const RayStop listed = [&](const Collider& c, const Object&) { return std::find(among.begin(), among.end(), &c) != among.end(); };
    return castRay(*world_, origin, direction, maxDistance, hit, &listed, false, [&](const btVector3& from, const btVector3& to, ClosestHit& cb) {
        // Two listed colliders of one body lead to the same Bullet object, which needs testing
        // once.
        std::vector<const btCollisionObject*> looked;
        for (Collider* c : among) {
            if (!c || !c->state().registered) continue;
            const ColliderState& s = c->state();
            // castRay() has synced before this runs, so a collider's body, its object and the
            // inWorld flags are up to date.
            btCollisionObject* o = s.body ? s.body->state().body.get() : s.object.get();
            const bool inWorld = s.body ? s.body->state().inWorld : s.inWorld;
            if (!o || !inWorld || std::find(looked.begin(), looked.end(), o) != looked.end()) continue;
            looked.push_back(o);
            if (cb.needsCollision(o->getBroadphaseHandle())) rayTestOne(from, to, *o, cb);
        }
    });
}

// Registers the collider and leaves the building of its shape to the next sync, so several changes
// in one frame cost one rebuild. A second call while registered does nothing.
void Physics::add(Collider& c) {
    ColliderState& s = c.state();
    if (s.registered) return;
    s.owner = &c;
    s.registered = true;
    s.dirty = true;
    s.body = s.attached = nullptr;
    world_->colliders.push_back(&s);
    // followMoved() finds colliders by object through this table, so it must change together with
    // the `colliders` list.
    world_->collidersOn[&c.gameObject()].push_back(&s);
    world_->sceneRoots = &c.engine().roots();
    world_->structureDirty = true;
}

void Physics::remove(Collider& c) {
    ColliderState& s = c.state();
    if (!s.registered) return;
    // Leaves the world at once if it has an object of its own. One that is part of a body goes
    // when the compound is rebuilt, which the dirty flag below asks for.
    world_->removeFromWorld(s);
    if (s.body) s.body->state().dirty = true;
    s.registered = false;
    s.body = s.attached = nullptr;
    std::erase(world_->colliders, &s);
    if (auto it = world_->collidersOn.find(&c.gameObject()); it != world_->collidersOn.end()) {
        std::erase(it->second, &s);
        if (it->second.empty()) world_->collidersOn.erase(it);
    }
    // Forgetting the pairs also means that a collider put back while still overlapping reports the
    // touch anew.
    std::erase_if(world_->touching, [&](const auto& p) { return p.first == &c || p.second == &c; });
    world_->structureDirty = true;
}

void Physics::changed(Collider& c) {
    if (!c.state().registered) return;
    c.state().dirty = true;
    world_->structureDirty = true;
}

void Physics::add(Rigidbody& b) {
    BodyState& s = b.state();
    if (s.registered) return;
    s.owner = &b;
    s.registered = true;
    s.dirty = true;
    world_->bodies.push_back(&s);
    world_->structureDirty = true;
}

void Physics::remove(Rigidbody& b) {
    BodyState& s = b.state();
    if (!s.registered) return;
    world_->removeFromWorld(s);
    s.registered = false;
    // When added again, the body starts from its pending velocities rather than from those it had
    // before.
    s.freshStart = true;
    std::erase(world_->bodies, &s);
    // Must come before the loop below, which clears the `attached` pointers this test relies on.
    std::erase_if(world_->touching, [&](const auto& p) {
        return p.first->state().attached == &b || p.second->state().attached == &b;
    });
    // The freed colliders are dirty, so the next sync gives them to another registered body above,
    // or makes them static.
    for (ColliderState* c : world_->colliders) {
        if (c->body == &b || c->attached == &b) {
            c->body = c->attached = nullptr;
            c->dirty = true;
        }
    }
    world_->structureDirty = true;
}

// The body stays in the world until the next sync, and because it is still there then, the rebuild
// carries its velocities over.
void Physics::changed(Rigidbody& b) {
    if (!b.state().registered) return;
    b.state().dirty = true;
    world_->structureDirty = true;
}

} // namespace tk
