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

// which tells a real mouse from SDL_TOUCH_MOUSEID, the id SDL gives to clicks it makes from
// touches.
SDL_Event mouseButton(bool down, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// x and y are fractions of the window from 0 to 1. The finger id is fixed, so events from the same
// device belong to one finger.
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
    // The repeat arrives just before the release. Taken as a new press, it would push the release
    // to a later frame.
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
    // The real finger is the one that counts: 0.25 x 1280 = 320 and 0.5 x 720 = 360.
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.getTouch(0).position, Vec2(320, 360));
    // Otherwise one finger would act twice, as a touch and as a click.
    EXPECT_FALSE(in.getMouseButton(0));
    SDL_Event move = finger(SDL_FINGERMOTION, 0.5f, 0.5f);
    in.handleEvent(&move);
    in.advance(kDt, 1280, 720);
    // The finger is now at 0.5 x 1280 = 640, which is 320 further right than in the last frame.
    EXPECT_EQ(in.getTouch(0).deltaPosition, Vec2(320, 0));
}

TEST(SdlEvents, LosingFocusReleasesKeysButtonsAndCancelsTouches) {
    Input in;
    SDL_Event events[] = {key(SDLK_UP, true), mouseButton(true, 10, 10), finger(SDL_FINGERDOWN, 0.1f, 0.1f)};
    for (auto& e : events) in.handleEvent(&e);
    in.advance(kDt, 800, 600);
    // No release events follow for the key, the button or the finger; this event alone must end
    // all three.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    in.handleEvent(&focus);
    in.advance(kDt, 800, 600);
    // The forced release shows as an ordinary up edge, so code that waits for one still gets it.
    EXPECT_TRUE(in.getKeyUp("Up"));
    EXPECT_FALSE(in.getKey("Up"));
    EXPECT_TRUE(in.getMouseButtonUp(0));
    ASSERT_EQ(in.touchCount(), 1);
    // A cancelled touch stays listed for one frame, so that readers can see the phase, and is gone
    // after the next advance.
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(in.pointerUp());
    in.advance(kDt, 800, 600);
    EXPECT_EQ(in.touchCount(), 0);
    // The same finger goes on sending events after the cancel. Without a new finger-down they must
    // not start a touch.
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
    // Press and focus loss fall between the same two frames. The press takes this frame and the
    // forced release waits for the next, as with a quick tap.
    in.advance(kDt, 800, 600);
    EXPECT_TRUE(in.getKeyDown("Up"));
    in.advance(kDt, 800, 600);
    EXPECT_TRUE(in.getKeyUp("Up"));
    EXPECT_FALSE(in.getKey("Up"));
}

// The screen of every window: all of it from 4:3 on, else the largest 4:3 area centred in it.
TEST(ScreenArea, IsTheLargest4To3AreaCentredInANarrowerWindow) {
    struct Case { int w, h; ScreenArea area; };
    const Case cases[] = {
        {1080, 1920, {1080, 1920, 0, 555, 1080, 810}},
        {1000, 1000, {1000, 1000, 0, 125, 1000, 750}},
        {1023, 768, {1023, 768, 0, 0, 1023, 767}},  // a pixel short of 4:3: one row of bar
        {1024, 768, {1024, 768, 0, 0, 1024, 768}},
        {800, 600, {800, 600, 0, 0, 800, 600}},
        {2400, 1080, {2400, 1080, 0, 0, 2400, 1080}},
        {0, 0, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const ScreenArea a = ScreenArea::inWindow(c.w, c.h);
        EXPECT_EQ(a.windowWidth, c.area.windowWidth);
        EXPECT_EQ(a.windowHeight, c.area.windowHeight);
        EXPECT_EQ(a.x, c.area.x);
        EXPECT_EQ(a.y, c.area.y);
        EXPECT_EQ(a.width, c.area.width);
        EXPECT_EQ(a.height, c.area.height);
        EXPECT_EQ(a.letterboxed(), c.area.height != c.h);
    }
}

// In a 1080x1920 window the screen is 1080x810 from row 555: the mouse and fingers land on it
// shifted by the bar, and a press or a finger that comes down on a bar is not seen at all.
TEST(SdlEvents, ALetterboxedWindowMapsPointersOntoItsScreenAndIgnoresItsBars) {
    const ScreenArea area = ScreenArea::inWindow(1080, 1920);
    Input in;
    SDL_Event downOnScreen = mouseButton(true, 540, 600);
    in.handleEvent(&downOnScreen);
    in.advance(kDt, area);
    EXPECT_TRUE(in.getMouseButtonDown(0));
    EXPECT_EQ(in.mousePosition(), Vec2(540, 45));
    // Dragged onto the bottom bar and let go there: the press ends, off the screen.
    SDL_Event upOnBar = mouseButton(false, 540, 1800);
    in.handleEvent(&upOnBar);
    in.advance(kDt, area);
    EXPECT_TRUE(in.getMouseButtonUp(0));
    EXPECT_EQ(in.mousePosition(), Vec2(540, 1245));

    for (const int y : {0, 554, 1365, 1919}) {
        SCOPED_TRACE("a click at row " + std::to_string(y));
        SDL_Event down = mouseButton(true, 540, y), up = mouseButton(false, 540, y);
        in.handleEvent(&down);
        in.advance(kDt, area);
        EXPECT_FALSE(in.getMouseButtonDown(0));
        EXPECT_FALSE(in.pointerHeld());
        in.handleEvent(&up);
        in.advance(kDt, area);
        EXPECT_FALSE(in.getMouseButtonUp(0));
    }
    SDL_Event barFinger = finger(SDL_FINGERDOWN, 0.5f, 0.1f), barMove = finger(SDL_FINGERMOTION, 0.5f, 0.5f);
    in.handleEvent(&barFinger);
    in.handleEvent(&barMove);
    in.advance(kDt, area);
    EXPECT_EQ(in.touchCount(), 0) << "a finger down on the top bar, even moved onto the screen";
    SDL_Event lift = finger(SDL_FINGERUP, 0.5f, 0.5f);
    in.handleEvent(&lift);
    in.advance(kDt, area);
    EXPECT_EQ(in.touchCount(), 0);

    // Fingers come as 0..1 of the window, not of the screen.
    SDL_Event screenFinger = finger(SDL_FINGERDOWN, 0.25f, 0.5f);
    in.handleEvent(&screenFinger);
    in.advance(kDt, area);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.getTouch(0).position, Vec2(270, 405));
    EXPECT_TRUE(in.pointerDown());
    // Injected positions are window pixels too.
    in.injectTouch(1, {100, 555}, true);
    in.injectTouch(2, {100, 554}, true);
    in.advance(kDt, area);
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.getTouch(1).position, Vec2(100, 0));
}

} // namespace
} // namespace tk
