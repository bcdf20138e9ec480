// The table of a mesh's inner edges, made from lists of each triangle's neighbours by corner.
#include "platform/physics/EdgeTable.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace tk::physics {

namespace {

// Corners closer than this are one corner to Bullet (its table's tolerance is 1e-4 m); twice
// as much here, so that rounding never splits a pair Bullet would join.
float closeEnough() { return 2.0f * std::sqrt(btTriangleInfoMap().m_equalVertexThreshold); }

// Corners are sorted into cubes of this size; only corners near a cube's side look next door.
constexpr float kCell = 0.01f;

// An edge shared by more triangles than this is looked up in the tree for all of them.
constexpr size_t kMostAtOneEdge = 8;

struct Groups {
    std::vector<uint32_t> parent;
    uint32_t find(uint32_t v) {
        while (parent[v] != v) v = parent[v] = parent[parent[v]];
        return v;
    }
    void join(uint32_t a, uint32_t b) {
        a = find(a);
        b = find(b);
        if (a != b) parent[std::max(a, b)] = std::min(a, b);
    }
};

uint64_t cellKey(int64_t x, int64_t y, int64_t z) {
    // Three 21-bit fields; cubes that share a key far out only cost a few more distance tests.
    return (uint64_t(x) & 0x1FFFFF) << 42 | (uint64_t(y) & 0x1FFFFF) << 21 | (uint64_t(z) & 0x1FFFFF);
}

// Which corners Bullet may take for one: groups of corners, each within reach of another.
// The corners are filed by cube in an open table, each cube's corners in a chain.
std::vector<uint32_t> cornerGroups(const std::vector<btScalar>& v) {
    const size_t n = v.size() / 3;
    const float reach = closeEnough();
    const float reach2 = reach * reach;
    Groups groups;
    groups.parent.resize(n);
    std::iota(groups.parent.begin(), groups.parent.end(), 0u);
    constexpr uint32_t kNone = ~0u;
    int bits = 1;
    while ((size_t(1) << bits) < 2 * n) ++bits;
    const size_t mask = (size_t(1) << bits) - 1;
    std::vector<uint64_t> keys(mask + 1);
    std::vector<uint32_t> head(mask + 1, kNone), next(n, kNone);
    auto slot = [&](uint64_t key) {
        size_t h = size_t((key * 0x9E3779B97F4A7C15ull) >> (64 - bits));
        while (head[h] != kNone && keys[h] != key) h = (h + 1) & mask;
        return h;
    };
    for (uint32_t i = 0; i < n; ++i) {
        const float p[3] = {v[3 * i], v[3 * i + 1], v[3 * i + 2]};
        int64_t cell[3], from[3], to[3];
        for (int a = 0; a < 3; ++a) {
            const float c = std::floor(p[a] / kCell);
            cell[a] = int64_t(c);
            from[a] = cell[a] - (p[a] - c * kCell < reach ? 1 : 0);
            to[a] = cell[a] + ((c + 1) * kCell - p[a] < reach ? 1 : 0);
        }
        for (int64_t x = from[0]; x <= to[0]; ++x)
            for (int64_t y = from[1]; y <= to[1]; ++y)
                for (int64_t z = from[2]; z <= to[2]; ++z)
                    for (uint32_t j = head[slot(cellKey(x, y, z))]; j != kNone; j = next[j]) {
                        const float dx = v[3 * j] - p[0], dy = v[3 * j + 1] - p[1], dz = v[3 * j + 2] - p[2];
                        if (dx * dx + dy * dy + dz * dz < reach2) groups.join(i, j);
                    }
        const uint64_t key = cellKey(cell[0], cell[1], cell[2]);
        const size_t h = slot(key);
        keys[h] = key;
        next[i] = head[h];
        head[h] = i;
    }
    std::vector<uint32_t> group(n);
    for (uint32_t i = 0; i < n; ++i) group[i] = groups.find(i);
    return group;
}

// A range of a mesh's triangles that answers Bullet's edge table builder: the builder goes
// through the triangles of the shape it is given, in order, and asks that shape for the
// triangles around each. The range's own triangles are numbered from 0 (as the builder numbers
// them); the rest of the mesh answers as another part, so none of them is taken for the
// triangle being looked at. Each question is answered from the neighbour lists when it is the
// one expected next, and from the whole mesh's tree otherwise.
class NeighbourRange : public btBvhTriangleMeshShape {
public:
    NeighbourRange(btStridingMeshInterface* range, const btBvhTriangleMeshShape& whole, const std::vector<btScalar>& vertices,
                   const std::vector<int>& indices, const EdgeNeighbours& neighbours, int first, int end)
        : btBvhTriangleMeshShape(range, true, false), whole_(whole), vertices_(vertices), indices_(indices),
          neighbours_(neighbours), first_(first), end_(end) {}

