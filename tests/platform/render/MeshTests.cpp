/*
 * Builds meshes from names, descriptions and content files, and checks their geometry, their error
 * messages and how long they live. Most tests ask a MeshLibrary for a name such as
 * "tree:kind=pine,seed=2"; the road and terrain tests also call the generators directly with a
 * filled-in description. One shared checker holds generated meshes to the same rules on
 * attributes, indices, normals, winding and bounds. Tests that read files make a scratch folder
 * first and hand it to the library as its content folder. The last test depends on its order:
 * load, release, read the triangles, restore.
 */
#include "platform/core/Engine.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/RoadMesh.h"
#include "platform/render/TerrainMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace tk;

namespace {

// Checks that hold for every mesh: attributes line up, indices are in range, normals are unit
// length and every triangle's winding agrees with its vertex normals (clockwise from the front).
void expectWellFormed(const std::string& name, const MeshData& m) {
    SCOPED_TRACE(name);
    // A failed ASSERT leaves only this function, so a caller that loops over names still goes on
    // to the next mesh.
    ASSERT_FALSE(m.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    ASSERT_EQ(m.normals.size(), m.vertexCount());
    ASSERT_EQ(m.uvs.size(), m.vertexCount());
    ASSERT_EQ(m.colors.size(), m.vertexCount());
    // This must come before the loops below, which use the indices to reach into positions and
    // normals unchecked.
    for (uint32_t i : m.indices) ASSERT_LT(i, m.vertexCount());
    for (const Vec3& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
    int wrong = 0;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        const Vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        // The cross product's length is twice the triangle's area. A triangle collapsed to a line
        // or a point has no direction to compare, so it is passed over.
        if (glm::length(face) < 1e-7f) continue;
        // Only the sign matters, so neither side is normalised. Summing the three normals lets a
        // smooth surface pass even though no single vertex normal equals the face's own. Failures
        // are counted, so that a badly wound mesh gives one message with a total.
        if (glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) <= 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << "triangles wound against their normals";
    for (const Vec3& p : m.positions) {
        ASSERT_GE(p.x, m.boundsMin.x); ASSERT_LE(p.x, m.boundsMax.x);
        ASSERT_GE(p.y, m.boundsMin.y); ASSERT_LE(p.y, m.boundsMax.y);
    }
}

} // namespace

TEST(MeshLibrary, EveryBuiltInAndGeneratedMeshIsWellFormed) {
    // None of the names below has a file= or road= parameter, so the library can do without a
    // content folder.
    MeshLibrary meshes{std::filesystem::path()};
    // A name is a generator, then a colon and key=value pairs parted by commas. Lists inside a
    // value therefore use spaces and semicolons: "0 0 0;0 0 60" is two points.
    const char* names[] = {
        "cube", "sphere", "cylinder", "capsule", "cone", "plane", "quad", "wedge",
        "road:points=0 0 0;0 0 60;30 2 120;80 0 150,width=9,bank=0",
        "road:points=0 0;100 0;100 100;0 100,closed=1,kerbs=0",
        "terrain:size=200,res=24,height=12,seed=4,flat=30",
        "tree:kind=pine,seed=2", "tree:kind=round,seed=5,height=5",
        "building:w=12,d=9,h=22,seed=3", "building:w=6,d=6,h=4,color=#a0b0c0",
        "truckcab:color=#2050d0", "tank", "wheel:radius=0.55", "arrow3d",
        "building:w=10,d=8,h=6,top=gable,roof=#804030", "building:w=10,d=8,h=6,top=hip,shop=1,awning=#c03020",
        "truckcab:style=sleeper,chassis=skirts", "truckcab:style=low,chassis=boxes", "truckcab:style=bonnet",
        "truckcab:style=bonnetsleeper,chassis=rails", "tank:shape=oval", "tank:shape=segmented", "tank:shape=box,stripe=#ffffff",
        "streetlight", "trafficlight", "roadsign:kind=speed", "roadsign:kind=noentry", "roadsign:kind=warning",
        "roadsign:kind=direction", "bench", "bin", "fence:length=7,kind=metal", "fence:length=3", "hedge:length=9",
        "rock:size=2,seed=3", "field:w=30,d=20", "crossing:width=11", "car:kind=van", "car:color=#ff0000",
        "canopy", "pump", "hose", "pylon", "storagetank", "gantry",
        "terrain:size=200,res=24,gentle=2,flats=0 0 40 40;50 50 10 20",
    };
    for (const char* n : names) {
        std::string error;
        const MeshData* m = meshes.load(n, error);
        // This has to stop the test, because the next line dereferences the pointer.
        ASSERT_NE(m, nullptr) << n << ": " << error;
        expectWellFormed(n, *m);
    }
}

TEST(MeshLibrary, ClosedPrimitivesFaceOutwardsAndHaveTheirDocumentedSize) {
    MeshLibrary meshes{std::filesystem::path()};
    // `inside` is a point inside the solid that every face looks away from.
    struct Case { const char* name; Vec3 lo, hi, inside; };
    // The point must lie strictly inside, since a face whose plane passes through it gives a dot
    // product of 0 and counts as inward. The cone's box starts at y = 0, so the origin would be on
    // its boundary; hence 0.25. The wedge's point is off the origin too, a sixth down and a sixth
    // towards +z.
    const Case cases[] = {
        {"cube", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0, 0, 0}},
        {"sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0, 0, 0}},
        {"cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, {0, 0, 0}},
        {"capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, {0, 0, 0}},
        {"cone", {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, {0, 0.25f, 0}},
        {"wedge", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0, -1.0f / 6, 1.0f / 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MeshData& m = meshes.get(c.name);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(m.boundsMin[k], c.lo[k], 1e-3f);
            EXPECT_NEAR(m.boundsMax[k], c.hi[k], 1e-3f);
        }
        const Vec3 centre = c.inside;
        int inward = 0;
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], d = m.positions[m.indices[t + 2]];
            const Vec3 face = glm::cross(b - a, d - a);
            if (glm::length(face) < 1e-7f) continue;
            // Takes the line from the inside point to the middle of the triangle and asks that the
            // face normal agree with it. That holds for each face of a convex solid; a hollow or
            // concave shape could not be added to this table.
            if (glm::dot(face, (a + b + d) / 3.0f - centre) <= 0) ++inward;
        }
        EXPECT_EQ(inward, 0);
    }
    // The quad faces a camera that looks along +z.
    const MeshData& q = meshes.get("quad");
    // An open quad has no inside, so it cannot go through the loop above and is checked by its
    // normals instead.
    for (const Vec3& n : q.normals) EXPECT_NEAR(n.z, -1, 1e-5f);
}

TEST(MeshLibrary, BadNamesAreReportedNotFatal) {
    MeshLibrary meshes{std::filesystem::path()};
    struct Case { const char* name; const char* mentions; };
    // The second text need only occur somewhere in the message, so wording around it may change.
    // The cases cover unknown generators and parameters, malformed values, values out of range and
    // files that cannot be opened. For flats, "0 0 40" is one number short of the four an area
    // takes, and "0 0 -4 4" has a negative size.
    const Case cases[] = {
        {"nosuchmesh", "unknown mesh \"nosuchmesh\""},
        {"cube:colr=#ffffff", "unknown parameter colr"},
        {"cube:color=red", "expected a colour"},
        {"road:points=0 0 0", "at least two points"},
        {"road:points=0 0 0;x y", "points:"},
        {"road:file=levels/no_such_road.json", "no_such_road.json: cannot open"},
        {"tree:kind=palm", "expected pine or round"},
        {"building:w=-3", "w: must be above 0"},
        {"terrain:res=abc", "res: expected an integer"},
        {"sphere:segments", "expected key=value"},
        {"truckcab:style=van", "expected cabover, sleeper, low, bonnet or bonnetsleeper"},
        {"truckcab:chassis=none", "expected rails, skirts or boxes"},
        {"tank:shape=square", "expected round, oval, segmented or box"},
        {"building:top=dome", "expected flat, gable or hip"},
        {"roadsign:kind=stop", "expected speed, noentry, warning or direction"},
        {"fence:kind=stone", "expected wood or metal"},
        {"car:kind=bus", "expected sedan or van"},
        {"hedge:length=0", "length: must be above 0"},
        {"terrain:flats=0 0 40", "flats: expected"},
        {"terrain:flats=0 0 -4 4", "flats: expected"},
        {"batch", "a batch needs file="},
        {"batch:file=no_such_batch.json", "no_such_batch.json: cannot open the batch file"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(meshes.load(c.name, error), nullptr) << c.name;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.name << " -> " << error;
        // get() returns a reference and so cannot signal failure with null as load() does: a bad
        // name yields a mesh with no triangles.
        EXPECT_TRUE(meshes.get(c.name).empty());
    }
}

TEST(MeshLibrary, AddedMeshesReplaceByNameAndOldReferencesStayValid) {
    MeshLibrary meshes{std::filesystem::path()};
    MeshData a;
    // The winding follows the corner order: the edges from the first corner to the second and
    // third are (1, 0, 0) and (1, -1, 0), and their cross product is (0, 0, -1), so the front
    // looks towards -z.
    a.addFlatQuad({0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}, Color(1));
    const MeshData& first = meshes.add("test:custom", a);
    MeshData b = a;
    // Adding the quad to its own copy, unmoved, gives 4 triangles against 2, which tells the two
    // meshes apart below.
    b.append(a, Mat4(1));
    const MeshData& second = meshes.add("test:custom", b);
    EXPECT_NE(first.id, second.id);
    // Read after the replacement on purpose: the library must keep the old mesh alive and
    // unchanged, not overwrite it in place, because others may still hold the reference.
    EXPECT_EQ(first.triangleCount(), 2u);
    EXPECT_EQ(&meshes.get("test:custom"), &second);
    EXPECT_EQ(second.triangleCount(), 4u);
}

TEST(RoadMesh, FollowsItsPointsWithWidthBankingAndKerbs) {
    RoadDesc d;
    d.points = {{0, 0, 0}, {0, 0, 50}, {0, 0, 100}};
    d.width = 10;
    // Kerbs and markings are off so that they add no vertices of their own to the ones measured
    // below.
    d.kerbs = false;
    d.markings = false;
    MeshData flat = roadMesh(d);
    // Asphalt and shoulders only: the top surface spans the width plus the shoulders.
    float topLeft = 1e9f, topRight = -1e9f;
    for (const Vec3& p : flat.positions)
        if (std::abs(p.y) < 1e-4f) { topLeft = std::min(topLeft, p.x); topRight = std::max(topRight, p.x); }
    // Only vertices within 0.0001 of y = 0 were counted, and the outermost lie half of the width
    // of 10 to either side of the centre line.
    EXPECT_NEAR(topLeft, -5, 1e-3f);
    EXPECT_NEAR(topRight, 5, 1e-3f);
    EXPECT_NEAR(flat.boundsMin.z, 0, 1e-3f);
    EXPECT_NEAR(flat.boundsMax.z, 100, 1e-3f);

    // One angle in degrees for each of the three points.
    d.bank = {10, 10, 10};
    const MeshData banked = roadMesh(d);
    float yLeft = 0, yRight = 0;
    for (size_t i = 0; i < banked.positions.size(); ++i) {
        const Vec3& p = banked.positions[i];
        // Looks near the middle point only, and at upward-facing vertices only. A 10 degree bank
        // tilts the surface normal to y = cos 10° = 0.985, which passes 0.9, while steep side
        // faces drop out.
        if (std::abs(p.z - 50) < 10 && banked.normals[i].y > 0.9f) {
            // Banking draws the edge in from 5 to 5 * cos 10° = 4.92, so a limit of 4.9 still
            // catches it; a steeper bank would need a lower one.
            if (p.x < -4.9f) yLeft = std::max(yLeft, p.y);
            if (p.x > 4.9f) yRight = std::min(yRight, p.y);
        }
    }
    // A positive bank lifts the -x edge and lowers the +x edge by 5 * sin 10° = 0.87. Both values
    // start at 0, so finding no edge vertex fails here too.
    EXPECT_NEAR(yLeft, 5 * std::sin(glm::radians(10.0f)), 0.05f);
    EXPECT_NEAR(yRight, -5 * std::sin(glm::radians(10.0f)), 0.05f);

    // The description is reused, and a banked edge at 0.87 would pass for a raised kerb under the
    // 0.1 limit below.
    d.bank.clear();
    d.kerbs = true;
    d.pavement = 3;
    d.junctions = {{0, 50, 10}};
    const MeshData kerbed = roadMesh(d);
    // A raised kerb and pavement out to 5 + 0.25 + 3 m, except across the junction at z = 50,
    // where a crossing road must meet level asphalt.
    float outermost = 0;
    bool raisedInJunction = false;
    for (const Vec3& p : kerbed.positions) {
        // Level asphalt is at y = 0, so what remains above 0.1 is kerb or pavement.
        if (p.y < 0.1f) continue;
        outermost = std::max(outermost, std::abs(p.x));
        // Looks 9 m either way, a little less than the junction's 10, so a kerb that ends right at
        // its edge is not counted.
        raisedInJunction |= std::abs(p.z - 50) < 9;
    }
    EXPECT_NEAR(outermost, 8.25f, 0.05f) << "kerb and pavement reach out to the pavement's edge";
    EXPECT_FALSE(raisedInJunction) << "no kerb across the junction";
}

TEST(RoadMesh, ReadsRoadFilesAndNamesTheBadField) {
    const auto dir = std::filesystem::temp_directory_path() / ("tanker_road_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "levels");
    std::ofstream(dir / "levels/good.json") << R"({"points": [[0,0,0],[0,0,40],[20,0,80]], "width": 7, "kerbs": false})";
    // The second point has text where a number belongs. The message counts from 0, so it is
    // points[1].
    std::ofstream(dir / "levels/bad.json") << R"({"points": [[0,0,0],[0,"high",40]]})";
    RoadDesc d;
    std::string error;
    ASSERT_TRUE(readRoadFile(dir / "levels/good.json", d, error)) << error;
    EXPECT_EQ(d.points.size(), 3u);
    EXPECT_FLOAT_EQ(d.width, 7);
    EXPECT_FALSE(d.kerbs);
    EXPECT_FALSE(readRoadFile(dir / "levels/bad.json", d, error));
    EXPECT_NE(error.find("bad.json: points[1]"), std::string::npos) << error;

    MeshLibrary meshes(dir);  // "file=" and "road=" are read from its content folder
    std::string e2;
    EXPECT_NE(meshes.load("road:file=levels/good.json", e2), nullptr) << e2;
    // The terrain takes the same road file, so that the ground can be shaped to the road laid over
    // it.
    EXPECT_NE(meshes.load("terrain:size=100,res=8,road=levels/good.json", e2), nullptr) << e2;
    std::filesystem::remove_all(dir);
}

TEST(BatchMesh, MergesItsPartsWhereTheyStandAndNamesABadPart) {
    const auto dir = std::filesystem::temp_directory_path() / ("tanker_batch_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Two lamps: one at the origin, one 20 m along x turned to face +x (its arm reaches along +x).
    std::ofstream(dir / "good.json") << R"({"parts": [{"mesh": "streetlight:arm=2", "at": [0, 0, 0]},
                                                     {"mesh": "streetlight:arm=2", "at": [20, 0, 0], "yaw": 90}]})";
    std::ofstream(dir / "bad.json") << R"({"parts": [{"mesh": "bench", "at": [0, 0, 0]}, {"mesh": "bench:kind=x", "at": [1, 0, 0]},
                                                    {"mesh": "bench"}]})";
    std::ofstream(dir / "broken.json") << R"({"parts": [{"mesh": "tree:kind=palm", "at": [0, 0, 0]}]})";
    // The doubled comma is the error: the second one is the 38th character of the second line,
    // hence 2:38 in the expected message.
    std::ofstream(dir / "syntax.json") << "{\"parts\": [\n  {\"mesh\": \"bench\", \"at\": [0, 0, 0]},,\n]}";
    MeshLibrary meshes(dir);
    // Measures a single lamp in a separate library, so the expected size does not come from the
    // batch under test.
    MeshLibrary plain{std::filesystem::path()};
    const MeshData& one = plain.get("streetlight:arm=2");
    std::string error;
    const MeshData* both = meshes.load("batch:file=good.json", error);
    ASSERT_NE(both, nullptr) << error;
    EXPECT_EQ(both->triangleCount(), 2 * one.triangleCount());
    // A yaw of 90 turns +z to +x, so the lamp's reach along z becomes its reach along x, counted
    // from where it stands at 20.
    EXPECT_NEAR(both->boundsMax.x, 20 + one.boundsMax.z, 1e-3f) << "the turned lamp's arm reaches along +x";
    // The unturned lamp sets this bound; the turned one must not stick out further along z.
    EXPECT_NEAR(both->boundsMax.z, one.boundsMax.z, 1e-3f);
    // The message goes from the outside in: the part's index from 0, its mesh name in quotes, then
    // the error that mesh gives when loaded by itself.
    const struct { const char* file; const char* mentions; } bad[] = {
        {"bad.json", "parts[1]: mesh \"bench:kind=x\": unknown parameter kind"},
        {"broken.json", "parts[0]: mesh \"tree:kind=palm\": kind: expected pine or round"},
        {"syntax.json", "syntax.json:2:38: not valid JSON"},
    };
    for (const auto& b : bad) {
        EXPECT_EQ(meshes.load(std::string("batch:file=") + b.file, error), nullptr);
        EXPECT_NE(error.find(b.mentions), std::string::npos) << error;
    }
    std::filesystem::remove_all(dir);
}

