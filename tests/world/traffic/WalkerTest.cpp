// The keyboard-driven walker and the object that keeps facing its target.
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "support/TestWorld.h"
#include "world/traffic/MoveAI.h"
#include "world/traffic/NewBehaviourScript.h"

#include <gtest/gtest.h>

namespace {

struct Walker : ::testing::Test {
    TestWorld w;
    tk::Input* input = w->addModule(std::make_unique<tk::Input>());
    tk::Object* person = nullptr;
    NewBehaviourScript* walk = nullptr;

    void SetUp() override {
        // Physics is added before the ground collider and the character controller are created.
        w->addModule(std::make_unique<tk::Physics>());
        tk::Object* ground = w.object("Ground");
        // The ground is 1 thick, so centring it at -0.5 puts its surface at y 0.
        ground->transform.setPosition({0, -0.5f, 0});
        ground->addComponent<tk::BoxCollider>()->size = {400, 1, 400};
        person = w.object("Person");
        person->transform.setPosition({0, 3, 0});
        person->addComponent<tk::CharacterController>();
        walk = person->addComponent<NewBehaviourScript>();
        walk->rotateSpeed = 2;
        walk->speed = 3;
    }
};

TEST_F(Walker, WithoutInputOnlyFallsToTheGround) {
    w.seconds(2);
    const tk::Vec3 p = person->transform.position();
    EXPECT_NEAR(p.x, 0, 1e-3);
    EXPECT_NEAR(p.z, 0, 1e-3);
    // The person started at 3 and comes to rest with its origin about 1 above the surface.
    EXPECT_NEAR(p.y, 1, 0.1) << "standing on the ground";
    EXPECT_NEAR(person->transform.eulerAngles().y, 0, 1e-3);
}

TEST_F(Walker, VerticalAxisWalksForwardAndHorizontalTurnsPerFrame) {
    // Gives the person time to land before the first key, so that falling and walking are not
    // mixed.
    w.seconds(1);
    input->injectKey("Up", true);
    w.seconds(2);
    const tk::Vec3 walked = person->transform.position();
    EXPECT_NEAR(walked.x, 0, 1e-3);
    EXPECT_GT(walked.z, 3) << "most of 2 s at 3 units a second";
    // 3 units a second for 2 s make 6, plus a little slack. The lower bound is loose so that the
    // axis may take time to build up after the key goes down.
    EXPECT_LT(walked.z, 6.1);
    input->injectKey("Up", false);
    input->injectKey("Right", true);
    w.seconds(1);
    input->injectKey("Right", false);
    w.frames(1);
    const float turned = person->transform.eulerAngles().y;
    // At most 2 degrees a frame, whatever the frame time: 60 frames turn up to 120 degrees.
    EXPECT_GT(turned, 30);
    // 60 frames and the one after the release turn at most 61 x 2 = 122 degrees, well below 360,
    // so the angle cannot have wrapped round.
    EXPECT_LE(turned, 122);
}

TEST(MoveAI, FacesItsTargetEveryFrame) {
    TestWorld w;
    tk::Object* watcher = w.object("Watcher");
    tk::Object* goal = w.object("Goal");
    auto* m = watcher->addComponent<MoveAI>();
    w.frames(1); // no target: nothing happens
    EXPECT_EQ(watcher->transform.rotation(), tk::Quat(1, 0, 0, 0));
    m->target.object.reset(goal);
    // The watcher stands at the origin, so the normalised position is the direction it must face.
    // The targets lie to the side, above and behind, and below, which tests pitch as well as
    // heading.
    for (tk::Vec3 at : {tk::Vec3(10, 0, 0), tk::Vec3(0, 5, -5), tk::Vec3(-3, -4, 0)}) {
        goal->transform.setPosition(at);
        w.frames(1);
        EXPECT_NEAR(glm::distance(watcher->transform.forward(), glm::normalize(at)), 0, 1e-5);
    }
}

} // namespace
