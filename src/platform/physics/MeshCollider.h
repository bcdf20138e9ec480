#pragma once
#include "platform/physics/Collider.h"

#include <string>

namespace tk {

// A triangle mesh from the mesh library, by name. Static scenery uses the triangles as they
// are (with the mesh's internal-edge information, so that bodies slide over the seams between
// triangles without bumping); on a rigid body the mesh's convex hull is used.
class MeshCollider : public Collider {
    TK_COMPONENT(MeshCollider, Collider)
public:
    std::string mesh;
    bool convex = false;
    ShapeDesc shape() const override;
};

} // namespace tk
