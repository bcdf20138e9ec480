/*
 * Makes meshes on demand from names that carry a kind and its parameters, and remembers both
 * results and failures by the full name. load is the way in for get and triangles; build does the
 * generating and leaves the caches alone, so restore and triangles can use it to remake arrays
 * that release let go. Meshes handed in through add have no recipe behind their name and are
 * therefore never released.
 */
#include "platform/render/MeshLibrary.h"

#include "platform/core/Engine.h"
#include "platform/render/BatchMesh.h"
#include "platform/render/MeshParams.h"
#include "platform/render/Primitives.h"
#include "platform/render/PropMeshes.h"
#include "platform/render/RoadMesh.h"
#include "platform/render/TerrainMesh.h"

#include <functional>

namespace tk {

namespace {

// Tells meshes apart for GPU caches across every library of the process, so a renderer never
// mistakes one engine's mesh for another's.
uint64_t nextMeshId() {
    // The first id is 1, so 0 is left to mean a mesh that has not been given one.
    static uint64_t next = 0;
    return ++next;
}

using Generator = std::function<bool(MeshParams&, const std::filesystem::path& contentDir, MeshData&, std::string&)>;

// The table is made on the first call and maps a kind to its generator. Only road, terrain and
// batch use the content directory; the others ignore it.
const std::map<std::string, Generator>& generators() {
    using Dir = const std::filesystem::path&;
    static const std::map<std::string, Generator> table = {
        {"cube", [](MeshParams& p, Dir, MeshData& m, std::string&) { m = primitives::cube(p.color("color", Color(1))); return true; }},
        {"sphere", [](MeshParams& p, Dir, MeshData& m, std::string&) {
             m = primitives::sphere(p.integer("segments", 24), p.integer("rings", 16), p.color("color", Color(1)));
             return true;
         }},
        {"cylinder", [](MeshParams& p, Dir, MeshData& m, std::string&) {
             m = primitives::cylinder(p.integer("segments", 24), p.color("color", Color(1)), p.integer("smooth", 1) != 0);
             return true;
         }},
        {"capsule", [](MeshParams& p, Dir, MeshData& m, std::string&) {
             m = primitives::capsule(p.integer("segments", 24), p.integer("rings", 8), p.color("color", Color(1)));
             return true;
         }},
        {"cone", [](MeshParams& p, Dir, MeshData& m, std::string&) { m = primitives::cone(p.integer("segments", 24), p.color("color", Color(1))); return true; }},
        {"plane", [](MeshParams& p, Dir, MeshData& m, std::string&) { m = primitives::plane(p.integer("divisions", 10), p.color("color", Color(1))); return true; }},
        {"quad", [](MeshParams& p, Dir, MeshData& m, std::string&) { m = primitives::quad(p.color("color", Color(1))); return true; }},
        {"wedge", [](MeshParams& p, Dir, MeshData& m, std::string&) { m = primitives::wedge(p.color("color", Color(1))); return true; }},
        {"road", [](MeshParams& p, Dir dir, MeshData& m, std::string& e) { return buildRoadMesh(p, dir, m, e); }},
        {"terrain", [](MeshParams& p, Dir dir, MeshData& m, std::string& e) { return buildTerrainMesh(p, dir, m, e); }},
        {"batch", [](MeshParams& p, Dir dir, MeshData& m, std::string& e) { return buildBatchMesh(p, dir, m, e); }},
    };
    return table;
}

} // namespace

MeshLibrary::MeshLibrary(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}
MeshLibrary::MeshLibrary(const Engine& engine) : MeshLibrary(engine.contentDir()) {}

// Generates into `out` without setting its id, which is the caller's task. On failure `out` may
// already be partly filled, so callers pass a fresh mesh and discard it.
bool MeshLibrary::build(const std::string& name, MeshData& out, std::string& error) const {
    MeshParams params;
    std::string problem;
    if (!params.parse(name, problem)) {
        error = problem;
        return false;
    }
    // The table is asked first, so a prop of the same kind as one of its entries would not be
    // reached.
    auto gen = generators().find(params.kind());
    // The props of the world and the trucks (PropMeshes.h) need nothing but their parameters.
    const props::Builder prop = gen == generators().end() ? props::find(params.kind()) : nullptr;
    if (gen == generators().end() && !prop) {
        error = "unknown mesh \"" + params.kind() + "\"";
        return false;
    }
    // The generator has to run before the checks below, which look at what it made of the
    // parameters. A mesh that was built is still refused if a parameter was bad or went unused, so
    // a misspelt key gives an error instead of a silent default.
    const bool built = prop ? prop(params, out, problem) : gen->second(params, contentDir_, out, problem);
    if (!built) error = "mesh \"" + name + "\": " + problem;
    else if (!params.error().empty()) error = "mesh \"" + name + "\": " + params.error();
    else if (const std::string unused = params.unusedKeys(); !unused.empty())
        error = "mesh \"" + name + "\": unknown parameter " + unused;
    else {
        out.computeBounds();
        out.shrinkToFit(); // batches of props come to megabytes
        return true;
    }
    return false;
}

// A released mesh is still returned, with its bounds and id but empty arrays; a caller that needs
// the vertices calls restore first.
const MeshData* MeshLibrary::load(const std::string& name, std::string& error) {
    if (auto it = meshes_.find(name); it != meshes_.end()) return it->second.get();
    // A name that failed is not tried again: it gives the same error each time, even if its
    // content file has changed since, until add supplies a mesh under that name.
    if (auto it = failures_.find(name); it != failures_.end()) {
        error = it->second;
        return nullptr;
    }
    auto mesh = std::make_unique<MeshData>();
    if (!build(name, *mesh, error)) {
        failures_[name] = error;
        return nullptr;
    }
    // Set only after a successful build, so failed names use up no ids.
    mesh->id = nextMeshId();
    return (meshes_[name] = std::move(mesh)).get();
}

// True means the arrays are gone, also when an earlier call let them go. False means the name is
// unknown or its mesh came through add, where build could not bring it back.
bool MeshLibrary::release(const std::string& name) {
    const auto it = meshes_.find(name);
    if (it == meshes_.end() || added_.count(name)) return false;
    MeshData& m = *it->second;
    if (m.released) return true;
    // Swapped with empty ones, so that the room itself goes back (assigning {} would keep it).
    std::vector<Vec3>().swap(m.positions);
    std::vector<Vec3>().swap(m.normals);
    std::vector<Vec2>().swap(m.uvs);
    std::vector<Color>().swap(m.colors);
    std::vector<uint32_t>().swap(m.indices);
    m.released = true;
    return true;
}

// Succeeds at once for a mesh that still has its arrays, so it can be called without checking
// first.
bool MeshLibrary::restore(const std::string& name, std::string& error) {
    const auto it = meshes_.find(name);
    if (it == meshes_.end()) {
        error = "mesh \"" + name + "\" was never loaded";
        return false;
    }
    MeshData& m = *it->second;
    if (!m.released) return true;
    // Built aside, so a failure leaves the released mesh with its bounds and id intact.
    MeshData again;
    if (!build(name, again, error)) return false;
    // The old id is kept because the content is the same mesh, and GPU copies cached under it
    // still match. Moving into the existing object keeps pointers from load valid and also clears
    // `released`, which is false in the new mesh.
    again.id = m.id;
    m = std::move(again);
    return true;
}

// Never fails: a name that cannot be built gives the shared empty mesh, and the error text is
// dropped here. Call load to see the reason.
const MeshData& MeshLibrary::get(const std::string& name) {
    std::string error;
    const MeshData* m = load(name, error);
    return m ? *m : empty_;
}

// Takes precedence over anything generated under this name, since load looks in meshes_ first. The
// new id tells GPU caches that the content has changed.
const MeshData& MeshLibrary::add(const std::string& name, MeshData mesh) {
    mesh.computeBounds();
    mesh.id = nextMeshId();
    failures_.erase(name);
    added_.insert(name);
    auto& slot = meshes_[name];
    // The replaced mesh is set aside instead of destroyed, because references from get or pointers
    // from load may still be in use.
    if (slot) retired_.push_back(std::move(slot));
    slot = std::make_unique<MeshData>(std::move(mesh));
    return *slot;
}

// Tells whether the name is held now, released or not; it does not try to build it.
bool MeshLibrary::has(const std::string& name) const { return meshes_.count(name) > 0; }

// Copies out positions and indices only, and returns false for a mesh that fails to build or has
// no triangles.
bool MeshLibrary::triangles(const std::string& name, std::vector<Vec3>& vertices, std::vector<unsigned>& indices) {
    std::string error;
    const MeshData* mesh = load(name, error);
    if (!mesh) return false;
    if (mesh->released) {
        // Rebuilt into a temporary and moved out, so the mesh in the library stays released and
        // its memory is not taken up again.
        MeshData again;
        if (!build(name, again, error) || again.empty()) return false;
        vertices = std::move(again.positions);
        indices.assign(again.indices.begin(), again.indices.end());
        return true;
    }
    if (mesh->empty()) return false;
    vertices = mesh->positions;
    indices.assign(mesh->indices.begin(), mesh->indices.end());
    return true;
}

// The function holds a bare pointer to this library, so it must not be called after the library is
// gone.
MeshLibrary::TriangleSource MeshLibrary::triangleSource() {
    return [this](const std::string& name, std::vector<Vec3>& vertices, std::vector<unsigned>& indices) {
        return triangles(name, vertices, indices);
    };
}

} // namespace tk
