/*
 * Checks that presses, releases and mouse movement show up frame by frame. Tests queue changes on
 * Input with the inject calls, move to the next frame with advance, and compare held, down and up
 * together. A press and a release of one key that arrive between two frames are spread over the
 * following frames, so neither is lost. The last test goes through Engine, whose frame call does
 * the advancing before a component reads the keys in update.
 */
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

#include <gtest/gtest.h>

namespace tk {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Comparing all three answers at once also catches an edge that shows when it should not: a
// release frame must be exactly not held, not down, up.
struct Seen {
    bool held, down, up;
    bool operator==(const Seen&) const = default;
};

Seen key(const Input& in, const char* name) { return {in.getKey(name), in.getKeyDown(name), in.getKeyUp(name)}; }
Seen pointer(const Input& in) { return {in.pointerHeld(), in.pointerDown(), in.pointerUp()}; }

TEST(InputEdges, KeyGoesDownAndUpInOneFrameEach) {
    Input in;
    in.injectKey("Space", true);
    EXPECT_EQ(key(in, "Space"), (Seen{false, false, false})) << "injection waits for the next frame";
    in.advance(kDt, 800, 600);
    EXPECT_EQ(key(in, "Space"), (Seen{true, true, false}));
    in.advance(kDt, 800, 600);
    EXPECT_EQ(key(in, "Space"), (Seen{true, false, false}));
    in.injectKey("Space", true); // a repeat changes nothing
    in.advance(kDt, 800, 600);
    EXPECT_EQ(key(in, "Space"), (Seen{true, false, false}));
    in.injectKey("Space", false);
    in.advance(kDt, 800, 600);
    EXPECT_EQ(key(in, "Space"), (Seen{false, false, true}));
    in.advance(kDt, 800, 600);
    EXPECT_EQ(key(in, "Space"), (Seen{false, false, false}));
}

TEST(InputEdges, TapBetweenTwoFramesIsSeenDownThenUp) {
    Input in;
    // Pressed as "z" and released as "Z": if these were two keys, the first would stay held.
    in.injectKey("z", true);
    in.injectKey("Z", false);
    in.injectPointer({100, 50}, true);
    in.injectPointer({100, 50}, false);
    in.advance(kDt, 800, 600);
    EXPECT_EQ(key(in, "Z"), (Seen{true, true, false})) << "letters match in either case";
    EXPECT_EQ(pointer(in), (Seen{true, true, false}));
    EXPECT_EQ(in.pointerPosition(), Vec2(100, 50));
    in.advance(kDt, 800, 600);
    EXPECT_EQ(key(in, "z"), (Seen{false, false, true}));
    EXPECT_EQ(pointer(in), (Seen{false, false, true}));
    in.advance(kDt, 800, 600);
    EXPECT_EQ(key(in, "Z"), (Seen{false, false, false}));
    EXPECT_EQ(pointer(in), (Seen{false, false, false}));
}

TEST(InputEdges, PressesBetweenFramesKeepTheirOrder) {
    Input in;
    // Three changes take three frames, one each. The fourth frame has nothing left to show, so the
    // key is merely held.
    for (bool down : {true, false, true}) in.injectKey("Up", down);
    const Seen frames[] = {{true, true, false}, {false, false, true}, {true, true, false}, {true, false, false}};
    for (const Seen& expected : frames) {
        in.advance(kDt, 800, 600);
        EXPECT_EQ(key(in, "Up"), expected);
    }
}

TEST(InputEdges, KeysAreNamedAsSdlNamesThem) {
    // Names are matched without regard to case, and unknown ones are refused.
    EXPECT_TRUE(Input::isKeyName("Left Shift"));
    EXPECT_TRUE(Input::isKeyName("up"));
    EXPECT_FALSE(Input::isKeyName("Warp Drive"));
    Input in;
    in.injectKey("left shift", true);
    in.advance(kDt, 800, 600);
    EXPECT_TRUE(in.getKey("Left Shift"));
    EXPECT_FALSE(in.getKey("Right Shift"));
}

TEST(InputEdges, MouseAxesAreThisFramesMovementScaled) {
    Input in;
    // Sets the starting position, so the movement measured below begins at (10, 10).
    in.injectMouseMove({10, 10});
    in.advance(kDt, 800, 600);
    // These are positions, not distances. The pointer ends at (40, 5), so x moved 30 pixels and
    // reads 3.0, a scale of 0.1. y went from 10 to 5; pixels count downwards, so this reads as
    // +0.5.
    in.injectMouseMove({30, 0});
    in.injectMouseMove({40, 5});
    in.advance(kDt, 800, 600);
    EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(in.getAxis("Mouse Y"), 0.5f) << "moving up the screen is positive";
    EXPECT_EQ(in.mousePosition(), Vec2(40, 5));
    // A frame without movement reads 0 and does not repeat the last value.
    in.advance(kDt, 800, 600);
    EXPECT_EQ(in.getAxis("Mouse X"), 0.0f);
    EXPECT_EQ(in.getAxis("Mouse Y"), 0.0f);
    // A click elsewhere moves the pointer there without counting as a drag.
    in.injectPointer({400, 300}, true);
    in.advance(kDt, 800, 600);
    EXPECT_EQ(in.getAxis("Mouse X"), 0.0f);
    EXPECT_EQ(in.pointerPosition(), Vec2(400, 300));
}

// The engine hands the module its frame before any component updates, so a component sees
// each edge in exactly one update.
class KeyCounter : public Component {
    TK_COMPONENT(KeyCounter, Component)
public:
    int downs = 0, helds = 0;
    void update() override {
        auto* in = engine().module<Input>();
        // A bool adds 0 or 1, so the totals are the numbers of updates that saw the press and the
        // held key.
        downs += in->getKeyDown("Return");
        helds += in->getKey("Return");
    }
};

TK_REGISTER(KeyCounter) {}

TEST(InputEdges, ComponentsSeeAnEdgeInOneUpdate) {
    Engine engine;
    // The engine takes ownership of the module; the returned pointer is good for as long as the
    // engine lives.
    auto* in = engine.addModule(std::make_unique<Input>());
    auto* counter = engine.createObject("Counter")->addComponent<KeyCounter>();
    // One frame passes before the key goes down. Of the five frames after it, one sees the press
    // and all five see the key held.
    engine.frame(kDt);
    in->injectKey("Return", true);
    for (int i = 0; i < 5; ++i) engine.frame(kDt);
    EXPECT_EQ(counter->downs, 1);
    EXPECT_EQ(counter->helds, 5);
}

} // namespace
} // namespace tk
