/*
 * Registers the scene's look settings under their text names and gives the renderer one place to
 * read them, whether or not the scene has any.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/Engine.h"

namespace tk {

TK_REGISTER(RenderSettings) {
    t.field("skyTop", &RenderSettings::skyTop);
    t.field("skyHorizon", &RenderSettings::skyHorizon);
    t.field("groundColor", &RenderSettings::groundColor);
    t.field("ambientIntensity", &RenderSettings::ambientIntensity);
    t.field("fog", &RenderSettings::fog);
    t.field("fogColor", &RenderSettings::fogColor);
    t.field("fogStart", &RenderSettings::fogStart);
    t.field("fogEnd", &RenderSettings::fogEnd);
    t.field("clouds", &RenderSettings::clouds);
    t.field("shadowDistance", &RenderSettings::shadowDistance);
}

const RenderSettings& RenderSettings::current(Engine& engine) {
    static const RenderSettings defaults;
    // Searched anew at each call, so a changed scene is noticed; don't keep the reference, as it
    // may point into a scene's component.
    if (RenderSettings* s = engine.findObjectOfType<RenderSettings>()) return *s;
    return defaults;
}

} // namespace tk
