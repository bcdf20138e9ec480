#pragma once
#include "platform/core/Component.h"

namespace tk {

// The sun: a directional light shining along its object's forward axis.
class Light : public Component {
    TK_COMPONENT(Light, Component)
public:
    Color color{1.0f, 0.96f, 0.88f, 1};
    float intensity = 1.0f;
    bool shadows = true;
    float shadowStrength = 0.75f; // 0 no shadow .. 1 black

    Vec3 direction() const;
    // The brightest active, enabled light of the scene; null if none.
    static Light* sun(Engine& engine);
};

} // namespace tk
