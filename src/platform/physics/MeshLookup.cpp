#include "platform/physics/MeshLookup.h"

namespace tk::physics {

bool lookUpRenderMesh(const std::string&, std::vector<Vec3>&, std::vector<unsigned>&) { return false; }

} // namespace tk::physics
