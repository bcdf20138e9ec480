/*
 * Builds small scenes, advances them a frame at a time and checks where bodies end up, which
 * triggers fire and what rays hit. A physics test sets its scene up through PhysicsWorld, moves
 * time on with w.run or w.engine.frame, then reads back transforms, TriggerCounter tallies or a
 * RaycastHit. Tests of mesh and terrain colliders set the mesh source before they add a collider
 * that names a mesh. The grids from cutGrid go two ways: through such a source into colliders, and
 * straight into readHeightGrid. The worlds are locals, so a scene ends with its test.
 */
#include "PhysicsFixture.h"

#include "platform/physics/CharacterController.h"
#include "platform/physics/HeightGrid.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/MeshLibrary.h"

#include <gtest/gtest.h>

using namespace tk;

namespace {

// Counts the trigger contacts its object is told about, and with whom.
class TriggerCounter : public Component {
    TK_COMPONENT(TriggerCounter, Component)
public:
    // Goes up on entry and is not taken back on leaving, so in, out and in again reads 2.
    int count = 0;
    std::string lastOther;
    void onTriggerEnter(Collider& other) override {
        ++count;
        // Overwritten at each entry, so after several it names the latest one.
        lastOther = other.gameObject().name;
    }
};
TK_REGISTER(TriggerCounter) {}

} // namespace

TEST(Physics, DynamicBodyFallsAndComesToRestOnTheGround) {
    PhysicsWorld w;
    Rigidbody* box = w.dynamicBox("Box", {0, 5, 0});
    w.run(3);
    // The position is the box's centre: 0.5 is half the height of a unit box standing on ground at
    // height 0.
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
    EXPECT_LT(glm::length(box->velocity()), 0.05f);
}

TEST(Physics, KinematicBodyIsFrozenWhereItIsAndMovesOnWhenReleased) {
    PhysicsWorld w;
    Rigidbody* box = w.dynamicBox("Box", {0, 10, 0});
    box->setVelocity({3, 0, 0});
    w.run(0.5f);
    const Vec3 frozenAt = box->transform().position();
    // The freeze has to happen in mid-air, or a box already lying on the ground would pass the
    // check that it stays put.
    ASSERT_GT(frozenAt.y, 5.0f);
    box->setKinematic(true);
    // Turning kinematic drops the sideways 3 m/s as well as the fall; the release below relies on
    // that.
    EXPECT_EQ(box->velocity(), Vec3(0));
    w.run(2);
    EXPECT_NEAR(glm::length(box->transform().position() - frozenAt), 0.0f, 1e-4f);

    // Kinematic bodies follow their transforms when code moves them.
    box->transform().setPosition(frozenAt + Vec3(0, 0, 4));
    w.run(0.5f);
    EXPECT_NEAR(box->transform().position().z, frozenAt.z + 4, 1e-4f);

    box->setKinematic(false);
    w.run(0.2f);
    EXPECT_LT(box->transform().position().y, frozenAt.y - 0.1f); // falls from there, at rest
    // The old velocity must not come back with the release: 0.2 s at 3 m/s would carry the box 0.6
    // m along x, far over the tolerance.
    EXPECT_NEAR(box->transform().position().x, frozenAt.x, 0.01f);
    w.run(3);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
}

TEST(Physics, TimeScaleZeroStopsTheWorld) {
    PhysicsWorld w;
    Rigidbody* box = w.dynamicBox("Box", {0, 10, 0});
    w.run(0.2f);
    const Vec3 before = box->transform().position();
    w.engine.time().timeScale = 0;
    w.run(1);
    // Compared exactly, not within a tolerance: frames still run at time scale 0, but they must
    // not move the body at all.
    EXPECT_EQ(box->transform().position(), before);
    w.engine.time().timeScale = 1;
    w.run(0.2f);
    EXPECT_LT(box->transform().position().y, before.y);
}

TEST(Physics, TransformMovedByCodeTeleportsTheBody) {
    PhysicsWorld w;
    Rigidbody* box = w.dynamicBox("Box", {0, 0.5f, 0});
    w.run(0.5f);
    // Here the body is dynamic, not kinematic: a position written by code has to win over the one
    // the simulation holds, and the box must stay there afterwards.
    box->transform().setPosition({30, 0.5f, -20});
    w.run(0.5f);
    EXPECT_NEAR(box->transform().position().x, 30, 0.01f);
    EXPECT_NEAR(box->transform().position().z, -20, 0.01f);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
}

