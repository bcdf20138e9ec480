// Game controllers through SDL's virtual joysticks, plugged in and out while the game runs.
#include "platform/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace tk {
namespace {

// Virtual pads live in SDL's process-wide state and not in Input, so TearDown must detach them or
// the next test would count them too.
struct Pads : ::testing::Test {
    void SetUp() override { in.openDevices(); }
    void TearDown() override {
        while (SDL_NumJoysticks() > 0 && SDL_JoystickIsVirtual(0)) SDL_JoystickDetachVirtual(0);
        // Drains the removal events, which would otherwise wait in the queue for the next test.
        frame();
    }
    // Returns the device index, or a negative number on failure. The axis and button counts cover
    // SDL's controller enums, so tests can use those values as raw indices.
    int plug(const char* name) {
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = name;
        return SDL_JoystickAttachVirtualEx(&d);
    }
    // Finds a joystick that is already open, and gives null otherwise. Call it after a frame() in
    // which Input has handled the plug event.
    SDL_Joystick* opened(int deviceIndex) { return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(deviceIndex)); }
    // Hands over all waiting events before advance, so that they count in this frame.
    void frame() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) in.handleEvent(&e);
        in.advance(1.0f / 60.0f, 800, 600);
    }
    Input in;
};

TEST_F(Pads, PluggedPadSteersAndPressesAndUnpluggingReleases) {
    const int pad = plug("Test Pad");
    ASSERT_GE(pad, 0) << SDL_GetError();
    frame();
    ASSERT_EQ(in.controllerCount(), 1);
    SDL_Joystick* j = opened(pad);
    ASSERT_NE(j, nullptr);
    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTY, -32768); // pushed away: up
    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_A, 1);
    frame();
    frame(); // the virtual pad reports its new state on the next update
    // Full left and full up would have length 1.414; brought back to length 1, each part is 0.707.
    // SDL's y axis points down, hence the positive vertical value.
    EXPECT_NEAR(in.getAxis("Horizontal"), -0.707f, 0.01f) << "a diagonal stick, as round as the pad";
    EXPECT_NEAR(in.getAxis("Vertical"), 0.707f, 0.01f);
    EXPECT_FLOAT_EQ(in.getAxis("Right Trigger"), 1);
    EXPECT_TRUE(in.getControllerButton("a"));

    // 3000 of 32767 is about 0.09, which must read as exactly 0.
    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, 3000); // inside the dead zone
    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTY, 0);
    frame();
    frame();
    EXPECT_EQ(in.getAxis("Horizontal"), 0);

    // SDL wants the device index here, not the instance id. Button A is still pressed at this
    // point, so its release below must come from the unplugging.
    SDL_JoystickDetachVirtual(pad);
    frame();
    frame();
    EXPECT_EQ(in.controllerCount(), 0);
    EXPECT_FALSE(in.getControllerButton("a")) << "a pad pulled out leaves nothing held";
}

TEST_F(Pads, AccelerometerListedAsAJoystickIsNoController) {
    // plug declares it a game controller like the other pad, so the name is what sets it apart.
    ASSERT_GE(plug("Android Accelerometer"), 0) << SDL_GetError();
    frame();
    EXPECT_EQ(in.controllerCount(), 0);
}

} // namespace
} // namespace tk
