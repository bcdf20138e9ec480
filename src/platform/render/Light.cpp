/*
 * Registers the light's fields, takes its direction from the object's transform and picks one
 * light as the sun by scanning the engine's lights.
 */
#include "platform/render/Light.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace tk {

TK_REGISTER(Light) {
    t.field("color", &Light::color);
    t.field("intensity", &Light::intensity);
    t.field("shadows", &Light::shadows);
    t.field("shadowStrength", &Light::shadowStrength);
}

Vec3 Light::direction() const { return transform().forward(); }

Light* Light::sun(Engine& engine) {
    Light* best = nullptr;
    // The comparison is strict, so of equally bright lights the first found wins.
    for (Light* l : engine.findObjectsOfType<Light>())
        if (l->isActiveAndEnabled() && (!best || l->intensity > best->intensity)) best = l;
    return best;
}

} // namespace tk