TEST(Physics, TriggerReportsOncePerEntryToBothSides) {
    PhysicsWorld w;
    Object* zone = w.staticBox("Zone", {0, 1, 0}, {4, 2, 4}, true);
    auto* zoneCounter = zone->addComponent<TriggerCounter>();

    // A truck-like body whose collider sits on a child: the child and the body's root hear it.
    Object* root = w.engine.createObject("Truck");
    root->transform.setPosition({-10, 0.6f, 0});
    Object* part = w.engine.createObject("Cab", root);
    part->transform.setLocalPosition({0, 0, 0});
    part->addComponent<BoxCollider>()->size = {1, 1, 1};
    auto* partCounter = part->addComponent<TriggerCounter>();
    auto* rootCounter = root->addComponent<TriggerCounter>();
    auto* rb = root->addComponent<Rigidbody>();
    rb->mass = 10;

    w.run(0.5f);
    // The cab starts at x = -10 and the zone reaches from -2 to 2, so nothing may have been
    // counted yet.
    EXPECT_EQ(zoneCounter->count, 0);

    // Steers the truck along x until it is within 0.2 m of the target. The velocity is set anew
    // each frame so that friction cannot stop it, while its y part is kept so that it still falls.
    // The cap of 600 frames is 10 s, or about 40 m at 4 m/s, enough for the 20 m between the
    // furthest points; a stuck truck ends the loop instead of hanging the test.
    auto driveTo = [&](float x) {
        for (int i = 0; i < 600 && std::abs(rb->transform().position().x - x) > 0.2f; ++i) {
            rb->setVelocity({x > rb->transform().position().x ? 4.0f : -4.0f, rb->velocity().y, 0});
            w.engine.frame(1.0f / 60.0f);
        }
        rb->setVelocity({0, 0, 0});
        // A whole second of unbroken overlap must add nothing to the counts, which is what tells
        // an entry from a contact reported each frame.
        w.run(1); // stays inside (or outside) for a while
    };
    driveTo(0);
    EXPECT_EQ(zoneCounter->count, 1);
    // The zone is told of the child that carries the collider, not of the root that carries the
    // body.
    EXPECT_EQ(zoneCounter->lastOther, "Cab");
    EXPECT_EQ(partCounter->count, 1);
    // One overlap is heard twice on the truck's side, once by the child and once by the root, but
    // not more than once by either.
    EXPECT_EQ(rootCounter->count, 1);
    EXPECT_EQ(rootCounter->lastOther, "Zone");

    // At x = 10 the cab is well clear of the zone's edge at 2, so the way back is a second entry.
    driveTo(10);
    driveTo(0);
    EXPECT_EQ(zoneCounter->count, 2);
    EXPECT_EQ(rootCounter->count, 2);

    // Leaving by deactivation and coming back counts as a new entry.
    zone->setActive(false);
    // Frames run while the zone is off, so the truck, which has not moved, is out of contact
    // before the zone returns.
    w.run(0.2f);
    zone->setActive(true);
    w.run(0.2f);
    EXPECT_EQ(zoneCounter->count, 3);
}

TEST(Physics, KinematicBodyMovedByCodeEntersTriggers) {
    PhysicsWorld w;
    Object* zone = w.staticBox("Waypoint", {0, 1, 0}, {2, 2, 2}, true);
    auto* counter = zone->addComponent<TriggerCounter>();
    Rigidbody* car = w.dynamicBox("Car", {-6, 1, 0});
    car->setKinematic(true);
    // 120 steps of 0.1 m take the car from x = -6 to 6, right through a zone from -1 to 1. Its
    // centre alone spends some 20 frames inside, and they must count as one entry.
    for (int i = 0; i < 120; ++i) {
        car->transform().translate({0.1f, 0, 0}, Space::World);
        w.engine.frame(1.0f / 60.0f);
    }
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(counter->lastOther, "Car");
}

