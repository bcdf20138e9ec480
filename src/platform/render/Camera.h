#pragma once
#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace tk {

class Engine;

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1}; // unit length
    Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

// A view of the world. The maths works without a graphics context.
//
// Camera space: x right, y up, z forward (the object's own axes), like the world.
// Viewport points: x and y from (0, 0) at the bottom-left to (1, 1) at the top-right of the
// camera's rectangle, z the distance in front of the camera along its forward axis (negative
// behind it). Screen points are viewport points times the camera's pixel size, origin at the
// bottom-left, z unchanged.
class Camera : public Component {
    TK_COMPONENT(Camera, Component)
public:
    enum class ClearFlags { Skybox = 0, SolidColor = 1, DepthOnly = 2 };

    float fieldOfView = 60;        // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5;    // half the height of the view, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;               // cameras draw in increasing depth
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    Vec4 rect{0, 0, 1, 1};         // viewport on the screen: x, y (from the bottom-left), width, height
    // Draw into a texture instead of the screen; user-interface images show it as "rt:<name>".
    std::string targetTexture;
    int targetWidth = 512;
    int targetHeight = 512;
    // Layers drawn (empty: every layer), and layers never drawn.
    std::vector<std::string> cullingMask;
    std::vector<std::string> hiddenLayers;

    bool drawsLayer(const std::string& layer) const;

    // Size in pixels of what this camera draws into.
    Vec2 pixelSize() const;
    float aspect() const;

    Mat4 worldToCamera() const;
    Mat4 cameraToWorld() const;
    // Matrices for a graphics pipeline that looks along -z (the z axis is flipped, so the
    // picture is not mirrored); clip depth in -1..1.
    Mat4 viewMatrixGL() const;
    Mat4 projectionMatrixGL() const;

    Vec3 worldToViewportPoint(const Vec3& world) const;
    Vec3 worldToScreenPoint(const Vec3& world) const;
    Vec3 viewportToWorldPoint(const Vec3& viewport) const;
    Vec3 screenToWorldPoint(const Vec3& screen) const;
    // A ray from the near plane through the viewport point (z ignored).
    Ray viewportPointToRay(const Vec3& viewport) const;
    Ray screenPointToRay(const Vec3& screen) const;

    // The first active, enabled camera on an object tagged "MainCamera"; null if none.
    static Camera* main(Engine& engine);
    // Every active, enabled camera, in drawing order (depth, then scene order).
    static std::vector<Camera*> allCameras(Engine& engine);

    // The screen size used when the camera draws to the screen; set from the engine's screen
    // unless a test pins it.
    Vec2 screenSizeOverride{0, 0};
};

} // namespace tk
