/*
 * Checks the camera's mapping from world to viewport and screen against values worked out by hand,
 * then its inverse mappings, rays and graphics matrices against that mapping. The fixture gives
 * each test an engine with a 1280 x 720 screen and one camera tagged as main, which starts in
 * perspective. Viewport points run from 0 to 1, left to right and bottom to top, with the signed
 * distance along the view direction in z. The last test covers how the main camera is chosen and
 * how cameras are ordered.
 */
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

using namespace tk;

namespace {

struct CameraFixture : ::testing::Test {
    Engine engine;
    Camera* cam = nullptr;
    void SetUp() override {
        engine.screenWidth = 1280;
        engine.screenHeight = 720;
        Object* o = engine.createObject("Main Camera");
        o->tag = "MainCamera";
        cam = o->addComponent<Camera>();
    }
};

void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

} // namespace

TEST_F(CameraFixture, PerspectiveProjectsToViewportWithoutMirroring) {
    // Half the vertical field of view is 30 degrees here, so at depth 10 the view reaches 5.77 up
    // and 5.77 * 1.78 = 10.26 sideways.
    const float t = std::tan(glm::radians(30.0f)), aspect = 1280.0f / 720.0f;
    struct Case { Vec3 world, viewport; };
    // The last case lies between centre and edge: at depth 4 the half width is 4.11, so x = 2
    // lands at 0.5 + 0.5 * 2 / 4.11 = 0.74.
    const Case cases[] = {
        {{0, 0, 10}, {0.5f, 0.5f, 10}},
        {{0, 10 * t, 10}, {0.5f, 1, 10}},          // top edge
        {{-10 * t * aspect, 0, 10}, {0, 0.5f, 10}}, // left edge
        {{2, 0, 4}, {0.5f + 0.5f * 2 / (4 * t * aspect), 0.5f, 4}},
    };
    for (const Case& c : cases) expectNear(cam->worldToViewportPoint(c.world), c.viewport);
    EXPECT_LT(cam->worldToViewportPoint({0, 0, -5}).z, 0) << "behind the camera";
    // Screen points are in pixels with y counted upwards, so the top edge is 720, not 0.
    expectNear(cam->worldToScreenPoint({0, 10 * t, 10}), {640, 720, 10});

    // Turned a quarter to the right (positive yaw): it looks along +x and -z is on its right.
    cam->transform().setEulerAngles({0, 90, 0});
    expectNear(cam->worldToViewportPoint({10, 0, 0}), {0.5f, 0.5f, 10});
    EXPECT_GT(cam->worldToViewportPoint({10, 0, -3}).x, 0.5f);
    // Pitched down 30 degrees (positive x), it looks at a point that far below the horizon.
    cam->transform().setEulerAngles({30, 0, 0});
    EXPECT_NEAR(cam->worldToViewportPoint({0, -10 * std::tan(glm::radians(30.0f)), 10}).y, 0.5f, 1e-4f);
}

TEST_F(CameraFixture, OrthographicIgnoresDistance) {
    cam->orthographic = true;
    cam->orthographicSize = 5;
    cam->transform().setPosition({1, 2, 3});
    // orthographicSize is half the height. From x = 1, y = 2 the view ends 8.89 to each side and 5
    // up or down, and the second point still sits in its corner although it is ten times as far
    // away.
    const float w = 5 * 1280.0f / 720.0f;
    expectNear(cam->worldToViewportPoint({1 + w, 7, 13}), {1, 1, 10});
    expectNear(cam->worldToViewportPoint({1 - w, -3, 103}), {0, 0, 100});
    // Looking straight down (a minimap): +z of the world is up on the picture.
    cam->transform().setEulerAngles({90, 0, 0});
    cam->transform().setPosition({0, 50, 0});
    const Vec3 north = cam->worldToViewportPoint({0, 0, 4});
    EXPECT_GT(north.y, 0.5f);
    EXPECT_NEAR(north.z, 50, 1e-3f);
    EXPECT_GT(cam->worldToViewportPoint({3, 0, 0}).x, 0.5f);
}

