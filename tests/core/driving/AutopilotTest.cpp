// The autopilot's driving decisions, and the minimap's placement of its markers.
#include "app/Autopilot.h"
#include "platform/minimap/Minimap.h"
#include "platform/render/Camera.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

// North 200 m, then a right-angle bend to the east for 200 m.
const std::vector<tk::Vec3> kBend = {{0, 0, 0}, {0, 0, 100}, {0, 0, 200}, {100, 0, 200}, {200, 0, 200}};

} // namespace

TEST(Autopilot, SteersForThePointAheadOnTheRoute) {
    const struct { tk::Vec3 pos; float yaw; float sign; } cases[] = {
        {{0, 0, 20}, 0, 0},       // on the line, heading along it
        {{-4, 0, 20}, 0, +1},     // left of the road: turn right
        {{4, 0, 20}, 0, -1},      // right of it: turn left
        {{0, 0, 195}, 0, +1},     // at the bend to the east
        {{0, 0, 20}, 30, -1},     // heading off to the right
    };
    for (auto c : cases) {
        size_t seg = 0;
        const Autopilot::Command cmd = Autopilot::drive(kBend, seg, c.pos, c.yaw, 20);
        if (c.sign == 0) EXPECT_NEAR(cmd.steer, 0, 0.05f);
        else EXPECT_GT(cmd.steer * c.sign, 0.1f) << c.pos.x << " " << c.pos.z << " yaw " << c.yaw;
    }
}

TEST(Autopilot, SlowsForBendsAndTheEndOfTheRoute) {
    size_t seg = 0;
    const auto start = Autopilot::drive(kBend, seg, {0, 0, 2}, 0, 0);
    EXPECT_GT(start.throttle, 0.5f);
    EXPECT_EQ(start.brake, 0);
    seg = 0;
    EXPECT_EQ(Autopilot::drive(kBend, seg, {0, 0, 60}, 0, 55).brake, 0);  // bend still far away
    seg = 0;
    EXPECT_GT(Autopilot::drive(kBend, seg, {0, 0, 170}, 0, 60).brake, 0);  // bend close: brake
    seg = 0;
    EXPECT_GT(Autopilot::drive(kBend, seg, {185, 0, 200}, 90, 60).brake, 0);  // the end is near
}

TEST(Autopilot, KeepsItsPlaceOnTheRouteAndNeedsOne) {
    size_t seg = 0;
    Autopilot::drive(kBend, seg, {150, 0, 200}, 90, 30);
    EXPECT_EQ(seg, 3u);
    // Back near the start (reversing out of trouble) the route is not driven again.
    Autopilot::drive(kBend, seg, {0, 0, 10}, 0, 5);
    EXPECT_EQ(seg, 3u);
    size_t none = 0;
    const auto hold = Autopilot::drive({{0, 0, 0}}, none, {0, 0, 0}, 0, 10);
    EXPECT_EQ(hold.brake, 1);
    EXPECT_EQ(hold.throttle, 0);
}

TEST(Minimap, PlacesAndClampsMarkers) {
    // 200 m across on a 300-unit image: 1.5 units a metre, north up, y down.
    EXPECT_EQ(tk::MinimapMarker::mapOffset({60, 0, 40}, {10, 150, -10}, 100, {300, 300}), tk::Vec2(75, -75));
    const tk::Vec2 far = tk::MinimapMarker::clampToRim({600, -300}, {300, 300}, 20);
    EXPECT_FLOAT_EQ(far.x, 130);
    EXPECT_FLOAT_EQ(far.y, -65);
    EXPECT_EQ(tk::MinimapMarker::clampToRim({10, 10}, {300, 300}, 20), tk::Vec2(10, 10));
}

TEST(Minimap, FollowsTheTruckAndHidesMarkersWithoutTarget) {
    TestWorld w;
    tk::Object* truck = w.object("Truck");
    truck->tag = "Player";
    truck->transform.setPosition({30, 2, 40});
    tk::Object* cam = w.object("MapCamera");
    cam->addComponent<tk::Camera>()->orthographicSize = 50;
    auto* mapCam = cam->addComponent<tk::MinimapCamera>();
    tk::Object* station = w.object("Station");
    station->tag = "OilStation";
    station->transform.setPosition({30, 0, 65});
    tk::Object* view = w.object("View");
    view->addComponent<tk::RectTransform>()->sizeDelta = {200, 200};
    tk::Object* marker = w.object("Marker", view);
    marker->addComponent<tk::RectTransform>();
    auto* image = marker->addComponent<tk::Image>();
    auto* m = marker->addComponent<tk::MinimapMarker>();
    m->mapCamera.reset(mapCam);
    m->targetTag = "OilStation";
    w.frames(2);
    EXPECT_EQ(cam->transform.position(), tk::Vec3(30, 152, 40));
    EXPECT_NEAR(glm::dot(cam->transform.forward(), tk::Vec3(0, -1, 0)), 1.0f, 1e-5f);
    EXPECT_EQ(marker->getComponent<tk::RectTransform>()->anchoredPosition, tk::Vec2(0, -50));
    EXPECT_TRUE(image->enabled());
    station->setActive(false);  // the used station disappears from the map
    w.frames(1);
    EXPECT_FALSE(image->enabled());
}
