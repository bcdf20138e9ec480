// Props that react to the game: hidden when play stops, shown near the players, a touch sound.
#include "core/GameManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "support/TestWorld.h"
#include "world/props/aaaa.h"
#include "world/props/playAudio.h"
#include "world/props/soundplay.h"

#include <gtest/gtest.h>

namespace {

struct Props : ::testing::Test {
    TestWorld w;
    // The manager keeps static state that would otherwise carry over from one test to the next in
    // the same process. Fixtures that override SetUp call this one first.
    void SetUp() override { GameManager::resetStatics(); }
    // The world is a member and is destroyed after TearDown, so its objects still exist while the
    // statics are reset.
    void TearDown() override { GameManager::resetStatics(); }
};

TEST_F(Props, HiddenWhenPlayStopsAndNeverShownAgain) {
    auto* gm = w.object("GameManager")->addComponent<GameManager>();
    tk::Object* smoke = w.object("Smoke");
    w.object("Hider")->addComponent<aaaa>()->aa.reset(smoke);
    for (GAME_STATUS s : {GAME_STATUS::BEGIN, GAME_STATUS::GAME_PLAY}) {
        gm->gameStatus = s;
        w.frames(3);
        EXPECT_TRUE(smoke->activeSelf()) << toString(s);
    }
    for (GAME_STATUS stop : {GAME_STATUS::PAUSE, GAME_STATUS::GAME_OVER, GAME_STATUS::SUCCESS}) {
        // The previous pass left the smoke hidden, and the hider does not bring it back, so the
        // test shows it again by hand.
        smoke->setActive(true);
        gm->gameStatus = GAME_STATUS::GAME_PLAY;
        // One frame in play lets the hider see the change from playing to stopped for each of the
        // three states.
        w.frames(1);
        gm->gameStatus = stop;
        w.frames(1);
        EXPECT_FALSE(smoke->activeSelf()) << toString(stop);
        gm->gameStatus = GAME_STATUS::GAME_PLAY; // resumed
        w.frames(3);
        EXPECT_FALSE(smoke->activeSelf()) << "stays hidden after " << toString(stop);
    }
}

TEST_F(Props, HiderWithoutAnObjectDoesNothing) {
    w.object("GameManager")->addComponent<GameManager>()->gameStatus = GAME_STATUS::GAME_OVER;
    w.object("Hider")->addComponent<aaaa>();
    w.frames(2);
    // The one line accepted at the end of the log is the manager's own, so a complaint from the
    // hider after it would fail the test.
    EXPECT_TRUE(w->log().lines().empty() || w->log().lines().back() == "Singelton Created...");
}

// Puts eight trucks 100 to 107 units from the post, which stands at the origin, so nothing is in
// range until a test moves a truck closer.
struct Proximity : Props {
    tk::Object* lamp = w.object("Lamp");
    tk::Object* near = w.object("Near");
    std::vector<tk::Object*> trucks;
    playAudio* p = nullptr;
    void SetUp() override {
        Props::SetUp();
        p = w.object("Post")->addComponent<playAudio>();
        p->aa.reset(lamp);
        // Makes the eight separate fields addressable by number: truck i goes into slot i, so
        // trucks[3] is player3 and trucks[7] is player7.
        tk::TransformRef* slots[] = {&p->player, &p->player1, &p->player2, &p->player3,
                                     &p->player4, &p->player5, &p->player6, &p->player7};
        for (int i = 0; i < 8; ++i) {
            trucks.push_back(w.object("Truck" + std::to_string(i)));
            trucks.back()->transform.setPosition({0, 0, 100.0f + i});
            slots[i]->object.reset(trucks.back());
        }
    }
};

TEST_F(Proximity, ShownOnlyWithinThirtyUnits) {
    // Exactly 30 counts as outside. The last case follows two hidden ones, so it also shows that
    // the lamp comes back on.
    const struct { float distance; bool shown; } cases[] = {{29.9f, true}, {30, false}, {31, false}, {0, true}};
    for (const auto& c : cases) {
        trucks[3]->transform.setPosition({0, c.distance, 0}); // straight up counts as well
        w.frames(1);
        EXPECT_EQ(lamp->activeSelf(), c.shown) << c.distance;
    }
}

TEST_F(Proximity, AnyOfTheEightCountsAndUnsetOnesAreIgnored) {
    w.frames(1);
    EXPECT_FALSE(lamp->activeSelf());
    // The cleared slots come before the one that is used next, so a search that gave up at an
    // empty slot would miss truck 7.
    p->player3.object.reset();
    p->player6.object.reset();
    // The distance is the square root of 20² + 20², about 28.3, just inside the 30 units although
    // the two offsets add up to 40.
    trucks[7]->transform.setPosition({20, 0, 20});
    w.frames(1);
    EXPECT_TRUE(lamp->activeSelf());
    // This was the only truck in range and its slot is not cleared by the test, so the lamp goes
    // dark only if a reference to a destroyed object counts as unset.
    w->destroy(trucks[7]);
    w.frames(2);
    EXPECT_FALSE(lamp->activeSelf()) << "a destroyed truck is not near";
}

struct TouchSound : Props {
    // Both modules are added while the fixture is constructed, so they are in place before SetUp
    // creates the audio source.
    tk::Input* input = w->addModule(std::make_unique<tk::Input>());
    tk::Audio* audio = w->addModule(std::make_unique<tk::Audio>()); // keeps each voice's clock, no device
    tk::AudioSource* horn = nullptr;
    int plays = 0;
    void SetUp() override {
        Props::SetUp();
        tk::Object* o = w.object("Horn");
        horn = o->addComponent<tk::AudioSource>();
        horn->clip = "horn";
        horn->loop = true; // never ends by itself, so only a restart brings its clock back to 0
        o->addComponent<soundplay>()->sound.reset(horn);
    }
    // Counts the frames in which the sound started from its beginning.
    void frame() {
        w.frames(1);
        // The clock reads 0 only in the frame of a start, because later frames move it on.
        // isPlaying() keeps a horn that has not started, whose clock may also read 0, from being
        // counted.
        if (horn->isPlaying() && horn->time() == 0) ++plays;
    }
};

TEST_F(TouchSound, PlaysOncePerPressNotWhileHeld) {
    input->injectPointer({200, 300}, true);
    // The press lasts 30 frames and must count once; the 5 frames after the release must add
    // nothing.
    for (int i = 0; i < 30; ++i) frame();
    input->injectPointer({200, 300}, false);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(plays, 1);
    // The horn is still looping here, so the second count comes from a restart that puts its clock
    // back to 0.
    input->injectTouch(0, {50, 60}, true);
    frame();
    input->injectTouch(0, {50, 60}, false);
    frame();
    EXPECT_EQ(plays, 2) << "a finger counts like the mouse";
}

} // namespace
