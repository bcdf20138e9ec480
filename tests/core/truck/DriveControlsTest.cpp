/*
 * Drives a truck through its on-screen controls and checks what reaches the vehicle. Each test
 * builds its own world around one starting controls type, injects touches at the screen position
 * of a named control, and steps engine frames so that the touch passes through the UI and the
 * driver into the vehicle's inputs. Touches and their effects are only seen when a frame runs, so
 * every injection is followed by at least one frame before anything is checked.
 */
#include "platform/physics/TestTruck.h"

#include "core/GameManager.h"
#include "core/TruckDriver.h"
#include "platform/core/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/DriveControls.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

#include <gtest/gtest.h>

using namespace tk;

namespace {

// A fixed step lets frame counts stand for time: 180 frames are 3 seconds.
constexpr float kDt = 1.0f / 60.0f;

// The content's on-screen controls over a truck with its driver, the game state beside them,
// and fingers routed to the buttons.
struct ControlsWorld : PhysicsWorld {
    // These pointers own nothing; the modules, for instance, are handed to the engine as
    // unique_ptr.
    Input* input = nullptr;
    GameManager* gm = nullptr;
    VehicleController* vc = nullptr;
    TruckDriver* driver = nullptr;
    DriveControls* controls = nullptr;
    // The next free touch id, so that each hold() is a new finger. Tests that inject touches
    // directly choose their own ids, such as 9 after a single hold() has used 0.
    int fingers = 0;

    explicit ControlsWorld(int startType) : PhysicsWorld(true, std::filesystem::path(TANKER_SOURCE_DIR) / "content") {
        GameManager::resetStatics();
        input = engine.addModule(std::make_unique<Input>());
        engine.addModule(std::make_unique<UISystem>(engine));
        gm = engine.createObject("GameManager")->addComponent<GameManager>();
        std::string error;
        Object* ui = SceneLoader::instantiate(engine, "drive_controls", nullptr, error);
        EXPECT_TRUE(ui) << error;
        // A failed load is recorded but does not end the constructor; controls is then null, and
        // centreOf() and hold() need it set.
        controls = ui ? ui->getComponent<DriveControls>() : nullptr;
        vc = buildTruck(*this);
        driver = vc->gameObject().addComponent<TruckDriver>();
        // The driver goes through one frame before its type is set.
        engine.frame(kDt);
        driver->setControlsType(startType); // as the level set-up does
        run(1, kDt);
    }
    // Static state outlives the world, so it is cleared here as well as at the start, and a type
    // chosen in one test does not carry into the next.
    ~ControlsWorld() { GameManager::resetStatics(); }

    Vec2 centreOf(const char* path) {
        // The path is relative to the controls object and must name an existing child, since the
        // result is used unchecked.
        Object* o = controls->gameObject().find(path);
        return o->getComponent<RectTransform>()->screenRect().center();
    }
    // A finger held on a control for some frames, then lifted.
    void hold(const char* path, int frames) {
        const Vec2 at = centreOf(path);
        const int f = fingers++;
        input->injectTouch(f, at, true);
        for (int i = 0; i < frames; ++i) engine.frame(kDt);
        input->injectTouch(f, at, false);
        // The lift needs a frame of its own, so a hold lasts frames + 1 frames in all. Callers can
        // then check the released state at once, as the throttle test does.
        engine.frame(kDt);
    }
};

} // namespace

