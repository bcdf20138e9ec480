// The driving scene's own camera: a building between it and the truck pulls it in.
#include "core/GameManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "support/GameContent.h"
#include "world/cameras/SmoothFollowCamera.h"
#include "world/cameras/VeiwTester.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// The follow distance the driving scene sets on its camera.
float cameraDistanceInContent(tk::Engine& e) {
    std::ifstream in(e.contentDir() / "scenes/scene2.json");
    const tk::Json scene = tk::Json::parse(in);
    for (const auto& o : scene["objects"])
        if (o.value("name", "") == "MainCamera")
            for (const auto& c : o["components"])
                if (c["type"] == "SmoothFollowCamera") return c["fields"]["distance"].get<float>();
    return 0;
}

} // namespace

TEST(DrivingCamera, AWallBetweenCameraAndTruckPullsTheCameraIn) {
    GameManager::resetStatics();
    TestWorld w;
    addGamePhysics(w);
    w->settings["start.level"] = "1";
    ASSERT_TRUE(w->loadSceneNow(2)) << w->contentError();
    w.seconds(2); // the truck has settled on its wheels and the camera behind it
    tk::Object* cam = w->findObject("MainCamera");
    ASSERT_NE(cam, nullptr);
    auto* follow = cam->getComponent<SmoothFollowCamera>();
    ASSERT_NE(cam->getComponent<VeiwTester>(), nullptr);
    tk::Object* truckObject = follow->target.get();
    ASSERT_NE(truckObject, nullptr);
    tk::Transform* truck = &truckObject->transform;
    ASSERT_NE(truck, nullptr);
    // Nothing in the way: the road the ray grazes at the truck's wheels does not pull it in.
    const float open = cameraDistanceInContent(w.e());
    EXPECT_FLOAT_EQ(follow->distance, open);

    // A building across the view: a wall a third of the way from the camera to the truck, or a block the
    // camera stands inside (the forward ray starts behind its wall and never meets it).
    const tk::Vec3 from = cam->transform.position(), to = truck->position();
    const tk::Vec3 ahead = glm::normalize(to - from);
    struct Case { const char* name; float depth; float centre; bool drawn; }; // centre: share of the way to the truck
    for (Case c : {Case{"a wall between them", 0.5f, 0.35f, true}, Case{"a block around the camera", 8.0f, 0.2f, true},
                   Case{"a town building (drawn in a batch, its collider alone)", 8.0f, 0.2f, false}}) {
        SCOPED_TRACE(c.name);
        follow->distance = open;
        w.seconds(1);
        tk::Object* building = w->createObject(c.drawn ? "Wall" : "Building99");
        building->transform.setPosition(from + (to - from) * c.centre);
        building->transform.lookAt(to);
        building->addComponent<tk::BoxCollider>()->size = {30, 30, c.depth};
        if (c.drawn) building->addComponent<tk::MeshRenderer>();
        w.seconds(2);
        // In past the building's near face, never nearer than the scene's least distance.
        const tk::Vec3 face = building->transform.position() + ahead * (c.depth / 2);
        EXPECT_GT(glm::dot(cam->transform.position() - face, ahead), 0.0f);
        EXPECT_GE(follow->distance, 4.0f - 1e-3f);
        w->destroy(building);
        w.frames(1);
    }
}