TEST(Physics, TriggerMovedByCodeMeetsABodyAtRest) {
    PhysicsWorld w;
    Rigidbody* barrel = w.dynamicBox("Barrel", {0, 0.5f, 0});
    Object* zone = w.staticBox("DeadArea", {-8, 1, 0}, {2, 2, 2}, true);
    auto* counter = zone->addComponent<TriggerCounter>();
    w.run(4); // long enough for the barrel to fall asleep
    // Without this the test could pass on a barrel that is still awake and miss the case it is
    // for: a moving trigger that has to find a sleeping body.
    ASSERT_TRUE(barrel->isSleeping());
    for (int i = 0; i < 120; ++i) {
        zone->transform.translate({0.1f, 0, 0}, Space::World);
        w.engine.frame(1.0f / 60.0f);
    }
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(counter->lastOther, "Barrel");
    // The zone sweeps from x = -8 to 4 across the barrel, and a trigger must not push what it
    // meets.
    EXPECT_NEAR(barrel->transform().position().x, 0, 0.01f);
}

TEST(Physics, RaycastsSeeTheNearestSolidCollider) {
    PhysicsWorld w;
    w.staticBox("Wall", {0, 1, 10}, {10, 2, 1});
    w.staticBox("FarWall", {0, 1, 20}, {10, 2, 1});
    w.staticBox("Trigger", {0, 1, 5}, {10, 2, 1}, true);
    Rigidbody* truck = w.dynamicBox("Truck", {0, 1, -10}, {2, 2, 2}, 100);
    Object* tank = w.engine.createObject("Tank", &truck->gameObject());
    tank->transform.setLocalPosition({0, 0, -2});
    tank->addComponent<BoxCollider>()->size = {2, 2, 2};

    RaycastHit hit;
    // The direction has length 2 on purpose: distances still come back in world units. The wall is
    // centred at z = 10 and 1 deep, so its near face is at 9.5. The trigger at z = 5 lies in the
    // way and is passed through by default.
    ASSERT_TRUE(w.physics->raycast({0, 1, 0}, {0, 0, 2}, 100, hit));
    EXPECT_EQ(hit.objectName, "Wall");
    EXPECT_NEAR(hit.distance, 9.5f, 0.05f);
    EXPECT_NEAR(hit.point.z, 9.5f, 0.05f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    ASSERT_TRUE(w.physics->raycast({0, 1, 0}, {0, 0, 1}, 100, hit, QueryTriggers::Collide));
    EXPECT_EQ(hit.objectName, "Trigger");

    // The wall's face is 9.5 away, so a reach of 9 ends just before it.
    EXPECT_FALSE(w.physics->raycast({0, 1, 0}, {0, 0, 1}, 9.0f, hit)); // too short
    EXPECT_FALSE(w.physics->raycast({0, 1, 0}, {0, 1, 0}, 100, hit));  // open sky

    // A child collider of a body: the collider is the child's, the hit object the body's.
    ASSERT_TRUE(w.physics->raycast({0, 1, -30}, {0, 0, 1}, 100, hit));
    // The tank hangs 2 behind the truck's centre at z = -10, so it fills -13 to -11 and the truck
    // -11 to -9. A ray coming from z = -30 meets the tank first.
    EXPECT_EQ(hit.objectName, "Tank");
    EXPECT_EQ(hit.object, &truck->gameObject());
    EXPECT_EQ(hit.rigidbody, truck);
    EXPECT_EQ(&hit.collider->gameObject(), tank);

    // A ray that stops only where it is told passes through the rest: one child of a body
    // (the tank) but not the other, and the near wall.
    const Physics::RayStop notTheTank = [&](const Collider& c, const Object& o) {
        // The filter is handed the collider and the object a hit would report. For the truck's two
        // colliders that object is the truck; for others it must not be.
        EXPECT_EQ(c.gameObject().name == "Tank" || c.gameObject().name == "Truck", &o == &truck->gameObject());
        return c.gameObject().name != "Tank";
    };
    ASSERT_TRUE(w.physics->raycast({0, 1, -30}, {0, 0, 1}, 100, hit, notTheTank));
    EXPECT_EQ(hit.objectName, "Truck");
    // With the tank passed through, the next face is the truck's own, at -10 - 1 = -11.
    EXPECT_NEAR(hit.point.z, -11.0f, 0.05f);
    const Physics::RayStop farWallOnly = [](const Collider& c, const Object&) { return c.gameObject().name == "FarWall"; };
    ASSERT_TRUE(w.physics->raycast({0, 1, -30}, {0, 0, 1}, 100, hit, farWallOnly));
    EXPECT_EQ(hit.objectName, "FarWall");
    // From z = -30 to the far wall's face at 19.5 is 49.5, which is also why the reach of 45 below
    // finds nothing.
    EXPECT_NEAR(hit.distance, 49.5f, 0.05f);
    EXPECT_FALSE(w.physics->raycast({0, 1, -30}, {0, 0, 1}, 45, hit, farWallOnly));

    // A ray cast at a few listed colliders alone: the same answers without the world's tree.
    Collider* farWall = w.engine.findObject("FarWall")->getComponent<Collider>();
    Collider* tankBox = tank->getComponent<Collider>();
    ASSERT_TRUE(w.physics->raycastAmong({0, 1, -30}, {0, 0, 1}, 100, hit, {farWall}));
    EXPECT_EQ(hit.objectName, "FarWall");
    EXPECT_NEAR(hit.distance, 49.5f, 0.05f);
    // The far wall is listed first, yet the tank is nearer and wins: the order of the list does
    // not matter.
    ASSERT_TRUE(w.physics->raycastAmong({0, 1, -30}, {0, 0, 1}, 100, hit, {farWall, tankBox}));
    EXPECT_EQ(hit.objectName, "Tank");
    EXPECT_EQ(hit.object, &truck->gameObject());
    EXPECT_FALSE(w.physics->raycastAmong({0, 1, -30}, {0, 0, 1}, 45, hit, {farWall}));
    // An empty list means no candidates, not the whole world.
    EXPECT_FALSE(w.physics->raycastAmong({0, 1, -30}, {0, 0, 1}, 100, hit, {}));
    farWall->gameObject().setActive(false);
    // The pointer is still valid because the wall is switched off, not destroyed; a listed
    // collider that is inactive must not be hit.
    EXPECT_FALSE(w.physics->raycastAmong({0, 1, -30}, {0, 0, 1}, 100, hit, {farWall}));
}

TEST(Physics, DeactivatedObjectsLeaveTheWorldAndDestroyedOnesAreGone) {
    PhysicsWorld w;
    Object* wall = w.staticBox("Wall", {0, 1, 10}, {10, 2, 1});
    RaycastHit hit;
    ASSERT_TRUE(w.physics->raycast({0, 1, 0}, {0, 0, 1}, 100, hit));
    wall->setActive(false);
    // No frame runs between the switch and the ray, so a change of the active state has to show in
    // queries at once.
    EXPECT_FALSE(w.physics->raycast({0, 1, 0}, {0, 0, 1}, 100, hit));
    wall->setActive(true);
    EXPECT_TRUE(w.physics->raycast({0, 1, 0}, {0, 0, 1}, 100, hit));

    // Without its body the truck's collider stays behind as static scenery.
    Rigidbody* box = w.dynamicBox("Box", {20, 3, 0});
    w.run(0.1f);
    box->gameObject().setActive(false);
    w.run(0.5f);
    // The box had 0.1 s to start falling from 3 and must then hang where it was for as long as its
    // object is inactive.
    EXPECT_GT(box->transform().position().y, 2.5f);
    box->gameObject().setActive(true);
    w.run(2);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);

    w.engine.destroy(wall);
    // Destroying takes effect at the end of a frame, so some have to run before the ray is cast.
    w.run(0.1f);
    EXPECT_FALSE(w.physics->raycast({0, 1, 0}, {0, 0, 1}, 100, hit));
}

