#pragma once
// Meshes on the CPU side: the renderer uploads them, the physics layer builds static colliders
// from the same triangles, so nothing here needs a graphics context.
//
// Winding: seen from the side its normal points to, a triangle runs clockwise (the world is
// left-handed: +x right, +y up, +z forward). Numerically, cross(b - a, c - a) points along
// the outward normal.
#include "platform/core/Math.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tk {

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;       // (0, 0) is the top-left of a texture
    std::vector<Color> colors;   // multiplied with the material colour
    std::vector<uint32_t> indices;
    Vec3 boundsMin{0, 0, 0};
    Vec3 boundsMax{0, 0, 0};
    // Tells meshes apart for GPU caches, even when one is replaced under the same name.
    uint64_t id = 0;

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    bool empty() const { return indices.empty(); }

    uint32_t addVertex(const Vec3& p, const Vec3& n, const Vec2& uv, const Color& c = Color(1));
    void addTriangle(uint32_t a, uint32_t b, uint32_t c);
    // Two triangles a-b-c and a-c-d (clockwise seen from the front).
    void addQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    // A flat-shaded quad of four corners, clockwise seen from the front.
    void addFlatQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color& color,
                     Vec2 uvScale = {1, 1});
    // Appends another mesh moved by `xf` (normals follow the inverse transpose) and tinted.
    void append(const MeshData& other, const Mat4& xf = Mat4(1), const Color& tint = Color(1));
    void computeBounds();
};

// Meshes by name, as content names them. A name is a kind with optional parameters:
//   "cube" "sphere" "cylinder" "cone" "plane" "quad" "capsule" "wedge"
//   "road:file=levels/road1.json"             a road ribbon from a file (see RoadMesh.h)
//   "road:points=0 0 0;0 0 80;40 0 160,width=9,kerbs=1"
//   "terrain:size=600,res=96,height=14,seed=3,flat=40"
//   "tree:kind=pine,seed=4,height=7"          kind pine or round
//   "building:w=12,d=10,h=24,seed=2,color=#c8b8a0"
//   "truckcab:color=#d03020"  "tank"  "wheel"  "arrow3d"
// Generated meshes are built once and kept for the run of the program.
class MeshLibrary {
public:
    // The mesh for a name. A bad name gives an empty mesh; load() says what was wrong.
    static const MeshData& get(const std::string& name);
    static const MeshData* load(const std::string& name, std::string& error);
    // Registers a mesh made by game code under a name, replacing one of that name.
    static const MeshData& add(const std::string& name, MeshData mesh);
    static bool has(const std::string& name);
    // Where "file=" parameters are read from (the game's content folder).
    static void setContentDir(const std::filesystem::path& dir);
    static const std::filesystem::path& contentDir();
};

} // namespace tk