TEST(TerrainMesh, StaysFlatInTheCentreAndSinksUnderTheRoad) {
    TerrainDesc d;
    d.size = 300;
    d.height = 20;
    d.seed = 9;
    d.flatRadius = 40;
    // The furthest sample, (-30, 10), is 31.6 from the centre, inside the flat radius of 40.
    for (float x : {-30.0f, 0.0f, 25.0f}) EXPECT_FLOAT_EQ(terrainHeight(d, x, 10), 0);
    bool hilly = false;
    // At z = 130 the samples are well outside the flat centre and still within the half size of
    // 150. One height above 1 is enough, as hills may cross zero at any single point.
    for (float x = -140; x < 140; x += 7) hilly |= std::abs(terrainHeight(d, x, 130)) > 1;
    EXPECT_TRUE(hilly);

    d.road = {{100, 3, -100}, {100, 3, 100}};
    d.roadHalfWidth = 6;
    // The ground lies 0.25 below the road's height of 3, so that it does not show through the
    // surface.
    EXPECT_NEAR(terrainHeight(d, 100, 0), 2.75f, 1e-4f);
    // 4 m off the centre line is still within the half width of 6, so the ground has not begun to
    // leave the road's level.
    EXPECT_NEAR(terrainHeight(d, 104, 50), 2.75f, 1e-4f);

    const MeshData m = terrainMesh(d);
    expectWellFormed("terrain", m);
    EXPECT_NEAR(m.boundsMin.x, -150, 1e-3f);

    // A world's several roads: the ground rises under a raised one (an embankment); a flat area
    // stays level even where a road or a mound would lift it; mounds rise only, never dig.
    TerrainDesc w;
    w.size = 300;
    // Larger than the whole terrain, whose corners are 212 from the centre, so the ordinary hills
    // are out of play and any height comes from the mounds and the road.
    w.flatRadius = 1000;
    w.gentle = 2;
    w.seed = 3;
    w.roads.push_back({{{-50, 5, -100}, {-50, 5, 100}}, 6});
    w.flats.push_back({-50, 60, 30, 20});
    EXPECT_NEAR(terrainHeight(w, -50, 0), 4.75f, 1e-4f) << "under the raised road";
    // This point is also on the road's line, where the ground would otherwise stand at 4.75: the
    // flat area wins over the road.
    EXPECT_NEAR(terrainHeight(w, -50, 60), 0, 1e-4f) << "inside the flat area, road or not";
    float lowest = 1e9f, highest = -1e9f;
    // Keeps 90 m or more from the road at x = -50, so that its embankment does not enter the
    // measured heights.
    for (float x = 40; x < 140; x += 3)
        for (float z = -140; z < 140; z += 3) {
            lowest = std::min(lowest, terrainHeight(w, x, z));
            highest = std::max(highest, terrainHeight(w, x, z));
        }
    EXPECT_GE(lowest, 0);
    EXPECT_GT(highest, 0.5f) << "some mounds";
    // The gentle value of 2 is the greatest height a mound may have, with a little room for
    // rounding.
    EXPECT_LE(highest, 2.0f + 1e-4f);
    // This is the first terrain again, of size 300 and centred on the origin, not the one with
    // several roads.
    EXPECT_NEAR(m.boundsMax.z, 150, 1e-3f);
}