    void processAllTriangles(btTriangleCallback* callback, const btVector3& lo, const btVector3& hi) const override {
        const int t = first_ + asked_++;
        if (inStep_ && t < end_ && !neighbours_.askTree[size_t(t)] && isAskedAbout(t, lo, hi)) {
            for (uint32_t i = neighbours_.start[size_t(t)]; i < neighbours_.start[size_t(t) + 1]; ++i) {
                const int n = int(neighbours_.list[i]);
                btVector3 corners[3];
                cornersOf(n, corners);
                if (n >= first_ && n < end_) callback->processTriangle(corners, 0, n - first_);
                else callback->processTriangle(corners, 1, n);
            }
            return;
        }
        inStep_ = inStep_ && t < end_ && isAskedAbout(t, lo, hi);
        struct Renumber : btTriangleCallback {
            btTriangleCallback* inner;
            int first, end;
            void processTriangle(btVector3* triangle, int partId, int index) override {
                if (partId == 0 && index >= first && index < end) inner->processTriangle(triangle, 0, index - first);
                else inner->processTriangle(triangle, partId + 1, index);
            }
        } renumber;
        renumber.inner = callback;
        renumber.first = first_;
        renumber.end = end_;
        whole_.processAllTriangles(&renumber, lo, hi);
    }

private:
    void cornersOf(int t, btVector3* corners) const {
        for (int k = 0; k < 3; ++k) {
            const size_t v = size_t(indices_[size_t(t) * 3 + size_t(k)]) * 3;
            corners[k].setValue(vertices_[v], vertices_[v + 1], vertices_[v + 2]);
        }
    }
    // The builder asks with the bounds of the triangle it looks at.
    bool isAskedAbout(int t, const btVector3& lo, const btVector3& hi) const {
        btVector3 c[3];
        cornersOf(t, c);
        for (int a = 0; a < 3; ++a) {
            const float low = std::min({c[0][a], c[1][a], c[2][a]}), high = std::max({c[0][a], c[1][a], c[2][a]});
            if (low != lo[a] || high != hi[a]) return false;
        }
        return true;
    }

    const btBvhTriangleMeshShape& whole_;
    const std::vector<btScalar>& vertices_;
    const std::vector<int>& indices_;
    const EdgeNeighbours& neighbours_;
    int first_, end_;
    mutable int asked_ = 0;
    mutable bool inStep_ = true; // false once a question came out of the expected order
};

} // namespace

EdgeNeighbours findEdgeNeighbours(const std::vector<btScalar>& vertices, const std::vector<int>& indices) {
    const std::vector<uint32_t> group = cornerGroups(vertices);
    const size_t triangles = indices.size() / 3;
    EdgeNeighbours out;
    out.askTree.assign(triangles, 0);
    auto corner = [&](size_t t, int k) { return group[size_t(indices[t * 3 + size_t(k)])]; };

    // The triangles at each corner group, in the order of the triangles.
    std::vector<uint32_t> atStart(group.size() + 1, 0), at(triangles * 3);
    for (size_t t = 0; t < triangles; ++t)
        for (int k = 0; k < 3; ++k) ++atStart[corner(t, k) + 1];
    for (size_t g = 0; g < group.size(); ++g) atStart[g + 1] += atStart[g];
    {
        std::vector<uint32_t> fill(atStart.begin(), atStart.end() - 1);
        for (size_t t = 0; t < triangles; ++t)
            for (int k = 0; k < 3; ++k) at[fill[corner(t, k)]++] = uint32_t(t);
    }
    // A sliver (two corners in one group) may pair one of its corners with two of another's:
    // it and every triangle at one of its corners go to the tree.
    for (size_t t = 0; t < triangles; ++t) {
        const uint32_t g[3] = {corner(t, 0), corner(t, 1), corner(t, 2)};
        if (g[0] != g[1] && g[1] != g[2] && g[0] != g[2]) continue;
        for (uint32_t c : g)
            for (uint32_t i = atStart[c]; i < atStart[c + 1]; ++i) out.askTree[at[i]] = 1;
    }

    out.start.assign(triangles + 1, 0);
    out.list.reserve(triangles * 3);
    std::vector<uint32_t> mine;
    for (size_t t = 0; t < triangles; ++t) {
        out.start[t] = uint32_t(out.list.size());
        if (out.askTree[t]) continue;
        const uint32_t g[3] = {corner(t, 0), corner(t, 1), corner(t, 2)};
        mine.clear();
        // Across each edge: the other triangles at both of its corners (both lists are sorted).
        for (int k = 0; k < 3 && !out.askTree[t]; ++k) {
            const uint32_t a = g[k], b = g[(k + 1) % 3];
            uint32_t i = atStart[a], j = atStart[b];
            size_t across = 0;
            while (i < atStart[a + 1] && j < atStart[b + 1]) {
                if (at[i] < at[j]) ++i;
                else if (at[j] < at[i]) ++j;
                else {
                    if (at[i] != t) {
                        mine.push_back(at[i]);
                        ++across;
                    }
                    ++i;
                    ++j;
                }
            }
            if (across > kMostAtOneEdge) out.askTree[t] = 1;
        }
        if (out.askTree[t]) continue;
        std::sort(mine.begin(), mine.end());
        mine.erase(std::unique(mine.begin(), mine.end()), mine.end());
        out.list.insert(out.list.end(), mine.begin(), mine.end());
    }
    out.start[triangles] = uint32_t(out.list.size());
    return out;
}

void buildEdgeTable(const btBvhTriangleMeshShape& whole, const std::vector<btScalar>& vertices,
                    const std::vector<int>& indices, const EdgeNeighbours& neighbours, int first, int end,
                    btTriangleInfoMap& out) {
    btTriangleIndexVertexArray part(end - first, const_cast<int*>(indices.data()) + size_t(first) * 3, int(3 * sizeof(int)),
                                    int(vertices.size() / 3), const_cast<btScalar*>(vertices.data()), int(3 * sizeof(btScalar)));
    part.setPremadeAabb(whole.getLocalAabbMin(), whole.getLocalAabbMax()); // not looked at
    NeighbourRange range(&part, whole, vertices, indices, neighbours, first, end);
    btGenerateInternalEdgeInfo(&range, &out);
}

} // namespace tk::physics
