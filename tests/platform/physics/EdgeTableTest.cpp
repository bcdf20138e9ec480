// The table of a mesh's inner edges, made from the triangles' neighbour lists, against the one
// Bullet's own builder makes by asking the mesh's tree: they must agree entry for entry.
#include "platform/physics/EdgeTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace tk::physics;

namespace {

struct Mesh {
    std::string name;
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    int corner(float x, float y, float z) {
        vertices.insert(vertices.end(), {x, y, z});
        return int(vertices.size() / 3 - 1);
    }
    void triangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
};

// Hills on a grid of n x n cells: with shared corners, or each triangle with corners of its own
// (as a flat-shaded mesh comes), some of them off by less than Bullet's tolerance.
Mesh hills(int n, float cell, float x0, bool ownCorners) {
    Mesh m;
    m.name = std::string("hills ") + (ownCorners ? "with corners of their own" : "with shared corners") + " at " + std::to_string(x0);
    auto height = [](int i, int j) { return 2.0f * std::sin(0.7f * float(i)) * std::cos(0.5f * float(j)); };
    std::vector<int> shared;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) shared.push_back(m.corner(x0 + cell * float(i), height(i, j), cell * float(j)));
    int own = 0;
    auto at = [&](int i, int j) {
        if (!ownCorners) return shared[size_t(j * (n + 1) + i)];
        const float nudge = (++own % 7 == 0) ? 3e-5f : 0.0f; // well inside the tolerance
        return m.corner(x0 + cell * float(i) + nudge, height(i, j), cell * float(j) - nudge);
    };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            m.triangle(at(i, j), at(i, j + 1), at(i + 1, j + 1));
            m.triangle(at(i, j), at(i + 1, j + 1), at(i + 1, j));
        }
    return m;
}

// A closed box: convex edges all round.
Mesh box() {
    Mesh m;
    m.name = "box";
    for (int k = 0; k < 8; ++k) m.corner(k & 1 ? 1.0f : -1.0f, k & 2 ? 2.0f : 0.0f, k & 4 ? 1.5f : -1.5f);
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& f : faces) {
        m.triangle(f[0], f[1], f[2]);
        m.triangle(f[0], f[2], f[3]);
    }
    return m;
}

// A strip with a sliver in it (two corners closer than the tolerance) and a triangle lying
// twice over.
Mesh withSliver() {
    Mesh m = hills(3, 2.0f, 0.0f, false);
    m.name = "hills with a sliver and a doubled triangle";
    const int a = m.indices[0], b = m.indices[1];
    const int nearA = m.corner(m.vertices[size_t(a) * 3] + 4e-5f, m.vertices[size_t(a) * 3 + 1], m.vertices[size_t(a) * 3 + 2]);
    m.triangle(a, nearA, b);
    m.triangle(m.indices[3], m.indices[4], m.indices[5]);
    return m;
}

void expectSameTables(const Mesh& m, int range) {
    SCOPED_TRACE(m.name + ", ranges of " + std::to_string(range));
    const int n = int(m.indices.size() / 3);
    std::vector<btScalar> vertices = m.vertices;
    std::vector<int> indices = m.indices;
    btTriangleIndexVertexArray data(n, indices.data(), int(3 * sizeof(int)), int(vertices.size() / 3), vertices.data(),
                                    int(3 * sizeof(btScalar)));
    btBvhTriangleMeshShape tree(&data, true, true);
    btTriangleInfoMap bullets;
    btGenerateInternalEdgeInfo(&tree, &bullets);
    ASSERT_GT(bullets.size(), 0);

    const EdgeNeighbours neighbours = findEdgeNeighbours(vertices, indices);
    btTriangleInfoMap ours;
    for (int first = 0; first < n; first += range) {
        btTriangleInfoMap part;
        buildEdgeTable(tree, vertices, indices, neighbours, first, std::min(n, first + range), part);
        for (int i = 0; i < part.size(); ++i) ours.insert(btHashInt(part.getKeyAtIndex(i).getUid1() + first), *part.getAtIndex(i));
    }
    ASSERT_EQ(ours.size(), bullets.size());
    for (int i = 0; i < bullets.size(); ++i) {
        const int triangle = bullets.getKeyAtIndex(i).getUid1();
        const btTriangleInfo* want = bullets.getAtIndex(i);
        const btTriangleInfo* got = ours.find(btHashInt(triangle));
        ASSERT_NE(got, nullptr) << "triangle " << triangle;
        EXPECT_EQ(got->m_flags, want->m_flags) << "triangle " << triangle;
        EXPECT_EQ(got->m_edgeV0V1Angle, want->m_edgeV0V1Angle) << "triangle " << triangle;
        EXPECT_EQ(got->m_edgeV1V2Angle, want->m_edgeV1V2Angle) << "triangle " << triangle;
        EXPECT_EQ(got->m_edgeV2V0Angle, want->m_edgeV2V0Angle) << "triangle " << triangle;
    }
}

} // namespace

TEST(EdgeTable, NeighbourListsMakeTheTableBulletsTreeMakes) {
    // The 0.5 m grid at x = 3.0 puts its corners on the sides of the cubes they are filed in.
    for (const Mesh& m : {hills(12, 0.5f, 3.0f, false), hills(12, 0.5f, 3.0f, true), hills(9, 3.7f, -40.0f, true), box(), withSliver()})
        for (int range : {1 << 20, 37}) expectSameTables(m, range);
}
