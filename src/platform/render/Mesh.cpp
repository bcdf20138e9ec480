/*
 * Builds triangle meshes in memory and keeps them by name. The MeshData methods append vertices
 * and indices, and keep the winding in line with the normals. MeshLibrary::load() looks a name up,
 * and on a miss parses it, runs the generator for its kind, checks the parameters, then sets
 * bounds and id before storing the result. add() puts ready-made meshes into the same store.
 * Everything shared sits in one Library object, which also remembers names that failed.
 */
#include "platform/render/Mesh.h"

#include "platform/render/MeshParams.h"
#include "platform/render/Primitives.h"
#include "platform/render/PropMeshes.h"
#include "platform/render/RoadMesh.h"
#include "platform/render/TerrainMesh.h"

#include <algorithm>
#include <functional>
#include <map>

namespace tk {

namespace {
// Ids start at 1, while the library's shared empty mesh keeps the default 0.
uint64_t nextMeshId() {
    static uint64_t next = 0;
    return ++next;
}
} // namespace

// The four arrays grow together, so the returned index is valid in each of them.
uint32_t MeshData::addVertex(const Vec3& p, const Vec3& n, const Vec2& uv, const Color& c) {
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    colors.push_back(c);
    return uint32_t(positions.size() - 1);
}

void MeshData::addTriangle(uint32_t a, uint32_t b, uint32_t c) {
    // The vertex normals say which side is the front; keep the winding consistent with them.
    const Vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    // Only the sign of the dot product matters, so the normals are summed without averaging.
    const Vec3 hint = normals[a] + normals[b] + normals[c];
    // With a = (0,0,0), b = (1,0,0), c = (0,0,1) and normals pointing up, the cross product is
    // (0,-1,0) and the dot product -3, so a, c, b is stored.
    if (glm::dot(face, hint) < 0) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

// The corners must follow the outline, since a-c is the shared diagonal. Each half has its winding
// checked separately.
void MeshData::addQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    addTriangle(a, b, c);
    addTriangle(a, c, d);
}

void MeshData::addFlatQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color& color,
                           Vec2 uvScale) {
    Vec3 n = glm::cross(b - a, c - a);
    // If a, b and c span no area, for instance when a equals b, the other triangle supplies the
    // normal.
    if (glm::length(n) < 1e-12f) n = glm::cross(c - a, d - a);
    n = glm::normalize(n);
    // Each quad gets its own four vertices, so neighbouring quads share no normals and their edges
    // stay hard.
    const uint32_t i0 = addVertex(a, n, Vec2(0, 0) * uvScale, color);
    const uint32_t i1 = addVertex(b, n, Vec2(1, 0) * uvScale, color);
    const uint32_t i2 = addVertex(c, n, Vec2(1, 1) * uvScale, color);
    const uint32_t i3 = addVertex(d, n, Vec2(0, 1) * uvScale, color);
    // The normal came from this same corner order, so the indices go in without the check in
    // addTriangle().
    indices.insert(indices.end(), {i0, i1, i2, i0, i2, i3});
}

// `other` must be a different mesh, because its size bounds the loop while this one grows.
void MeshData::append(const MeshData& other, const Mat4& xf, const Color& tint) {
    // Taken before anything is added: with 24 vertices already here, index 2 of the other mesh
    // becomes 26.
    const uint32_t base = uint32_t(positions.size());
    // The inverse transpose keeps normals perpendicular under uneven scaling: a stretch by 2 along
    // x turns (1, 1, 0) into (0.5, 1, 0) before normalising. `xf` must be invertible.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(xf)));
    // A mirroring transform turns the winding around; swap two corners to keep the front.
    const bool mirrored = glm::determinant(glm::mat3(xf)) < 0;
    for (size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(Vec3(xf * Vec4(other.positions[i], 1)));
        // Attributes the other mesh lacks get defaults (normal up, uv zero, white), so the arrays
        // here keep equal lengths.
        const Vec3 n = normalMatrix * (i < other.normals.size() ? other.normals[i] : Vec3(0, 1, 0));
        normals.push_back(glm::length(n) > 0 ? glm::normalize(n) : Vec3(0, 1, 0));
        uvs.push_back(i < other.uvs.size() ? other.uvs[i] : Vec2(0));
        colors.push_back((i < other.colors.size() ? other.colors[i] : Color(1)) * tint);
    }
    for (size_t t = 0; t + 2 < other.indices.size(); t += 3) {
        const uint32_t a = base + other.indices[t], b = base + other.indices[t + 1], c = base + other.indices[t + 2];
        if (mirrored) indices.insert(indices.end(), {a, c, b});
        else indices.insert(indices.end(), {a, b, c});
    }
}

// Bounds do not follow later edits; call this again after changing positions. The box starts from
// the first vertex, so it does not take in the origin by accident.
void MeshData::computeBounds() {
    if (positions.empty()) {
        boundsMin = boundsMax = Vec3(0);
        return;
    }
    boundsMin = boundsMax = positions[0];
    for (const Vec3& p : positions) {
        boundsMin = glm::min(boundsMin, p);
        boundsMax = glm::max(boundsMax, p);
    }
}

// ---------------------------------------------------------------------------------------------