TEST(Physics, MovedStaticColliderIsFoundWhereItNowIs) {
    PhysicsWorld w;
    Object* wall = w.staticBox("Wall", {0, 1, 10}, {10, 2, 1});
    // The ray follows with no frame in between, so the query itself has to see the new place.
    wall->transform.setPosition({0, 1, 30});
    RaycastHit hit;
    ASSERT_TRUE(w.physics->raycast({0, 1, 0}, {0, 0, 1}, 100, hit));
    EXPECT_NEAR(hit.distance, 29.5f, 0.05f);
    wall->transform.setLocalScale({1, 1, 4}); // now 4 deep
    ASSERT_TRUE(w.physics->raycast({0, 1, 0}, {0, 0, 1}, 100, hit));
    // Scaled by 4 the wall reaches 2 either side of z = 30, which brings its near face to 28.
    EXPECT_NEAR(hit.distance, 28.0f, 0.05f);
}

TEST(Physics, StaticCollidersFollowTheirParentsAndANewParent) {
    PhysicsWorld w;
    Object* block = w.engine.createObject("Block");
    Object* wall = w.staticBox("Wall", {0, 1, 10}, {10, 2, 1});
    wall->setParent(block);
    RaycastHit hit;
    ASSERT_TRUE(w.physics->raycast({0, 1, 0}, {0, 0, 1}, 100, hit));
    EXPECT_NEAR(hit.distance, 9.5f, 0.05f);
    block->transform.setPosition({0, 0, 10}); // only the parent moves
    ASSERT_TRUE(w.physics->raycast({0, 1, 0}, {0, 0, 1}, 100, hit));
    EXPECT_NEAR(hit.distance, 19.5f, 0.05f);
    Object* street = w.engine.createObject("Street");
    street->transform.setPosition({0, 0, 30});
    // Passing false keeps the local position (0, 1, 10), so under a street at z = 30 the wall
    // lands at 40 and its face at 39.5.
    wall->setParent(street, false); // the same local place under another parent
    ASSERT_TRUE(w.physics->raycast({0, 1, 0}, {0, 0, 1}, 100, hit));
    EXPECT_NEAR(hit.distance, 39.5f, 0.05f);
    Object* row = w.engine.createObject("Row", street);
    // The row sits at the street's origin, so one more level of parents must change nothing.
    wall->setParent(row, false);
    ASSERT_TRUE(w.physics->raycast({0, 1, 0}, {0, 0, 1}, 100, hit));
    EXPECT_NEAR(hit.distance, 39.5f, 0.05f);
    wall->transform.setLocalPosition({0, 1, 20}); // deep in a street and a row that stay put
    ASSERT_TRUE(w.physics->raycast({0, 1, 0}, {0, 0, 1}, 100, hit));
    EXPECT_NEAR(hit.distance, 49.5f, 0.05f);
}