TEST(MeshLibrary, EachEngineHasItsOwnReadingItsOwnContent) {
    // The folder need not exist: the mesh is added from memory and nothing is read from disk.
    Engine a(std::filesystem::path("/content/a")), b;
    MeshData quad;
    quad.addFlatQuad({0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}, Color(1));
    a.service<MeshLibrary>().add("game:sign", quad);
    EXPECT_TRUE(a.service<MeshLibrary>().has("game:sign"));
    EXPECT_FALSE(b.service<MeshLibrary>().has("game:sign"));  // nothing leaks from one game or test to the next
    EXPECT_EQ(a.service<MeshLibrary>().contentDir(), std::filesystem::path("/content/a"));
    // Repeated calls must give the same library, or a mesh added through one call would be missing
    // at the next.
    EXPECT_EQ(&a.service<MeshLibrary>(), &a.service<MeshLibrary>());
}

TEST(MeshLibrary, ReleasedMeshesAreBuiltAgainTheSameFromTheirNames) {
    const auto dir = std::filesystem::temp_directory_path() / ("tanker_release_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "road.json") << R"({"points": [[0,0,0],[0,0,40],[20,0,80]], "width": 7})";
    std::ofstream(dir / "lamps.json") << R"({"parts": [{"mesh": "streetlight", "at": [0, 0, 0]},
                                                      {"mesh": "streetlight", "at": [20, 0, 0], "yaw": 90}]})";
    MeshLibrary meshes(dir);
    // A primitive, a seeded prop, a generated ground, and two read from content files.
    for (const char* name : {"cube", "tree:kind=pine,seed=7", "terrain:size=100,res=12,height=6,seed=2",
                             "road:file=road.json", "batch:file=lamps.json"}) {
        SCOPED_TRACE(name);
        const MeshData& m = meshes.get(name);
        // A full copy, because m refers to the library's own mesh, which release() empties.
        const MeshData before = m;
        ASSERT_FALSE(before.empty());
        ASSERT_TRUE(meshes.release(name));
        EXPECT_TRUE(m.released);
        EXPECT_TRUE(m.positions.empty() && m.indices.empty() && m.colors.empty());
        EXPECT_EQ(m.positions.capacity(), 0u) << "the room itself is given back";
        EXPECT_EQ(m.id, before.id);
        // The bounds outlive the vertices they were computed from, so the extent of a released
        // mesh can still be read.
        EXPECT_EQ(m.boundsMin, before.boundsMin);
        EXPECT_EQ(m.boundsMax, before.boundsMax);
        // Asking for a released mesh returns the same emptied object. It does not rebuild it, as
        // the released flag checked below shows; only restore() does that.
        EXPECT_EQ(&meshes.get(name), &m) << "references handed out stay valid";

        // A collider built meanwhile gets the same triangles; the mesh stays released.
        std::vector<Vec3> vertices;
        std::vector<unsigned> indices;
        ASSERT_TRUE(meshes.triangles(name, vertices, indices));
        EXPECT_EQ(vertices, before.positions);
        // The form with four iterators also fails when the lengths differ, and does not need both
        // vectors to have the same type.
        EXPECT_TRUE(std::equal(indices.begin(), indices.end(), before.indices.begin(), before.indices.end()));
        EXPECT_TRUE(m.released);

        std::string error;
        ASSERT_TRUE(meshes.restore(name, error)) << error;
        EXPECT_FALSE(m.released);
        EXPECT_EQ(m.id, before.id);
        // Compared exactly, with no tolerance: the name, with its seed or its file, must fully
        // determine the mesh, and the generators must give the same floats on each run.
        EXPECT_EQ(m.positions, before.positions);
        EXPECT_EQ(m.normals, before.normals);
        EXPECT_EQ(m.uvs, before.uvs);
        EXPECT_EQ(m.colors, before.colors);
        EXPECT_EQ(m.indices, before.indices);
    }

    // A mesh made by game code has nothing to be built again from: it is kept.
    MeshData quad;
    quad.addFlatQuad({0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}, Color(1));
    const MeshData& added = meshes.add("game:quad", quad);
    EXPECT_FALSE(meshes.release("game:quad"));
    EXPECT_FALSE(added.released);
    EXPECT_EQ(added.triangleCount(), 2u);
    // A name the library does not hold is refused with false, and nothing is loaded for it.
    EXPECT_FALSE(meshes.release("never:loaded"));

    // Content gone since the mesh was first built: a clear failure, not a crash or a blank mesh.
    ASSERT_TRUE(meshes.release("road:file=road.json"));
    std::filesystem::remove(dir / "road.json");
    std::string error;
    // Restoring reads the file anew, so a mesh from a content file can be released for good only
    // as long as its file stays in place.
    EXPECT_FALSE(meshes.restore("road:file=road.json", error));
    EXPECT_NE(error.find("road.json"), std::string::npos) << error;
    std::vector<Vec3> vertices;
    std::vector<unsigned> indices;
    // Reading triangles from a released mesh takes the same path back to the file, so callers must
    // check the result before using the vectors.
    EXPECT_FALSE(meshes.triangles("road:file=road.json", vertices, indices));
    std::filesystem::remove_all(dir);
}
