/*
 * Connects mesh-drawing components to content and to the engine's mesh library. A mesh name is
 * checked by loading it while content is read, but the component keeps just the name, so
 * meshData() and worldBounds() look the mesh up again at each call.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Object.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshLibrary.h"

#include <algorithm>

namespace tk {

void FieldReader<MeshName>::read(MeshName& v, const Json& j, FieldContext& c, const EnumNames&) {
    if (!j.is_string()) {
        c.error("expected a mesh name");
        return;
    }
    std::string error;
    // A name that fails to load is reported, and v keeps the name it had.
    if (!c.engine().service<MeshLibrary>().load(j.get<std::string>(), error)) {
        c.error(error);
        return;
    }
    v.name = j.get<std::string>();
}

TK_REGISTER(MeshRenderer) {
    t.field("mesh", &MeshRenderer::mesh);
    t.property("color", &MeshRenderer::setColor);
    t.property("texture", &MeshRenderer::setTexture);
    t.property("textureScale", &MeshRenderer::setTextureScale);
    t.property("emissive", &MeshRenderer::setEmissive);
    t.property("shininess", &MeshRenderer::setShininess);
    t.property("waves", &MeshRenderer::setWaves);
    t.field("castShadows", &MeshRenderer::castShadows);
    t.field("receiveShadows", &MeshRenderer::receiveShadows);
    t.field("layer", &MeshRenderer::layer);
}

const MeshData& MeshRenderer::meshData() const { return engine().service<MeshLibrary>().get(mesh.name); }

void MeshRenderer::worldBounds(Vec3& lo, Vec3& hi) const {
    const MeshData& m = meshData();
    const Mat4 xf = transform().localToWorld();
    lo = Vec3(1e30f);
    hi = Vec3(-1e30f);
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick max or min in x, y and z: i = 5 gives max x, min y, max z. All
        // eight corners are needed because a rotation can make any of them outermost.
        const Vec3 corner{(i & 1) ? m.boundsMax.x : m.boundsMin.x, (i & 2) ? m.boundsMax.y : m.boundsMin.y,
                          (i & 4) ? m.boundsMax.z : m.boundsMin.z};
        const Vec3 w = Vec3(xf * Vec4(corner, 1));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
}

} // namespace tk
