#pragma once
// Inside the physics layer only: the table of a triangle mesh's inner edges, which Bullet uses
// so that bodies slide over the joints between triangles instead of catching on them.
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <cstdint>
#include <vector>

namespace tk::physics {

// For each triangle of an indexed mesh, the triangles that may share one of its edges: those
// with two corners within Bullet's vertex tolerance of two of its own. Bullet's own builder
// finds them by asking the mesh's tree for every triangle whose bounds touch; the list is the
// same answer at a fraction of the cost. A triangle with two corners that close together (a
// sliver), or next to one, has no list and is asked of the tree as before.
struct EdgeNeighbours {
    std::vector<uint32_t> start;   // triangle t's neighbours are list[start[t] .. start[t + 1])
    std::vector<uint32_t> list;
    std::vector<uint8_t> askTree;  // 1: look this triangle's neighbours up in the tree
};
EdgeNeighbours findEdgeNeighbours(const std::vector<btScalar>& vertices, const std::vector<int>& indices);

// The inner edges of triangles [first, end) of an indexed mesh (xyz floats and index triples)
// whose tree `whole` is built, numbered from `first` = 0, into `out`: exactly what Bullet's own
// builder makes of them. Where three or more triangles meet at one edge, the angle kept is the
// last neighbour's in either, and the two may take their neighbours in another order.
void buildEdgeTable(const btBvhTriangleMeshShape& whole, const std::vector<btScalar>& vertices,
                    const std::vector<int>& indices, const EdgeNeighbours& neighbours, int first, int end,
                    btTriangleInfoMap& out);

} // namespace tk::physics
