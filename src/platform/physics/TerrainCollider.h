#pragma once
#include "platform/physics/Collider.h"

#include <string>

namespace tk {

// The ground of the world as a height grid, read from a mesh of the mesh library whose vertices
// stand on a regular grid (the terrain). Bullet keeps one height a grid point instead of a tree
// over every triangle, so a whole landscape costs next to nothing to build and little to hold.
// Static scenery only.
class TerrainCollider : public Collider {
    TK_COMPONENT(TerrainCollider, Collider)
public:
    std::string mesh;
    ShapeDesc shape() const override;
};

} // namespace tk
