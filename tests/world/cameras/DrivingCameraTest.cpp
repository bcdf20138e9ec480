// The driving scene's own camera: a building between it and the truck pulls it in.
#include "core/GameManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "support/GameContent.h"
#include "world/cameras/SmoothFollowCamera.h"
#include "world/cameras/VeiwTester.h"

#include <gtest/gtest.h>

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

    // A wall across the view, halfway from the camera to the truck.
    const tk::Vec3 from = cam->transform.position(), to = truck->position();
    tk::Object* wall = w->createObject("Wall");
    wall->transform.setPosition((from + to) * 0.5f);
    wall->transform.lookAt(to);
    wall->addComponent<tk::BoxCollider>()->size = {30, 30, 0.5f};
    wall->addComponent<tk::MeshRenderer>();
    w.seconds(2);
    // Pulled in as far as the wall (its faces, seen from inside, are not drawn) or past it, and
    // never nearer than the scene's least distance.
    const float thickness = 0.5f;
    EXPECT_GT(glm::dot(cam->transform.position() - wall->transform.position(), glm::normalize(to - from)), -thickness / 2);
    EXPECT_GE(follow->distance, 4.0f - 1e-3f);
    EXPECT_LT(glm::length(cam->getComponent<VeiwTester>()->lastInterruptedPoint() - wall->transform.position()), 15.0f);
}
