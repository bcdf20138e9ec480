#pragma once
// Meshes on the CPU side: the renderer uploads them, and static colliders are built from the
// same triangles, so nothing here needs a graphics context.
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
    // The vertex arrays were let go once the renderer held its own copy (MeshLibrary::release):
    // the bounds and the id stay, and the library builds the arrays again when they are needed.
    bool released = false;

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
    // Gives back the room the vectors grew into while the mesh was built.
    void shrinkToFit();
};

} // namespace tk
