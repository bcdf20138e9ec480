/*
 * Turns a camera's transform and lens fields into matrices, and converts points between world,
 * viewport and screen space without needing a graphics context. The conversions all rest on
 * cameraToWorld() or its inverse, and on aspect(), which comes from pixelSize(). Screen functions
 * only rescale by that pixel size and hand over to the viewport functions. Nothing is cached, so a
 * changed field or a moved object shows in the next call. The two static functions find cameras by
 * asking the engine for its objects.
 */
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace tk {

TK_REGISTER(Camera) {
    t.field("fieldOfView", &Camera::fieldOfView);
    t.field("orthographic", &Camera::orthographic);
    t.field("orthographicSize", &Camera::orthographicSize);
    t.field("nearClipPlane", &Camera::nearClipPlane);
    t.field("farClipPlane", &Camera::farClipPlane);
    t.field("depth", &Camera::depth);
    // The numbers paired with the names must stay in step with the ClearFlags enum.
    t.field("clearFlags", &Camera::clearFlags, {{"Skybox", 0}, {"SolidColor", 1}, {"DepthOnly", 2}});
    t.field("backgroundColor", &Camera::backgroundColor);
    t.field("rect", &Camera::rect);
    t.field("targetTexture", &Camera::targetTexture);
    t.field("targetWidth", &Camera::targetWidth);
    t.field("targetHeight", &Camera::targetHeight);
    t.field("cullingMask", &Camera::cullingMask);
    t.field("hiddenLayers", &Camera::hiddenLayers);
}

// Hidden layers are tested first, so a layer named in both lists is not drawn.
bool Camera::drawsLayer(const std::string& layer) const {
    if (std::find(hiddenLayers.begin(), hiddenLayers.end(), layer) != hiddenLayers.end()) return false;
    return cullingMask.empty() || std::find(cullingMask.begin(), cullingMask.end(), layer) != cullingMask.end();
}

// A texture target ignores both the screen size and rect. On a 1920x1080 screen, a rect of width
// 0.5 and height 1 gives 960x1080. Both results are at least 1, which keeps the divisions in
// aspect() and the screen conversions away from zero.
Vec2 Camera::pixelSize() const {
    if (!targetTexture.empty()) return {float(std::max(1, targetWidth)), float(std::max(1, targetHeight))};
    Vec2 screen = screenSizeOverride;
    // The override counts only when both of its sides are positive; otherwise the engine's size
    // replaces it whole.
    if (screen.x <= 0 || screen.y <= 0) screen = {float(engine().screenWidth), float(engine().screenHeight)};
    return {std::max(1.0f, screen.x * rect.z), std::max(1.0f, screen.y * rect.w)};
}

float Camera::aspect() const {
    const Vec2 s = pixelSize();
    return s.x / s.y;
}

Mat4 Camera::cameraToWorld() const {
    // Position and rotation only: a scaled camera object does not stretch the view.
    return glm::translate(Mat4(1), transform().position()) * glm::mat4_cast(transform().rotation());
}

Mat4 Camera::worldToCamera() const { return glm::inverse(cameraToWorld()); }

Mat4 Camera::viewMatrixGL() const {
    // The flip is applied after the move into camera space: a point 5 units ahead has z = 5 there
    // and z = -5 here.
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * worldToCamera();
}

Mat4 Camera::projectionMatrixGL() const {
    // Near is kept above zero and far above near, because the projection divides by their
    // difference. With both fields 0 they become 0.0001 and 0.0011.
    const float n = std::max(nearClipPlane, 1e-4f), f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        const float h = orthographicSize, w = h * aspect();
        return glm::ortho(-w, w, -h, h, n, f);
    }
    return glm::perspective(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)), aspect(), n, f);
}

// halfH and halfW are half the view's size, at distance 1 for a perspective camera. With a 90
// degree field of view and aspect 1, the camera-space point (1, 0, 2) gives x = 0.5 + 0.5 * 1 / 2
// = 0.75.
Vec3 Camera::worldToViewportPoint(const Vec3& world) const {
    const Vec3 c = Vec3(worldToCamera() * Vec4(world, 1));
    const float halfH = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f);
    const float halfW = halfH * aspect();
    if (orthographic) return {0.5f + 0.5f * c.x / halfW, 0.5f + 0.5f * c.y / halfH, c.z};
    // Points behind the camera project through it, mirrored, as a pinhole would.
    const float z = std::abs(c.z) < 1e-6f ? 1e-6f : c.z;
    // The depth handed back is the real c.z, not the nudged divisor, so its sign still tells front
    // from back.
    return {0.5f + 0.5f * c.x / (z * halfW), 0.5f + 0.5f * c.y / (z * halfH), c.z};
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
    const Vec3 v = worldToViewportPoint(world);
    const Vec2 s = pixelSize();
    return {v.x * s.x, v.y * s.y, v.z};
}

// The inverse of worldToViewportPoint(). In perspective the offsets grow with v.z: (0.75, 0.5, 2)
// at 90 degrees and aspect 1 returns to camera-space (1, 0, 2). At v.z = 0 every x and y lands on
// the camera's own position.
Vec3 Camera::viewportToWorldPoint(const Vec3& v) const {
    const float halfH = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f);
    const float halfW = halfH * aspect();
    const float sx = (v.x - 0.5f) * 2, sy = (v.y - 0.5f) * 2;
    const Vec3 c = orthographic ? Vec3(sx * halfW, sy * halfH, v.z) : Vec3(sx * halfW * v.z, sy * halfH * v.z, v.z);
    return Vec3(cameraToWorld() * Vec4(c, 1));
}

Vec3 Camera::screenToWorldPoint(const Vec3& s) const {
    const Vec2 size = pixelSize();
    return viewportToWorldPoint({s.x / size.x, s.y / size.y, s.z});
}

Ray Camera::viewportPointToRay(const Vec3& v) const {
    const Vec3 nearPoint = viewportToWorldPoint({v.x, v.y, nearClipPlane});
    // Orthographic rays are parallel; only their origins differ.
    if (orthographic) return {nearPoint, transform().forward()};
    // A second point one unit deeper gives the direction. The two differ by 1 along the forward
    // axis, so the vector to normalise is not zero.
    const Vec3 farPoint = viewportToWorldPoint({v.x, v.y, nearClipPlane + 1});
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Ray Camera::screenPointToRay(const Vec3& s) const {
    const Vec2 size = pixelSize();
    return viewportPointToRay({s.x / size.x, s.y / size.y, 0});
}

Camera* Camera::main(Engine& engine) {
    for (Camera* c : engine.findObjectsOfType<Camera>())
        if (c->isActiveAndEnabled() && c->gameObject().tag == "MainCamera") return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras(Engine& engine) {
    std::vector<Camera*> out;
    for (Camera* c : engine.findObjectsOfType<Camera>())
        if (c->isActiveAndEnabled()) out.push_back(c);
    // A stable sort keeps cameras of equal depth in the order the engine listed them.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

} // namespace tk
