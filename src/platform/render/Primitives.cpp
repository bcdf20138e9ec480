/*
 * Builds the unit shapes as vertex and index lists, each in a fresh MeshData whose bounds are
 * computed last, once the vertices are in. Round shapes repeat their first column of vertices at
 * the end, so the texture coordinate can reach 1 there instead of running back to 0. The cylinder
 * and the cone share the side and cap helpers, while the sphere and the capsule join rows of
 * vertices into a grid. Flattening is a separate step that rebuilds a finished mesh with one
 * normal per triangle.
 */
#include "platform/render/Primitives.h"

#include <algorithm>
#include <cmath>

namespace tk::primitives {

namespace {
constexpr float kPi = 3.14159265358979f;
}

MeshData cube(const Color& c) {
    MeshData m;
    const float h = 0.5f;
    // Each face: its normal and two in-plane axes (u to the right, v down as seen from outside).
    struct Face { Vec3 n, u, v; };
    const Face faces[6] = {
        {{0, 0, -1}, {1, 0, 0}, {0, -1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, -1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},   {{-1, 0, 0}, {0, 0, -1}, {0, -1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    };
    // Each face gets its own four vertices, 24 in all, because a corner shared by three faces
    // would need three normals. The first face has its top left corner at (0, 0, -0.5) - (0.5, 0,
    // 0) - (0, -0.5, 0) = (-0.5, 0.5, -0.5).
    for (const Face& f : faces) {
        const Vec3 o = f.n * h;
        const Vec3 tl = o - f.u * h - f.v * h, tr = o + f.u * h - f.v * h;
        const Vec3 br = o + f.u * h + f.v * h, bl = o - f.u * h + f.v * h;
        const uint32_t a = m.addVertex(tl, f.n, {0, 0}, c), b = m.addVertex(tr, f.n, {1, 0}, c);
        const uint32_t d = m.addVertex(br, f.n, {1, 1}, c), e = m.addVertex(bl, f.n, {0, 1}, c);
        m.addQuad(a, b, d, e);
    }
    m.computeBounds();
    return m;
}

// Both counts are divisors, so they must be at least 1. The defaults give 17 rows of 25 vertices.
MeshData sphere(int segments, int rings, const Color& c) {
    MeshData m;
    for (int r = 0; r <= rings; ++r) {
        const float v = float(r) / float(rings);
        const float phi = v * kPi; // 0 at the top
        for (int s = 0; s <= segments; ++s) {
            const float u = float(s) / float(segments);
            const float th = u * 2 * kPi;
            // On a unit sphere the direction from the centre is also the normal; half of it is the
            // position, for radius 0.5.
            const Vec3 n{std::sin(phi) * std::sin(th), std::cos(phi), std::sin(phi) * std::cos(th)};
            m.addVertex(n * 0.5f, n, {u, v}, c);
        }
    }
    const int row = segments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // The corners of one grid cell: a and b on this row, d and e below them. With 24
            // segments a row holds 25 vertices, so r = 1, s = 0 gives 25, 26, 50 and 51.
            const uint32_t a = uint32_t(r * row + s), b = a + 1, d = a + uint32_t(row), e = d + 1;
            // All vertices of the first row lie on the top pole and those of the last on the
            // bottom pole, so one of the two triangles there would have no area and is left out.
            if (r != 0) m.addTriangle(a, b, d);
            if (r != rings - 1) m.addTriangle(b, e, d);
        }
    m.computeBounds();
    return m;
}

namespace {
// A ring of side quads between two heights; caps optional.
void tube(MeshData& m, int segments, float y0, float y1, float r0, float r1, const Color& c, bool smooth) {
    // How far the normals tilt up as the side narrows: 0 for the cylinder, (0.5 - 0) / 1 = 0.5 for
    // the cone. The two heights must differ.
    const float slope = (r0 - r1) / (y1 - y0);
    for (int s = 0; s < segments; ++s) {
        const float t0 = 2 * kPi * float(s) / float(segments), t1 = 2 * kPi * float(s + 1) / float(segments);
        const Vec3 d0{std::sin(t0), 0, std::cos(t0)}, d1{std::sin(t1), 0, std::cos(t1)};
        Vec3 n0 = glm::normalize(d0 + Vec3(0, slope, 0)), n1 = glm::normalize(d1 + Vec3(0, slope, 0));
        // Both edges take the averaged normal, so the segment is lit as one flat facet. This works
        // because segments do not share vertices.
        if (!smooth) n0 = n1 = glm::normalize((n0 + n1) * 0.5f);
        const float u0 = float(s) / float(segments), u1 = float(s + 1) / float(segments);
        const uint32_t a = m.addVertex(d0 * r0 + Vec3(0, y0, 0), n0, {u0, 1}, c);
        const uint32_t b = m.addVertex(d1 * r0 + Vec3(0, y0, 0), n1, {u1, 1}, c);
        const uint32_t d = m.addVertex(d1 * r1 + Vec3(0, y1, 0), n1, {u1, 0}, c);
        const uint32_t e = m.addVertex(d0 * r1 + Vec3(0, y1, 0), n0, {u0, 0}, c);
        // With a top radius of 0 the two upper corners meet at the apex, and a second triangle
        // would have no area.
        if (r1 > 0) m.addQuad(a, b, d, e);
        else m.addTriangle(a, b, d);
    }
}
void disc(MeshData& m, int segments, float y, float r, const Vec3& n, const Color& c) {
    const uint32_t centre = m.addVertex({0, y, 0}, n, {0.5f, 0.5f}, c);
    // Taken after the centre is added, so the rim indices are right even when the mesh already
    // holds other parts.
    const uint32_t first = uint32_t(m.vertexCount());
    // The last rim vertex repeats the first, so the final triangle needs no wrap back to the
    // start.
    for (int s = 0; s <= segments; ++s) {
        const float t = 2 * kPi * float(s) / float(segments);
        m.addVertex({std::sin(t) * r, y, std::cos(t) * r}, n, {0.5f + 0.5f * std::sin(t), 0.5f + 0.5f * std::cos(t)}, c);
    }
    for (int s = 0; s < segments; ++s) m.addTriangle(centre, first + uint32_t(s), first + uint32_t(s) + 1);
}
} // namespace

MeshData cylinder(int segments, const Color& c, bool smooth) {
    MeshData m;
    tube(m, segments, -1, 1, 0.5f, 0.5f, c, smooth);
    disc(m, segments, 1, 0.5f, {0, 1, 0}, c);
    disc(m, segments, -1, 0.5f, {0, -1, 0}, c);
    m.computeBounds();
    return m;
}

MeshData cone(int segments, const Color& c) {
    MeshData m;
    tube(m, segments, 0, 1, 0.5f, 0, c, true);
    disc(m, segments, 0, 0.5f, {0, -1, 0}, c);
    m.computeBounds();
    return m;
}

MeshData capsule(int segments, int rings, const Color& c) {
    MeshData m;
    // Rows from the top pole to the bottom pole: a hemisphere, the straight part, a hemisphere.
    const float r = 0.5f, half = 0.5f;
    // Both hemispheres include their equator, at y = 0.5 and y = -0.5, and the band between those
    // two rows forms the straight part. With 8 rings there are 18 rows, and band 8 is the straight
    // one. Adding the radius puts the poles at y = 1 and y = -1.
    std::vector<std::pair<float, float>> rows; // (polar angle, y offset of the centre)
    for (int i = 0; i <= rings; ++i) rows.push_back({kPi * 0.5f * float(i) / float(rings), half});
    for (int i = 0; i <= rings; ++i) rows.push_back({kPi * 0.5f + kPi * 0.5f * float(i) / float(rings), -half});
    const int row = segments + 1;
    for (size_t k = 0; k < rows.size(); ++k) {
        const auto [phi, yc] = rows[k];
        for (int s = 0; s <= segments; ++s) {
            const float th = 2 * kPi * float(s) / float(segments);
            const Vec3 n{std::sin(phi) * std::sin(th), std::cos(phi), std::sin(phi) * std::cos(th)};
            m.addVertex(n * r + Vec3(0, yc, 0), n, {float(s) / float(segments), float(k) / float(rows.size() - 1)}, c);
        }
    }
    for (size_t k = 0; k + 1 < rows.size(); ++k)
        for (int s = 0; s < segments; ++s) {
            const uint32_t a = uint32_t(k * row + s), b = a + 1, d = a + uint32_t(row), e = d + 1;
            // As on the sphere, the first and last bands touch a pole and keep one triangle per
            // segment.
            if (k != 0) m.addTriangle(a, b, d);
            if (k + 2 != rows.size()) m.addTriangle(b, e, d);
        }
    m.computeBounds();
    return m;
}

MeshData plane(int divisions, const Color& c) {
    MeshData m;
    // Zero or a negative count becomes a single square, which also keeps the divisions below from
    // dividing by zero.
    divisions = std::max(1, divisions);
    const int row = divisions + 1;
    for (int j = 0; j <= divisions; ++j)
        for (int i = 0; i <= divisions; ++i) {
            const float u = float(i) / float(divisions), v = float(j) / float(divisions);
            // Rows run from z = 5 down to z = -5. With 10 divisions the vertices are 1 apart and
            // number 11 x 11 = 121.
            m.addVertex({-5 + 10 * u, 0, 5 - 10 * v}, {0, 1, 0}, {u, v}, c);
        }
    for (int j = 0; j < divisions; ++j)
        for (int i = 0; i < divisions; ++i) {
            const uint32_t a = uint32_t(j * row + i);
            m.addQuad(a, a + 1, a + 1 + uint32_t(row), a + uint32_t(row));
        }
    m.computeBounds();
    return m;
}

MeshData quad(const Color& c) {
    MeshData m;
    m.addFlatQuad({-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, c);
    m.computeBounds();
    return m;
}

MeshData wedge(const Color& c) {
    MeshData m;
    const float h = 0.5f;
    const Vec3 lb{-h, -h, -h}, rb{h, -h, -h}, lf{-h, -h, h}, rf{h, -h, h}, lt{-h, h, h}, rt{h, h, h};
    m.addFlatQuad(lb, rb, rf, lf, c);  // bottom (seen from below)
    m.addFlatQuad(rt, lt, lf, rf, c);  // the +z face
    m.addFlatQuad(rb, lb, lt, rt, c);  // the slope
    // The triangular sides are added by hand, as they have three corners. Their indices count from
    // base because the quads above have already added vertices.
    const uint32_t base = uint32_t(m.vertexCount());
    const Vec3 nl{-1, 0, 0}, nr{1, 0, 0};
    m.addVertex(lb, nl, {0, 1}, c); m.addVertex(lf, nl, {1, 1}, c); m.addVertex(lt, nl, {1, 0}, c);
    m.addVertex(rb, nr, {0, 1}, c); m.addVertex(rf, nr, {1, 1}, c); m.addVertex(rt, nr, {1, 0}, c);
    m.addTriangle(base, base + 1, base + 2);
    m.addTriangle(base + 3, base + 4, base + 5);
    m.computeBounds();
    return m;
}

// Rebuilds into a second mesh, since shared vertices of the old one are read several times. A
// square of 4 vertices and 6 indices comes out with 6 vertices. The id is carried over; missing
// texture coordinates become (0, 0) and missing colours white.
void flatten(MeshData& m) {
    MeshData out;
    out.id = m.id;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const uint32_t i[3] = {m.indices[t], m.indices[t + 1], m.indices[t + 2]};
        const Vec3 a = m.positions[i[0]], b = m.positions[i[1]], c = m.positions[i[2]];
        // The corner order decides which way the new normal points; the old normals are not
        // consulted.
        Vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        // The length is twice the triangle's area. Triangles with next to none are dropped, as
        // dividing by it would give a meaningless normal.
        if (len < 1e-12f) continue;
        n /= len;
        uint32_t k[3];
        for (int j = 0; j < 3; ++j)
            k[j] = out.addVertex(m.positions[i[j]], n, m.uvs.empty() ? Vec2(0) : m.uvs[i[j]],
                                 m.colors.empty() ? Color(1) : m.colors[i[j]]);
        out.indices.insert(out.indices.end(), {k[0], k[1], k[2]});
    }
    out.computeBounds();
    m = std::move(out);
}

} // namespace tk::primitives
