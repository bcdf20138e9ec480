#pragma once
#include "platform/core/Component.h"

namespace tk {

// The look of the whole scene: sky gradient, hemispheric ambient light, fog and shadow range.
// One per scene; without one the defaults below are used.
class RenderSettings : public Component {
    TK_COMPONENT(RenderSettings, Component)
public:
    Color skyTop{0.26f, 0.50f, 0.86f, 1};
    Color skyHorizon{0.74f, 0.86f, 0.96f, 1};
    Color groundColor{0.42f, 0.40f, 0.34f, 1}; // ambient light from below
    float ambientIntensity = 0.55f;
    bool fog = true;
    Color fogColor{0.74f, 0.84f, 0.93f, 1};
    float fogStart = 120;
    float fogEnd = 600;
    float shadowDistance = 90;                 // shadows are drawn this far from the camera
    float clouds = 0;                          // 0 a clear sky .. 1 mostly cloudy

    // The scene's settings, or the defaults.
    static const RenderSettings& current(Engine& engine);
};

} // namespace tk
