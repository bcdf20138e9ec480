/*
 * Grows triangle meshes vertex by vertex, quad by quad or by merging whole meshes, and measures
 * their bounds. Positions, normals, uvs and colours run in parallel, one entry per vertex, and the
 * indices refer to them in threes. Adding geometry does not touch the bounds, so computeBounds has
 * to run after the last change.
 */
#include "platform/render/Mesh.h"

#include <algorithm>

namespace tk {

uint32_t MeshData::addVertex(const Vec3& p, const Vec3& n, const Vec2& uv, const Color& c) {
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    colors.push_back(c);
    return uint32_t(positions.size() - 1);
}

// The vertices must already be added. For a=(0,0,0), b=(0,0,1), c=(1,0,0) the cross product is
// (0,1,0), so with normals pointing up the order stays; given with b and c exchanged it is
// (0,-1,0), and they are swapped back.
void MeshData::addTriangle(uint32_t a, uint32_t b, uint32_t c) {
    // The vertex normals say which side is the front; keep the winding consistent with them.
    const Vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    const Vec3 hint = normals[a] + normals[b] + normals[c];
    if (glm::dot(face, hint) < 0) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

void MeshData::addQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    addTriangle(a, b, c);
    addTriangle(a, c, d);
}

void MeshData::addFlatQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color& color,
                           Vec2 uvScale) {
    Vec3 n = glm::cross(b - a, c - a);
    // When a, b and c span no area, for instance because two of them coincide, the other triangle
    // supplies the normal.
    if (glm::length(n) < 1e-12f) n = glm::cross(c - a, d - a);
    n = glm::normalize(n);
    const uint32_t i0 = addVertex(a, n, Vec2(0, 0) * uvScale, color);
    const uint32_t i1 = addVertex(b, n, Vec2(1, 0) * uvScale, color);
    const uint32_t i2 = addVertex(c, n, Vec2(1, 1) * uvScale, color);
    const uint32_t i3 = addVertex(d, n, Vec2(0, 1) * uvScale, color);
    // No winding check is needed, as the normal was itself derived from this corner order.
    indices.insert(indices.end(), {i0, i1, i2, i0, i2, i3});
}

void MeshData::append(const MeshData& other, const Mat4& xf, const Color& tint) {
    // Taken before anything is pushed: with 100 vertices already here, the other mesh's index 2
    // becomes 102.
    const uint32_t base = uint32_t(positions.size());
    // Plain `xf` would tilt normals under uneven scale: stretching x by 2 must turn the direction
    // (1,1,0) into (0.5,1,0) to stay square to the surface.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(xf)));
    // A mirroring transform turns the winding around; swap two corners to keep the front.
    const bool mirrored = glm::determinant(glm::mat3(xf)) < 0;
    for (size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(Vec3(xf * Vec4(other.positions[i], 1)));
        // Missing normals, uvs or colours get defaults, which keeps the arrays the same length.
        const Vec3 n = normalMatrix * (i < other.normals.size() ? other.normals[i] : Vec3(0, 1, 0));
        normals.push_back(glm::length(n) > 0 ? glm::normalize(n) : Vec3(0, 1, 0));
        uvs.push_back(i < other.uvs.size() ? other.uvs[i] : Vec2(0));
        colors.push_back((i < other.colors.size() ? other.colors[i] : Color(1)) * tint);
    }
    // An incomplete triple at the end is dropped.
    for (size_t t = 0; t + 2 < other.indices.size(); t += 3) {
        const uint32_t a = base + other.indices[t], b = base + other.indices[t + 1], c = base + other.indices[t + 2];
        if (mirrored) indices.insert(indices.end(), {a, c, b});
        else indices.insert(indices.end(), {a, b, c});
    }
}

void MeshData::shrinkToFit() {
    positions.shrink_to_fit();
    normals.shrink_to_fit();
    uvs.shrink_to_fit();
    colors.shrink_to_fit();
    indices.shrink_to_fit();
}

void MeshData::computeBounds() {
    if (positions.empty()) {
        boundsMin = boundsMax = Vec3(0);
        return;
    }
    // Starts from a real vertex, since starting from zero would stretch the box of a distant mesh
    // to the origin.
    boundsMin = boundsMax = positions[0];
    for (const Vec3& p : positions) {
        boundsMin = glm::min(boundsMin, p);
        boundsMax = glm::max(boundsMax, p);
    }
}

} // namespace tk
