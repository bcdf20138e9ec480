// The dial, the screen arrow and the ambient props where a player sees them: on the HUD, in the
// town of the driving scene and in the showroom of the menus, each doing its job there.
#include "core/GameManager.h"
#include "core/Player.h"
#include "support/GameContent.h"
#include "world/arrows/arrowF.h"
#include "world/arrows/maparrow.h"

#include <gtest/gtest.h>

namespace {

struct GameScene : TestWorld {
    explicit GameScene(int scene, const char* mode = "LEVELS") {
        GameManager::resetStatics();
        addGamePhysics(*this);
        engine->screenWidth = 1280;
        engine->screenHeight = 720;
        engine->settings["start.mode"] = mode;
        if (!engine->loadSceneNow(scene)) throw std::runtime_error(engine->contentError());
        frames(2);
    }
    tk::Object* at(const std::string& path) {
        tk::Object* o = engine->findObject(path);
        if (!o) throw std::runtime_error("no object " + path);
        return o;
    }
};

bool inside(const tk::Rect& r, float w, float h) { return r.x >= 0 && r.y >= 0 && r.x + r.width <= w && r.y + r.height <= h; }

} // namespace

TEST(PlacedProps, TheHudCarriesASmallDialAndTheScreenArrow) {
    GameScene s(2);
    tk::Object* dial = s.at("Canvas/HUD/Dial");
    ASSERT_TRUE(dial->activeInHierarchy());
    const tk::Rect r = dial->getComponent<arrowF>()->getPanRect();
    EXPECT_TRUE(inside(r, 1280, 720));
    EXPECT_LE(r.width, 720 * 0.15f);                    // small
    EXPECT_LT(r.x + r.width, 1280 * 0.2f);              // at the left edge, far from the minimap
    EXPECT_GT(r.y, 50.0f);                              // under the top banner slots
    EXPECT_LT(r.y + r.height, 720 / 2.0f);              // above the camera button, the steering wheel
                                                        // and the bottom-left medium rectangle
    EXPECT_NE(dial->getComponent<arrowF>()->camera1.get(), nullptr);

    tk::Object* arrow = s.at("Canvas/HUD/Instructions/ScreenArrow");
    EXPECT_TRUE(arrow->activeInHierarchy()); // with the first drive's instructions
    EXPECT_TRUE(inside(arrow->getComponent<maparrow>()->getRect(), 1280, 720));
}

TEST(PlacedProps, TheTownsPropsMoveAndTheBeaconLightsForANearTruck) {
    GameScene s(2, "FREE_RIDE");
    tk::Object* board = s.at("Props/FuelSignWest/Board");
    tk::Object* balloon = s.at("Props/BalloonNorth/Craft");
    const tk::Quat turned = board->transform.rotation();
    const tk::Vec3 drifted = balloon->transform.position();
    s.seconds(1);
    EXPECT_LT(std::abs(glm::dot(board->transform.rotation(), turned)), 0.99999f); // turned
    EXPECT_GT(glm::distance(balloon->transform.position(), drifted), 0.5f);

    tk::Object* lamp = s.at("Props/BeaconBridge/Lamp");
    EXPECT_FALSE(lamp->activeSelf()); // the truck starts far from the bridge
    tk::Object* truck = &GameManager::player->gameObject();
    truck->transform.setPosition(s.at("Props/BeaconBridge")->transform.position() + tk::Vec3(10, 1, 0));
    s.frames(1);
    EXPECT_TRUE(lamp->activeSelf());
}

TEST(PlacedProps, TheShowroomHasItsOwnProps) {
    GameScene s(1);
    tk::Object* board = s.at("ShowroomProps/FuelSign/Board");
    tk::Object* balloon = s.at("ShowroomProps/Balloon/Craft");
    const tk::Quat turned = board->transform.rotation();
    const tk::Vec3 drifted = balloon->transform.position();
    s.seconds(1);
    EXPECT_LT(std::abs(glm::dot(board->transform.rotation(), turned)), 0.99999f); // turned
    EXPECT_GT(glm::distance(balloon->transform.position(), drifted), 0.5f);
}

// Both lanes over the river bridge, from the ramp up to the ramp down, at a truck's bumper, cab
// and tank heights: nothing of the railings stands in them (their ends used to reach into the
// lane where the road bends onto the bridge and stop a truck dead).
TEST(PlacedProps, TheBridgeRailsStandClearOfBothLanes) {
    GameScene s(2, "FREE_RIDE");
    tk::Physics* physics = s->module<tk::Physics>();
    // The bridge road's middle line, where it leaves the level ground on either side.
    const tk::Vec3 line[] = {{-302, 1.5f, 2}, {-324, 3.5f, 4}, {-350, 4.2f, 5}, {-376, 3.5f, 6}, {-398, 1.5f, 8}};
    int rails = 0;
    for (int k = 0; k + 1 < 5; ++k) {
        const tk::Vec3 a = line[k], b = line[k + 1];
        const tk::Vec3 along = glm::normalize(b - a);
        const tk::Vec3 right = glm::normalize(glm::cross(along, tk::kUp));
        for (float lane : {-3.8f, 0.0f, 3.8f}) // a truck's outer sides in either lane, and the middle
            for (float up : {0.5f, 1.5f, 2.8f}) {
                SCOPED_TRACE(testing::Message() << "from x " << a.x << ", lane " << lane << ", " << up << " m up");
                const tk::Vec3 from = a + right * lane + tk::Vec3(0, up, 0);
                tk::RaycastHit hit;
                const bool met = physics->raycast(from, along, glm::length(b - a), hit);
                EXPECT_FALSE(met && hit.objectName.rfind("Rail", 0) == 0) << hit.objectName << " at x " << hit.point.x;
                rails += met && hit.objectName.rfind("Rail", 0) == 0;
            }
    }
    EXPECT_EQ(rails, 0);
    // The railings are there all the same: a ray across the deck meets one at either edge.
    for (float side : {-1.0f, 1.0f}) {
        tk::RaycastHit hit;
        ASSERT_TRUE(physics->raycast({-350, 5, 5}, {0, 0, side}, 10, hit));
        EXPECT_EQ(hit.objectName.rfind("Rail", 0), 0u) << hit.objectName;
    }
}