TEST(Physics, ABodyRestingOnScenerySettlesAgainWhenTheSceneryIsMoved) {
    // The plate has to be the floor here: the box is expected to end at -2.5, lower than ground at
    // height 0 would let it go.
    PhysicsWorld w(false);
    Object* plate = w.staticBox("Plate", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody* box = w.dynamicBox("Box", {0, 2, 0});
    w.run(3); // long enough for the box to come to rest
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.05f);
    plate->transform.setPosition({0, -3.5f, 0});
    // A body at rest may have gone to sleep, and a sleeping body is not simulated, so it would
    // hang in the air where the plate used to be.
    box->wakeUp();
    w.run(3);
    // The plate's top is now at -3.5 + 0.5 = -3, and half a box above that is -2.5.
    EXPECT_NEAR(box->transform().position().y, -2.5f, 0.05f);
}

TEST(Physics, CharacterControllerFallsWalksAndIsStoppedByWalls) {
    PhysicsWorld w;
    w.staticBox("Wall", {0, 1, 5}, {10, 2, 1});
    Object* walker = w.engine.createObject("Walker");
    walker->transform.setPosition({0, 3, 0});
    auto* cc = walker->addComponent<CharacterController>();
    cc->height = 2;
    cc->radius = 0.5f;
    // Two seconds for the fall from 3. SimpleMove is called each frame even though no sideways
    // movement is asked for.
    for (int i = 0; i < 120; ++i) {
        cc->SimpleMove({0, 0, 0});
        w.engine.frame(1.0f / 60.0f);
    }
    EXPECT_TRUE(cc->isGrounded());
    // The position is the middle of a controller 2 high, hence 1 above the ground.
    EXPECT_NEAR(walker->transform.position().y, 1.0f, 0.05f);

    // 3 s at 3 m/s would be 9 m, more than twice the way to the wall, so the wall must be what
    // stops the walker.
    for (int i = 0; i < 180; ++i) {
        cc->SimpleMove({0, 5, 3}); // the upward part is ignored
        w.engine.frame(1.0f / 60.0f);
    }
    // The wall's near face is at 5 - 0.5 = 4.5 and the controller's radius keeps its centre
    // another 0.5 back.
    EXPECT_NEAR(walker->transform.position().z, 4.5f - 0.5f, 0.1f); // against the wall
    EXPECT_NEAR(walker->transform.position().y, 1.0f, 0.05f);
    EXPECT_TRUE(cc->isGrounded());
}