TEST(DriveControls, ShowTheControlsOfTheStartingTypeAndCycleThem) {
    ControlsWorld w(2);
    ASSERT_TRUE(w.controls);
    EXPECT_EQ(w.driver->controls.get(), w.controls);
    EXPECT_EQ(w.driver->controlsType(), 2);
    auto shown = [&](const char* path) { return w.controls->gameObject().find(path)->activeSelf(); };
    auto icon = [&] { return w.controls->controlsIcon->sprite.name; };
    EXPECT_FALSE(shown("Arrows"));
    EXPECT_FALSE(shown("SteeringWheel"));
    // Types count from 1 but icons from 0, so type 2 uses entry 1.
    EXPECT_EQ(icon(), w.controls->controlIcons[1].name);

    w.hold("Controls", 2); // a click on the controls button
    EXPECT_EQ(w.driver->controlsType(), 3);
    EXPECT_EQ(w.gm->controlsType, 3) << "the game keeps the choice for the next drive";
    EXPECT_TRUE(shown("SteeringWheel"));
    EXPECT_EQ(icon(), w.controls->controlIcons[2].name);
    // Type 3 is the last, so this click wraps round to 1.
    w.hold("Controls", 2);
    EXPECT_EQ(w.driver->controlsType(), 1);
    EXPECT_EQ(w.gm->controlsType, 1);
    EXPECT_TRUE(shown("Arrows"));
    EXPECT_FALSE(shown("SteeringWheel"));
    EXPECT_EQ(icon(), w.controls->controlIcons[0].name);
}

TEST(DriveControls, ResetButtonPutsTheTruckBackOnItsWheels) {
    ControlsWorld w(1);
    // A roll of 100 degrees tips the truck past its side: its up vector's y is cos 100°, about
    // -0.17.
    w.vc->transform().setRotation(glm::angleAxis(glm::radians(100.0f), kForward));
    w.run(0.2f, kDt);
    ASSERT_TRUE(w.vc->upsideDown());
    w.hold("Reset", 2);
    w.run(2, kDt);
    // 0.95 allows a remaining tilt of about 18 degrees.
    EXPECT_GT(w.vc->transform().up().y, 0.95f);
}

TEST(DriveControls, HeldButtonsDriveTheTruck) {
    ControlsWorld w(1);
    const Vec3 start = w.vc->transform().position();
    w.hold("Accelerate", 180);
    EXPECT_GT(w.vc->transform().position().z, start.z + 2);
    EXPECT_EQ(w.vc->inputs().throttle, 0); // let go
    const Vec2 right = w.centreOf("Arrows/Right");
    w.input->injectTouch(9, right, true);
    w.engine.frame(kDt);
    w.engine.frame(kDt);
    EXPECT_EQ(w.vc->inputs().steer, 1.0f);
    w.input->injectTouch(9, right, false);
    w.engine.frame(kDt);
    w.engine.frame(kDt);
    EXPECT_EQ(w.vc->inputs().steer, 0.0f);
}

TEST(DriveControls, SteeringWheelTurnsWithTheFingerAndReturnsWhenLetGo) {
    ControlsWorld w(3);
    const Vec2 c = w.centreOf("SteeringWheel");
    // A finger on the wheel's rim at its top moves a quarter turn clockwise, to its right side.
    w.input->injectTouch(0, c + Vec2(0, -120), true);
    w.engine.frame(kDt);
    for (int i = 1; i <= 10; ++i) {
        // Screen y grows downwards, so -90 degrees is the top and a growing angle runs clockwise.
        // The steps go from -81 degrees at i = 1 to 0 at i = 10, which is the right side.
        const float a = glm::radians(-90.0f + 9.0f * float(i));
        w.input->injectTouch(0, c + 120.0f * Vec2(std::cos(a), std::sin(a)), true);
        w.engine.frame(kDt);
    }
    EXPECT_NEAR(w.controls->wheelAngle(), 90, 0.5f);
    EXPECT_NEAR(w.vc->inputs().steer, 0.5f, 0.01f);
    EXPECT_NEAR(w.controls->steeringWheel->transform.localEulerAngles().z, 90, 0.5f);
    w.input->injectTouch(0, c + Vec2(120, 0), false);
    for (int i = 0; i < 30; ++i) w.engine.frame(kDt);
    // The comparison is exact: within the 30 frames, half a second, the wheel must land on zero
    // and not just approach it.
    EXPECT_EQ(w.controls->wheelAngle(), 0);
}
