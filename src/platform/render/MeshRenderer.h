#pragma once
#include "platform/core/Component.h"
#include "platform/core/FieldReader.h"

#include <string>

namespace tk {

struct MeshData;

// A mesh name from content; the loader checks it names a mesh the library can make, so a
// misspelt mesh is a content error with its file, object and field.
struct MeshName {
    std::string name;
    bool operator==(const MeshName&) const = default;
};

template <>
struct FieldReader<MeshName> {
    static void read(MeshName& v, const Json& j, FieldContext& c, const EnumNames&);
};

// How a surface looks: colour times the mesh's vertex colours times the texture, lit by the
// sun and the sky; `emissive` adds light of its own (lamps, lit windows).
struct Material {
    Color color{1, 1, 1, 1};
    Sprite texture;              // optional, by content name
    Vec2 textureScale{1, 1};
    Color emissive{0, 0, 0, 1};
    float shininess = 0.1f;      // 0 matte .. 1 glossy
    float waves = 0;             // above 0: a water surface, rippling that strongly as time goes on
};

// Draws a mesh from the mesh library at its object's transform.
class MeshRenderer : public Component {
    TK_COMPONENT(MeshRenderer, Component)
public:
    MeshName mesh{"cube"};
    Material material;
    bool castShadows = true;
    bool receiveShadows = true;
    std::string layer = "Default"; // cameras choose layers (the minimap draws its own)

    // Content sets the material's parts by these names: color, texture, textureScale,
    // emissive, shininess, waves.
    void setColor(Color c) { material.color = c; }
    void setTexture(Sprite s) { material.texture = s; }
    void setTextureScale(Vec2 s) { material.textureScale = s; }
    void setEmissive(Color c) { material.emissive = c; }
    void setShininess(float s) { material.shininess = s; }
    void setWaves(float w) { material.waves = w; }

    // The mesh, or an empty one if the name is bad.
    const MeshData& meshData() const;
    void setMesh(const std::string& name) { mesh.name = name; }
    // World-space bounds of the mesh (axis-aligned), for culling.
    void worldBounds(Vec3& lo, Vec3& hi) const;
};

} // namespace tk