TEST(Physics, MeshCollidersTakeTheirTrianglesFromTheMeshSource) {
    PhysicsWorld w(false);
    // As the app does: the triangles the renderer draws, from the engine's mesh library.
    w.physics->setMeshSource(w.engine.service<MeshLibrary>().triangleSource());
    Object* ground = w.engine.createObject("Terrain");
    ground->transform.setLocalScale({50, 1, 50});
    ground->addComponent<MeshCollider>()->mesh = "plane";
    Object* ramp = w.engine.createObject("Ramp");
    ramp->transform.setPosition({20, 0, 0});
    ramp->transform.setLocalScale({4, 4, 4});
    ramp->addComponent<MeshCollider>()->mesh = "no-such-mesh:x=1";

    RaycastHit hit;
    ASSERT_TRUE(w.physics->raycast({3, 5, 4}, {0, -1, 0}, 10, hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_EQ(hit.objectName, "Terrain");
    // An unknown mesh costs its own object the collider and a log line, while the terrain beside
    // it still works, as the ray above shows.
    EXPECT_TRUE(w.engine.log().seen("Physics: Ramp: mesh \"no-such-mesh:x=1\" not found; the collider is left out"));

    // A ball rolls across the seams between the triangles without hopping: on a coarse mesh,
    // and on a fine one whose table of inner edges is made in ranges of its triangles.
    for (const char* mesh : {"plane", "plane:divisions=60"}) {
        PhysicsWorld g(false);
        g.physics->setMeshSource(g.engine.service<MeshLibrary>().triangleSource());
        Object* floor = g.engine.createObject("Floor");
        floor->transform.setLocalScale({50, 1, 50});
        floor->addComponent<MeshCollider>()->mesh = mesh;
        Object* ball = g.engine.createObject("Ball");
        ball->transform.setPosition({-10, 0.5f, -10});
        ball->addComponent<SphereCollider>()->radius = 0.5f;
        auto* rb = ball->addComponent<Rigidbody>();
        // Equal speeds along x and z send the ball diagonally across the floor's cells.
        rb->setVelocity({6, 0, 6});
        float highest = 0;
        for (int i = 0; i < 180; ++i) {
            g.engine.frame(1.0f / 60.0f);
            highest = std::max(highest, ball->transform.position().y);
        }
        // The centre of a ball of radius 0.5 belongs at 0.5, so a hop of 2 cm at a seam fails. The
        // highest point of the whole run is kept because a hop is over within a few frames.
        EXPECT_LT(highest, 0.52f) << mesh;
        // A ball stuck at its start would not hop either; this makes sure it travelled over 10 m.
        EXPECT_GT(ball->transform.position().x, 0.0f) << mesh;
    }
}

namespace {

// A small hilly grid of 4 x 4 cells, 5 m each, cut along the diagonal that firstDiagonal asks of
// each cell (column, row).
template <class F>
void cutGrid(F firstDiagonal, std::vector<Vec3>& vertices, std::vector<unsigned>& indices) {
    vertices.clear();
    indices.clear();
    // Points are stored row by row, five to a row, so column i of row j has index j * 5 + i. Both
    // axes run from -10 to 10.
    for (int j = 0; j <= 4; ++j)
        for (int i = 0; i <= 4; ++i)
            vertices.push_back({-10.0f + 5.0f * float(i), 3.0f * std::sin(float(i * i + 2 * j)), -10.0f + 5.0f * float(j)});
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            // The cell's corners: b is the next column, d the next row, e both. Cell (1, 2) has a
            // = 11, b = 12, d = 16 and e = 17.
            const unsigned a = unsigned(j * 5 + i), b = a + 1, d = a + 5, e = a + 6;
            // True cuts from a to e, false from b to d. Both orders wind the triangles so that
            // their normals point up.
            if (firstDiagonal(i, j)) indices.insert(indices.end(), {a, d, e, a, e, b});
            else indices.insert(indices.end(), {a, d, b, b, d, e});
        }
}

} // namespace

TEST(Physics, TerrainColliderIsTheDrawnGroundAsAHeightGrid) {
    // The same ground as a height grid and as the drawn triangles, in two worlds: a ray down
    // anywhere, over a grid point or inside a cell, meets both at one height. The library's
    // terrain and small grids cut each of the ways a height grid can be.
    struct Case { std::string mesh; Vec3 position; float turn; float from, to, step; };
    // The turns and offsets make sure the height grid is placed like the drawn mesh, not just
    // shaped like it. The ranges are offsets from the object's position and stay inside the ground
    // even when it is turned.
    const Case cases[] = {
        {"terrain:size=240,res=24,height=18,seed=3", {15, 2, -7}, 30, -70, 70, 4.3f},
        {"first", {3, 1, 2}, 0, -6, 8, 0.7f},
        {"other", {-3, 0, 1}, 90, -8, 6, 0.7f},
    };
    for (const Case& c : cases) {
        PhysicsWorld grid(false), drawn(false);
        for (PhysicsWorld* w : {&grid, &drawn}) {
            auto library = w->engine.service<MeshLibrary>().triangleSource();
            // The library's source is captured by copy because the world holds on to this function
            // after the loop's local is gone.
            w->physics->setMeshSource([library](const std::string& name, std::vector<Vec3>& v, std::vector<unsigned>& i) {
                if (name == "first") cutGrid([](int, int) { return true; }, v, i);
                else if (name == "other") cutGrid([](int, int) { return false; }, v, i);
                else return library(name, v, i);
                return true;
            });
            Object* o = w->engine.createObject("Hills");
            o->transform.setPosition(c.position);
            o->transform.setRotation(glm::angleAxis(glm::radians(c.turn), Vec3(0, 1, 0)));
            if (w == &grid) o->addComponent<TerrainCollider>()->mesh = c.mesh;
            else o->addComponent<MeshCollider>()->mesh = c.mesh;
            w->engine.frame(1.0f / 60.0f);
        }
        int compared = 0;
        // The z step is 0.9 of the x step, so the samples drift across the cells differently on
        // the two axes.
        for (float x = c.from; x <= c.to; x += c.step)
            for (float z = c.from; z <= c.to; z += c.step * 0.9f) {
                const Vec3 top = c.position + Vec3(x, 100, z);
                RaycastHit onGrid, onDrawn;
                ASSERT_TRUE(grid.physics->raycast(top, {0, -1, 0}, 300, onGrid)) << c.mesh << " " << x << ", " << z;
                ASSERT_TRUE(drawn.physics->raycast(top, {0, -1, 0}, 300, onDrawn)) << c.mesh << " " << x << ", " << z;
                EXPECT_NEAR(onGrid.point.y, onDrawn.point.y, 2e-3f) << c.mesh << " " << x << ", " << z;
                EXPECT_EQ(onGrid.objectName, "Hills");
                ++compared;
            }
        // Guards against a range or step that would leave the loops with next to nothing to
        // compare. The small grids give over 400 points.
        EXPECT_GT(compared, 300) << c.mesh;
    }
}

TEST(Physics, TerrainColliderHoldsABallOnItsSlopesAndRefusesWhatIsNoGrid) {
    PhysicsWorld w(false);
    w.physics->setMeshSource(w.engine.service<MeshLibrary>().triangleSource());
    w.engine.createObject("Hills")->addComponent<TerrainCollider>()->mesh = "terrain:size=240,res=24,height=18,seed=3";
    w.engine.createObject("Crate")->addComponent<TerrainCollider>()->mesh = "cube";
    w.engine.createObject("Lost")->addComponent<TerrainCollider>()->mesh = "no-such-mesh:x=1";
    w.engine.frame(1.0f / 60.0f);
    // A cube has top and bottom corners at the same x and z, which a grid with one height per
    // point cannot hold.
    EXPECT_TRUE(w.engine.log().seen(
        "Physics: Crate: mesh \"cube\" is not a height grid: two heights at one grid point; the collider is left out"));
    EXPECT_TRUE(w.engine.log().seen("Physics: Lost: mesh \"no-such-mesh:x=1\" not found; the collider is left out"));

    // A ball dropped on a slope rolls down it and stays on the ground.
    RaycastHit below;
    ASSERT_TRUE(w.physics->raycast({40, 100, 30}, {0, -1, 0}, 300, below));
    ASSERT_GT(below.normal.y, 0.0f);
    // A normal with y = 0.999 leans about 2.6 degrees; on flatter ground the ball might not roll
    // and the checks below would mean nothing.
    ASSERT_LT(below.normal.y, 0.999f) << "no slope there";
    Object* ball = w.engine.createObject("Ball");
    // 0.6 above the ground leaves a gap of about 0.1 under the ball, so it starts clear of the
    // slope and does not bounce far.
    ball->transform.setPosition(below.point + Vec3(0, 0.6f, 0));
    ball->addComponent<SphereCollider>()->radius = 0.5f;
    ball->addComponent<Rigidbody>();
    w.run(2);
    const Vec3 at = ball->transform.position();
    RaycastHit ground;
    ASSERT_TRUE(w.physics->raycast(at + Vec3(0, 50, 0), {0, -1, 0}, 300, ground, QueryTriggers::Ignore));
    EXPECT_GT(glm::length(Vec2(at.x, at.z) - Vec2(40, 30)), 1.0f) << "it did not roll";
    // The limit is the height the ball's centre started from.
    EXPECT_LT(at.y, below.point.y + 0.6f) << "it did not go down";
}

TEST(HeightGrid, TellsHowTheCellsAreCut) {
    struct Case { const char* name; bool evenFirst, oddFirst; bool ok; physics::HeightGrid::Split split; };
    // The two flags give the cut of cells whose column and row add up to an even or an odd number.
    // Of the two alternating patterns one is a Diamond and the other is refused.
    const Case cases[] = {
        {"first everywhere", true, true, true, physics::HeightGrid::Split::First},
        {"other everywhere", false, false, true, physics::HeightGrid::Split::Other},
        {"alternating, even cells along the other", false, true, true, physics::HeightGrid::Split::Diamond},
        {"alternating the other way round", true, false, false, {}},
    };
    for (const Case& c : cases) {
        std::vector<Vec3> vertices;
        std::vector<unsigned> indices;
        cutGrid([&](int i, int j) { return (i + j) % 2 == 0 ? c.evenFirst : c.oddFirst; }, vertices, indices);
        physics::HeightGrid g;
        std::string error;
        EXPECT_EQ(physics::readHeightGrid(vertices, indices, g, error), c.ok) << c.name << ": " << error;
        // A refused grid has no contents to compare.
        if (!c.ok) continue;
        EXPECT_EQ(g.split, c.split) << c.name;
        EXPECT_EQ(g.columns, 5);
        EXPECT_EQ(g.rows, 5);
        EXPECT_FLOAT_EQ(g.dx, 5.0f);
        // Row 2, column 3: the heights are stored row by row, and cutGrid puts 3 * sin(3 * 3 + 2 *
        // 2) there.
        EXPECT_FLOAT_EQ(g.heights[2 * 5 + 3], 3.0f * std::sin(13.0f));
    }
    // Uneven columns: the last one moved out leaves the others between the grid's points.
    std::vector<Vec3> skewed;
    std::vector<unsigned> indices;
    cutGrid([](int, int) { return true; }, skewed, indices);
    // Five columns spread evenly from -10 to 20 would be 7.5 apart, but the inner ones still stand
    // at -5, 0 and 5.
    for (Vec3& v : skewed)
        if (v.x > 9) v.x = 20;
    physics::HeightGrid g;
    std::string error;
    EXPECT_FALSE(physics::readHeightGrid(skewed, indices, g, error));
    EXPECT_EQ(error, "a vertex lies between the grid's points");
}
