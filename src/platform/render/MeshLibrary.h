#pragma once
// The engine's meshes by name, as content names them. A name is a kind with optional parameters:
//   "cube" "sphere" "cylinder" "cone" "plane" "quad" "capsule" "wedge"
//   "road:file=levels/road1.json"             a road ribbon from a file (see RoadMesh.h)
//   "road:points=0 0 0;0 0 80;40 0 160,width=9,kerbs=1"
//   "terrain:size=600,res=96,height=14,seed=3,flat=40"
//   "tree:kind=pine,seed=4,height=7"          kind pine or round
//   "building:w=12,d=10,h=24,seed=2,color=#c8b8a0"
//   "truckcab:color=#d03020"  "tank"  "wheel"  "arrow3d"
// Generated meshes are built once and kept while the library lives; the renderer lets go of
// their vertex arrays once it has them on the GPU (release), and they are built again from
// their names when needed (restore, triangles). Each engine owns one
// (engine.service<MeshLibrary>()); "file=" parameters are read from that engine's content.
#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tk {

class Engine;

class MeshLibrary {
public:
    explicit MeshLibrary(std::filesystem::path contentDir);
    explicit MeshLibrary(const Engine& engine);
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    // The mesh for a name. A bad name gives an empty mesh; load() says what was wrong.
    const MeshData& get(const std::string& name);
    const MeshData* load(const std::string& name, std::string& error);
    // Registers a mesh made by game code under a name, replacing one of that name.
    const MeshData& add(const std::string& name, MeshData mesh);
    bool has(const std::string& name) const;
    // Lets go of the vertex arrays of a mesh built from its name; its bounds and id stay. Meshes
    // added by game code have nothing to be built again from and are kept. True if let go.
    bool release(const std::string& name);
    // Builds the arrays of a released mesh again, in the same place (a no-op for one that was
    // not released). False, with the reason, if its content can no longer be read.
    bool restore(const std::string& name, std::string& error);
    // The triangles of a mesh, as a mesh collider takes them; false for a bad or empty mesh.
    // A released mesh is built again for them and let go again.
    bool triangles(const std::string& name, std::vector<Vec3>& vertices, std::vector<unsigned>& indices);
    // triangles() as a function to hand the physics world (Physics::setMeshSource), so mesh
    // colliders collide with what the renderer draws. The library must outlive its use.
    using TriangleSource = std::function<bool(const std::string&, std::vector<Vec3>&, std::vector<unsigned>&)>;
    TriangleSource triangleSource();
    const std::filesystem::path& contentDir() const { return contentDir_; }

private:
    bool build(const std::string& name, MeshData& out, std::string& error) const;

    std::filesystem::path contentDir_;
    std::map<std::string, std::unique_ptr<MeshData>> meshes_;
    std::map<std::string, std::string> failures_;
    // Meshes replaced by add(): kept, so that references already handed out stay valid.
    std::vector<std::unique_ptr<MeshData>> retired_;
    std::set<std::string> added_; // names of meshes from add(), which are never released
    MeshData empty_;
};

} // namespace tk