namespace {

// Meshes are held by pointer, so their addresses stay the same when they move from the map to
// `retired`.
struct Library {
    std::map<std::string, std::unique_ptr<MeshData>> meshes;
    // Reasons by name, so a bad name asked for repeatedly is not parsed and built each time.
    std::map<std::string, std::string> failures;
    // Meshes replaced by add(): kept, so that references already handed out stay valid.
    std::vector<std::unique_ptr<MeshData>> retired;
    std::filesystem::path contentDir = std::filesystem::path(TANKER_SOURCE_DIR) / "content";
    MeshData empty;
};

Library& library() {
    // Built on first use, so it is ready even for a call made during static initialisation.
    static Library lib;
    return lib;
}

using Generator = std::function<bool(MeshParams&, MeshData&, std::string&)>;

// Maps a kind to its builder. A builder reads its parameters through MeshParams, which also
// records which keys were asked for; load() relies on that record.
const std::map<std::string, Generator>& generators() {
    static const std::map<std::string, Generator> table = {
        {"cube", [](MeshParams& p, MeshData& m, std::string&) { m = primitives::cube(p.color("color", Color(1))); return true; }},
        {"sphere", [](MeshParams& p, MeshData& m, std::string&) {
             // "sphere:segments=12" gives 12 segments and the fallback of 16 rings.
             m = primitives::sphere(p.integer("segments", 24), p.integer("rings", 16), p.color("color", Color(1)));
             return true;
         }},
        {"cylinder", [](MeshParams& p, MeshData& m, std::string&) {
             m = primitives::cylinder(p.integer("segments", 24), p.color("color", Color(1)), p.integer("smooth", 1) != 0);
             return true;
         }},
        {"capsule", [](MeshParams& p, MeshData& m, std::string&) {
             m = primitives::capsule(p.integer("segments", 24), p.integer("rings", 8), p.color("color", Color(1)));
             return true;
         }},
        {"cone", [](MeshParams& p, MeshData& m, std::string&) { m = primitives::cone(p.integer("segments", 24), p.color("color", Color(1))); return true; }},
        {"plane", [](MeshParams& p, MeshData& m, std::string&) { m = primitives::plane(p.integer("divisions", 10), p.color("color", Color(1))); return true; }},
        {"quad", [](MeshParams& p, MeshData& m, std::string&) { m = primitives::quad(p.color("color", Color(1))); return true; }},
        {"wedge", [](MeshParams& p, MeshData& m, std::string&) { m = primitives::wedge(p.color("color", Color(1))); return true; }},
        {"road", [](MeshParams& p, MeshData& m, std::string& e) { return buildRoadMesh(p, library().contentDir, m, e); }},
        {"terrain", [](MeshParams& p, MeshData& m, std::string& e) { return buildTerrainMesh(p, m, e); }},
        {"tree", [](MeshParams& p, MeshData& m, std::string& e) { return props::tree(p, m, e); }},
        {"building", [](MeshParams& p, MeshData& m, std::string& e) { return props::building(p, m, e); }},
        {"truckcab", [](MeshParams& p, MeshData& m, std::string& e) { return props::truckCab(p, m, e); }},
        {"tank", [](MeshParams& p, MeshData& m, std::string& e) { return props::tank(p, m, e); }},
        {"wheel", [](MeshParams& p, MeshData& m, std::string& e) { return props::wheel(p, m, e); }},
        {"arrow3d", [](MeshParams& p, MeshData& m, std::string& e) { return props::arrow3d(p, m, e); }},
    };
    return table;
}

} // namespace

// The exact text is the key, so "cube" and "cube:" build two separate meshes. `error` is written
// only on failure.
const MeshData* MeshLibrary::load(const std::string& name, std::string& error) {
    Library& lib = library();
    if (auto it = lib.meshes.find(name); it != lib.meshes.end()) return it->second.get();
    if (auto it = lib.failures.find(name); it != lib.failures.end()) {
        error = it->second;
        return nullptr;
    }
    auto fail = [&](const std::string& why) -> const MeshData* {
        error = why;
        lib.failures[name] = why;
        return nullptr;
    };
    MeshParams params;
    std::string problem;
    if (!params.parse(name, problem)) return fail(problem);
    auto gen = generators().find(params.kind());
    if (gen == generators().end()) return fail("unknown mesh \"" + params.kind() + "\"");
    auto mesh = std::make_unique<MeshData>();
    if (!gen->second(params, *mesh, problem)) return fail("mesh \"" + name + "\": " + problem);
    // Bad values and unknown keys show only once the generator has read its parameters, so both
    // checks follow it. "sphere:segment=12" builds, then fails here because nothing asked for
    // "segment".
    if (!params.error().empty()) return fail("mesh \"" + name + "\": " + params.error());
    if (const std::string unused = params.unusedKeys(); !unused.empty())
        return fail("mesh \"" + name + "\": unknown parameter " + unused);
    mesh->computeBounds();
    mesh->id = nextMeshId();
    return (lib.meshes[name] = std::move(mesh)).get();
}

// The reason for a failure is dropped here, but load() with the same name returns it from the
// record.
const MeshData& MeshLibrary::get(const std::string& name) {
    std::string error;
    const MeshData* m = load(name, error);
    return m ? *m : library().empty;
}

const MeshData& MeshLibrary::add(const std::string& name, MeshData mesh) {
    mesh.computeBounds();
    mesh.id = nextMeshId();
    library().failures.erase(name);
    auto& slot = library().meshes[name];
    // Each replacement keeps the old mesh in memory until the program ends. The new one has a
    // fresh id.
    if (slot) library().retired.push_back(std::move(slot));
    slot = std::make_unique<MeshData>(std::move(mesh));
    return *slot;
}

// True only for meshes already built or added: "cube" gives false until something loads it.
bool MeshLibrary::has(const std::string& name) { return library().meshes.count(name) > 0; }

void MeshLibrary::setContentDir(const std::filesystem::path& dir) {
    library().contentDir = dir;
    // Failures may have come from files not found in the old folder, so those names get another
    // try. Meshes already built stay as they are.
    library().failures.clear();
}

const std::filesystem::path& MeshLibrary::contentDir() { return library().contentDir; }

} // namespace tk
