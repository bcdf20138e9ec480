// The showroom camera on every screen shape: as set up from 16:9 on; narrower, it steps back so
// the view is as wide at the truck as at 16:9, and moves so the truck clears the menu column.
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "world/cameras/AspectFraming.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tk;

namespace {

constexpr float kFov = 40;

// Where the target appears across the screen, 0 at the left edge and 1 at the right.
float screenX(const Object& cam, Vec3 target, float aspect) {
    const Vec3 d = target - cam.transform.position();
    const float depth = glm::dot(d, cam.transform.forward());
    const float x = glm::dot(d, cam.transform.right());
    const float halfWidth = depth * std::tan(glm::radians(kFov) / 2) * aspect;
    return 0.5f + 0.5f * x / halfWidth;
}

} // namespace

TEST(AspectFraming, KeepsTheTargetClearOfTheRightPanelOnNarrowScreens) {
    struct Case { int w, h; bool moved; };
    const Case cases[] = {{1920, 1080, false}, {2400, 1080, false}, {2048, 1536, true}, {800, 600, true}};
    for (const Case& c : cases) {
        Engine engine;
        engine.screenWidth = c.w;
        engine.screenHeight = c.h;
        Object* target = engine.createObject("Turntable");
        target->transform.setPosition({0, 0, 20});
        Object* cam = engine.createObject("Camera");
        cam->transform.setPosition({1.5f, 0, 0}); // looking along +z, the target a little left
        cam->addComponent<Camera>()->fieldOfView = kFov;
        auto* framing = cam->addComponent<AspectFraming>();
        framing->target.reset(target);
        framing->rightPanel = 660;
        engine.frame(1.0f / 60);
        const float aspect = float(c.w) / float(c.h);
        const float panelStarts = 1 - 660 / std::max(1440.0f, 1080 * aspect);
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(cam->transform.position() != Vec3(1.5f, 0, 0), c.moved);
        // The truck keeps the share of the screen it had at 16:9 between it and the panel.
        const float at169 = 0.5f - 0.5f * 1.5f / (20 * std::tan(glm::radians(kFov) / 2) * 16 / 9);
        const float room169 = (1 - 660.0f / 1920) - at169;
        if (c.moved) {
            EXPECT_NEAR(panelStarts - screenX(*cam, target->transform.position(), aspect), room169, 0.005f);
        }
    }
}
