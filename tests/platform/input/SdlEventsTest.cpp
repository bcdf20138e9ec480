// The window backend hands Input raw SDL events; these are built by hand here.
#include "platform/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace tk {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A key event as a US layout sends it: the label and the place agree.
SDL_Event key(SDL_Keycode sym, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromName(SDL_GetKeyName(sym)); // no keymap without video
    e.key.repeat = repeat;
    return e;
}

SDL_Event mouseButton(bool down, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event finger(Uint32 type, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = 42;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(SdlEvents, KeysByNameAndRepeatsIgnored) {
    Input in;
    SDL_Event events[] = {key(SDLK_LSHIFT, true), key(SDLK_SPACE, true), key(SDLK_SPACE, true, true), key('z', true)};
    for (auto& e : events) in.handleEvent(&e);
    in.advance(kDt, 800, 600);
    EXPECT_TRUE(in.getKeyDown("Left Shift"));
    EXPECT_TRUE(in.getKeyDown("Space"));
    EXPECT_TRUE(in.getKeyDown("Z"));
    SDL_Event up = key(SDLK_SPACE, false), repeat = key(SDLK_SPACE, true, true);
    in.handleEvent(&repeat);
    in.handleEvent(&up);
    in.advance(kDt, 800, 600);
    EXPECT_TRUE(in.getKeyUp("Space"));
    EXPECT_FALSE(in.getKey("Space"));
}

// On AZERTY the key in QWERTY's W place is labelled Z, the one in A's place Q. The game drives
// by place: WASD is the same hand position on every layout.
TEST(SdlEvents, KeysAreReadByTheirPlaceNotTheirLabel) {
    Input in;
    struct { SDL_Keycode label; SDL_Scancode place; } azerty[] = {{'z', SDL_SCANCODE_W}, {'q', SDL_SCANCODE_A}};
    for (auto& k : azerty) {
        SDL_Event e = key(k.label, true);
        e.key.keysym.scancode = k.place;
        in.handleEvent(&e);
    }
    in.advance(kDt, 800, 600);
    EXPECT_TRUE(in.getKey("W"));
    EXPECT_TRUE(in.getKey("A"));
    EXPECT_FALSE(in.getKey("Z"));
    EXPECT_FLOAT_EQ(in.getAxisRaw("Vertical"), 1);
    EXPECT_FLOAT_EQ(in.getAxisRaw("Horizontal"), -1);
}

TEST(SdlEvents, FingersArePlacedInPixelsAndSyntheticDuplicatesDropped) {
    Input in;
    SDL_Event events[] = {
        finger(SDL_FINGERDOWN, 0.25f, 0.5f),
        finger(SDL_FINGERDOWN, 0.9f, 0.9f, SDL_MOUSE_TOUCHID), // a touch made up from the mouse
        mouseButton(true, 5, 5, SDL_TOUCH_MOUSEID),            // a click made up from the touch
    };
    for (auto& e : events) in.handleEvent(&e);
    in.advance(kDt, 1280, 720);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.getTouch(0).position, Vec2(320, 360));
    EXPECT_FALSE(in.getMouseButton(0));
    SDL_Event move = finger(SDL_FINGERMOTION, 0.5f, 0.5f);
    in.handleEvent(&move);
    in.advance(kDt, 1280, 720);
    EXPECT_EQ(in.getTouch(0).deltaPosition, Vec2(320, 0));
}

TEST(SdlEvents, LosingFocusReleasesKeysButtonsAndCancelsTouches) {
    Input in;
    SDL_Event events[] = {key(SDLK_UP, true), mouseButton(true, 10, 10), finger(SDL_FINGERDOWN, 0.1f, 0.1f)};
    for (auto& e : events) in.handleEvent(&e);
    in.advance(kDt, 800, 600);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    in.handleEvent(&focus);
    in.advance(kDt, 800, 600);
    EXPECT_TRUE(in.getKeyUp("Up"));
    EXPECT_FALSE(in.getKey("Up"));
    EXPECT_TRUE(in.getMouseButtonUp(0));
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(in.pointerUp());
    in.advance(kDt, 800, 600);
    EXPECT_EQ(in.touchCount(), 0);
    SDL_Event stillMoving = finger(SDL_FINGERMOTION, 0.2f, 0.2f), lifted = finger(SDL_FINGERUP, 0.2f, 0.2f);
    in.handleEvent(&stillMoving);
    in.handleEvent(&lifted);
    in.advance(kDt, 800, 600);
    EXPECT_EQ(in.touchCount(), 0) << "the cancelled finger does not come back";
}

TEST(SdlEvents, FocusLostRightAfterAPressStillShowsThePress) {
    Input in;
    SDL_Event down = key(SDLK_UP, true);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    in.handleEvent(&down);
    in.handleEvent(&focus);
    in.advance(kDt, 800, 600);
    EXPECT_TRUE(in.getKeyDown("Up"));
    in.advance(kDt, 800, 600);
    EXPECT_TRUE(in.getKeyUp("Up"));
    EXPECT_FALSE(in.getKey("Up"));
}

} // namespace
} // namespace tk