TEST_F(CameraFixture, RaysAndInverseMappingsStartAtTheNearPlane) {
    cam->transform().setPosition({5, 3, -2});
    cam->transform().setEulerAngles({10, 35, 0});
    cam->nearClipPlane = 0.5f;
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        cam->orthographic = ortho;
        const Vec3 p{12, 1, 9};
        const Vec3 v = cam->worldToViewportPoint(p);
        expectNear(cam->viewportToWorldPoint(v), p, 1e-3f);
        const Ray r = cam->viewportPointToRay(v);
        EXPECT_NEAR(glm::length(r.direction), 1, 1e-5f);
        // The ray starts on the near plane and passes through the point.
        EXPECT_NEAR(glm::dot(r.origin - cam->transform().position(), cam->transform().forward()), 0.5f, 1e-4f);
        // With a unit direction, the length of this cross product is the distance of p from the
        // ray's line.
        const Vec3 along = p - r.origin;
        EXPECT_NEAR(glm::length(glm::cross(along, r.direction)), 0, 1e-3f);
        expectNear(cam->screenPointToRay(cam->worldToScreenPoint(p)).direction, r.direction, 1e-4f);
    }
}

TEST_F(CameraFixture, GraphicsMatricesAgreeWithTheCameraMathsAndKeepTheWinding) {
    cam->transform().setPosition({-4, 6, -20});
    cam->transform().setEulerAngles({15, 20, 0});
    cam->nearClipPlane = 0.3f;
    cam->farClipPlane = 500;
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        cam->orthographic = ortho;
        const Mat4 vp = cam->projectionMatrixGL() * cam->viewMatrixGL();
        // Dividing by w completes the perspective; under an orthographic matrix w is 1 and nothing
        // changes.
        auto ndc = [&](const Vec3& w) { const Vec4 c = vp * Vec4(w, 1); return Vec3(c) / c.w; };
        for (const Vec3& p : {Vec3(0, 0, 0), Vec3(3, 1, 10), Vec3(-8, 4, 30)}) {
            const Vec3 n = ndc(p), v = cam->worldToViewportPoint(p);
            EXPECT_NEAR(n.x * 0.5f + 0.5f, v.x, 1e-4f);
            EXPECT_NEAR(n.y * 0.5f + 0.5f, v.y, 1e-4f);
            EXPECT_GT(n.z, -1);
            EXPECT_LT(n.z, 1);
        }
        const Vec3 f = cam->transform().forward(), pos = cam->transform().position();
        EXPECT_NEAR(ndc(pos + f * 0.3f).z, -1, 1e-3f);
        EXPECT_NEAR(ndc(pos + f * 500.0f).z, 1, 1e-3f);
        // A triangle facing the camera, clockwise as the camera sees it, stays clockwise in
        // normalised device coordinates (y up: a negative signed area), so the renderer's
        // clockwise front faces are the ones turned towards the camera.
        const Vec3 c = pos + f * 10.0f, up = cam->transform().up(), right = cam->transform().right();
        const Vec3 a = ndc(c), b = ndc(c + up), d = ndc(c + right);
        // With a at (0, 0), b at (0, 1) and d at (1, 0) this gives 0 * 0 - 1 * 1 = -1. A mirrored
        // picture would put d at (-1, 0) and give 1.
        const float area = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x);
        EXPECT_LT(area, 0) << "a -> up -> right must turn clockwise on screen";
    }
}

TEST_F(CameraFixture, MainIsTheFirstActiveEnabledTaggedCamera) {
    EXPECT_EQ(Camera::main(engine), cam);
    Object* other = engine.createObject("Minimap Camera");
    Camera* mini = other->addComponent<Camera>();
    // A lower depth sorts first, so the minimap camera leads the list though it was created later;
    // without the tag it is no candidate for main.
    mini->depth = -1;
    mini->targetTexture = "minimap";
    EXPECT_EQ(Camera::main(engine), cam);
    EXPECT_EQ(Camera::allCameras(engine), (std::vector<Camera*>{mini, cam}));
    // With a target texture the camera reports a size of its own, not the 1280 x 720 of the
    // screen.
    EXPECT_EQ(mini->pixelSize(), Vec2(512, 512));
    cam->setEnabled(false);
    EXPECT_EQ(Camera::main(engine), nullptr);
    cam->setEnabled(true);
    cam->gameObject().setActive(false);
    EXPECT_EQ(Camera::main(engine), nullptr);
    other->tag = "MainCamera";
    EXPECT_EQ(Camera::main(engine), mini);
}
