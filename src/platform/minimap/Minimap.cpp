/*
 * Keeps a camera above a tagged object and moves markers over the map image to match what that
 * camera shows. A marker finds its own target by tag, scales its distance from the camera into
 * canvas units, then limits that offset to the image or hides itself. It reads the camera's
 * position as it stands, so marker and picture agree when the camera has been updated first.
 */
#include "platform/minimap/Minimap.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace tk {

TK_REGISTER(MinimapCamera) {
    t.field("followTag", &MinimapCamera::followTag);
    t.field("height", &MinimapCamera::height);
}

Object* MinimapCamera::target() const {
    return engine().findWithTag(followTag);
}

float MinimapCamera::viewHalfSize() const {
    const Camera* cam = getComponent<Camera>();
    return cam ? cam->orthographicSize : 50.0f;
}

void MinimapCamera::lateUpdate() {
    Object* t = target();
    // Without a target the camera stays where it was.
    if (!t) return;
    const Vec3 p = t->transform.position();
    transform().setPosition({p.x, p.y + height, p.z});
    // Pitched straight down: the picture's top is north (+z), its right +x.
    transform().setEulerAngles({90, 0, 0});
}

TK_REGISTER(MinimapMarker) {
    t.field("mapCamera", &MinimapMarker::mapCamera);
    t.field("targetTag", &MinimapMarker::targetTag);
    t.field("clampToEdge", &MinimapMarker::clampToEdge);
    t.field("turnWithTarget", &MinimapMarker::turnWithTarget);
    t.field("edgeMargin", &MinimapMarker::edgeMargin);
}

Vec2 MinimapMarker::mapOffset(const Vec3& world, const Vec3& cameraPosition, float halfSize, Vec2 mapSize) {
    // The scale comes from the height alone: 200 units showing 50 metres either side is 2 units
    // per metre, so 10 m east and 5 m north gives (20, -10). The minimum avoids dividing by zero.
    const float perMetre = mapSize.y / (2.0f * std::max(halfSize, 0.01f));
    return {(world.x - cameraPosition.x) * perMetre, -(world.z - cameraPosition.z) * perMetre};
}

Vec2 MinimapMarker::clampToRim(Vec2 offset, Vec2 mapSize, float margin) {
    // At least 1, so a margin wider than the map never gives a zero or negative divisor.
    const Vec2 half = glm::max(mapSize * 0.5f - Vec2(margin), Vec2(1.0f));
    const float k = std::max(std::abs(offset.x) / half.x, std::abs(offset.y) / half.y);
    // Dividing both parts by k keeps the direction. With a 200x200 map and margin 18, half is 82,
    // so (164, 41) has k = 2 and becomes (82, 20.5).
    return k > 1.0f ? offset / k : offset;
}

Object* MinimapMarker::findTarget() const {
    Object* o = cached_.get();
    // The tag is checked again because it can change on either side while the target is cached.
    if (o && o->activeInHierarchy() && o->tag == targetTag) return o;
    return engine().findWithTag(targetTag);
}

void MinimapMarker::lateUpdate() {
    MinimapCamera* cam = mapCamera.get();
    auto* rect = getComponent<RectTransform>();
    Object* parent = gameObject().parent();
    auto* mapRect = parent ? parent->getComponent<RectTransform>() : nullptr;
    Object* target = cam ? findTarget() : nullptr;
    cached_.reset(target);
    Graphic* g = getComponent<Graphic>();
    if (g) g->setEnabled(target != nullptr);
    if (!target || !rect || !mapRect) return;

    const Vec2 mapSize = mapRect->sizeDelta;
    Vec2 offset = mapOffset(target->transform.position(), cam->transform().position(), cam->viewHalfSize(), mapSize);
    const Vec2 inside = clampToRim(offset, mapSize, edgeMargin);
    if (clampToEdge) offset = inside;
    else if (g && inside != offset) g->setEnabled(false);
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->anchoredPosition = offset;
    if (turnWithTarget) transform().setLocalEulerAngles({0, 0, target->transform.eulerAngles().y});
}

} // namespace tk
