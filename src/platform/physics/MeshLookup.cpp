/*
 * Copies a named render mesh into the caller's vectors; a missing or empty mesh returns false,
 * leaves both vectors untouched and drops the error text.
 */
#include "platform/physics/MeshLookup.h"

#include "platform/render/Mesh.h"

namespace tk::physics {

bool lookUpRenderMesh(const std::string& name, std::vector<Vec3>& vertices, std::vector<unsigned>& indices) {
    std::string error;
    const MeshData* mesh = MeshLibrary::load(name, error);
    if (!mesh || mesh->empty()) return false;
    vertices = mesh->positions;
    indices.assign(mesh->indices.begin(), mesh->indices.end());
    return true;
}

} // namespace tk::physics
