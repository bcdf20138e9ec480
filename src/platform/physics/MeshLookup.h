#pragma once
// Where mesh colliders find their triangles by default: the render layer's mesh library.
#include "platform/core/Math.h"

#include <string>
#include <vector>

namespace tk::physics {

bool lookUpRenderMesh(const std::string& name, std::vector<Vec3>& vertices, std::vector<unsigned>& indices);

} // namespace tk::physics
