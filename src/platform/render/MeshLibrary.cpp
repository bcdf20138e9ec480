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
    static uint64_t next = 0;
    return ++next;
}

using Generator = std::function<bool(MeshParams&, const std::filesystem::path& contentDir, MeshData&, std::string&)>;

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

const MeshData* MeshLibrary::load(const std::string& name, std::string& error) {
    if (auto it = meshes_.find(name); it != meshes_.end()) return it->second.get();
    if (auto it = failures_.find(name); it != failures_.end()) {
        error = it->second;
        return nullptr;
    }
    auto fail = [&](const std::string& why) -> const MeshData* {
        error = why;
        failures_[name] = why;
        return nullptr;
    };
    MeshParams params;
    std::string problem;
    if (!params.parse(name, problem)) return fail(problem);
    auto gen = generators().find(params.kind());
    // The props of the world and the trucks (PropMeshes.h) need nothing but their parameters.
    const props::Builder prop = gen == generators().end() ? props::find(params.kind()) : nullptr;
    if (gen == generators().end() && !prop) return fail("unknown mesh \"" + params.kind() + "\"");
    auto mesh = std::make_unique<MeshData>();
    const bool built = prop ? prop(params, *mesh, problem) : gen->second(params, contentDir_, *mesh, problem);
    if (!built) return fail("mesh \"" + name + "\": " + problem);
    if (!params.error().empty()) return fail("mesh \"" + name + "\": " + params.error());
    if (const std::string unused = params.unusedKeys(); !unused.empty())
        return fail("mesh \"" + name + "\": unknown parameter " + unused);
    mesh->computeBounds();
    mesh->shrinkToFit(); // kept for the run: batches of props come to megabytes
    mesh->id = nextMeshId();
    return (meshes_[name] = std::move(mesh)).get();
}

const MeshData& MeshLibrary::get(const std::string& name) {
    std::string error;
    const MeshData* m = load(name, error);
    return m ? *m : empty_;
}

const MeshData& MeshLibrary::add(const std::string& name, MeshData mesh) {
    mesh.computeBounds();
    mesh.id = nextMeshId();
    failures_.erase(name);
    auto& slot = meshes_[name];
    if (slot) retired_.push_back(std::move(slot));
    slot = std::make_unique<MeshData>(std::move(mesh));
    return *slot;
}

bool MeshLibrary::has(const std::string& name) const { return meshes_.count(name) > 0; }

bool MeshLibrary::triangles(const std::string& name, std::vector<Vec3>& vertices, std::vector<unsigned>& indices) {
    std::string error;
    const MeshData* mesh = load(name, error);
    if (!mesh || mesh->empty()) return false;
    vertices = mesh->positions;
    indices.assign(mesh->indices.begin(), mesh->indices.end());
    return true;
}

MeshLibrary::TriangleSource MeshLibrary::triangleSource() {
    return [this](const std::string& name, std::vector<Vec3>& vertices, std::vector<unsigned>& indices) {
        return triangles(name, vertices, indices);
    };
}

} // namespace tk
