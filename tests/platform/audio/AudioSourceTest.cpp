/*
 * Checks how an AudioSource component maps its object's life onto voices of the Audio module.
 * Sources are built on inactive objects, set up, then activated, and simulated time moves their
 * clocks. The tests read both the source's own state and the module's voice count, so a leaked or
 * stacked voice shows up. They also cover pausing, loss of focus, spatial volume and pan, and a
 * world that has no Audio module.
 */
#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace tk {
namespace {

struct AudioWorld : TestWorld {
    // The engine takes ownership of the module; the audio pointer only borrows it and is valid as
    // long as the engine keeps the module. No device is opened, so the tests need no sound
    // hardware.
    AudioWorld() { audio = engine->addModule(std::make_unique<Audio>()); }
    // A source on an inactive object, so its fields are set before it first wakes.
    AudioSource* source(const std::string& clip, bool loop, bool playOnAwake, bool withAudio = true) {
        Object* o = object("Speaker");
        o->setActive(false);
        auto* s = o->addComponent<AudioSource>();
        s->clip = clip;
        s->loop = loop;
        s->playOnAwake = playOnAwake;
        return s;
    }
    Audio* audio = nullptr;
};

TEST(AudioSource, PlayOnAwakePlaysOnEveryEnable) {
    AudioWorld w;
    AudioSource* music = w.source("music_road", true, true);
    EXPECT_FALSE(music->isPlaying());
    music->gameObject().setActive(true);
    EXPECT_TRUE(music->isPlaying()) << "plays as it becomes active";
    w.seconds(0.5f);
    EXPECT_GT(music->time(), 0.4f);

    music->gameObject().setActive(false);
    EXPECT_FALSE(music->isPlaying()) << "deactivation stops it";
    music->gameObject().setActive(true);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->time(), 0) << "and it starts over";

    music->setEnabled(false);
    EXPECT_FALSE(music->isPlaying());
    music->setEnabled(true);
    EXPECT_TRUE(music->isPlaying()) << "enabling the source itself plays it too";
    // Three starts have happened by now, and a count of 1 shows that each stop gave up its voice.
    EXPECT_EQ(w.audio->playingCount(), 1);
}

TEST(AudioSource, WithoutPlayOnAwakeEnablingStaysSilent) {
    AudioWorld w;
    AudioSource* s = w.source("horn", false, false);
    s->gameObject().setActive(true);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(w.audio->playingCount(), 0);
}

TEST(AudioSource, PlayStartsFromTheBeginningAndOneShotsEnd) {
    AudioWorld w;
    AudioSource* s = w.source("crash", false, false);
    s->gameObject().setActive(true);
    s->play();
    w.seconds(0.5f);
    EXPECT_GT(s->time(), 0.4f);
    // Calling play on a source that is already playing rewinds the clock to 0 and still leaves one
    // voice.
    s->play();
    EXPECT_EQ(s->time(), 0);
    EXPECT_EQ(w.audio->playingCount(), 1) << "a replay does not stack voices";
    w.seconds(w.audio->clipLength("crash") + 0.1f);
    EXPECT_FALSE(s->isPlaying());
    s->play();
    s->stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSource, DisabledSourceDoesNotPlay) {
    AudioWorld w;
    AudioSource* s = w.source("click", false, false);
    s->play(); // its object is inactive
    EXPECT_FALSE(s->isPlaying());
    s->gameObject().setActive(true);
    // The two conditions are tested apart: above, the component is enabled on an inactive object;
    // here the object is active and the component is disabled.
    s->setEnabled(false);
    s->play();
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSource, PauseFlagKeepsSourcesWhereTheyAre) {
    AudioWorld w;
    AudioSource* s = w.source("click", false, true);
    w.audio->setPaused(true);
    s->gameObject().setActive(true);
    w.seconds(1);
    // Paused is not stopped: the source still reports playing, while its clock stays at 0 through
    // a whole second.
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
    w.audio->setPaused(false);
    w.seconds(0.5f);
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSource, LiveVolumeAndPitchChanges) {
    AudioWorld w;
    AudioSource* s = w.source("chime", false, true);
    s->gameObject().setActive(true);
    s->setPitch(2);
    s->setVolume(0.3f);
    // At pitch 2 the clip needs 0.5 of its length, so 0.55 is just past its end; at normal pitch
    // it would be only about half played.
    w.seconds(w.audio->clipLength("chime") * 0.55f);
    EXPECT_FALSE(s->isPlaying()) << "twice the speed, half the length";
    EXPECT_EQ(s->pitch, 2);
    EXPECT_EQ(s->volume, 0.3f);
}

TEST(AudioSource, DestroyingTheObjectStopsItsSound) {
    AudioWorld w;
    AudioSource* s = w.source("engine", true, true);
    s->gameObject().setActive(true);
    ASSERT_EQ(w.audio->playingCount(), 1);
    // The object is destroyed while its loop is still sounding, and a frame is run before checking
    // that the voice is gone with it.
    w->destroy(&s->gameObject());
    w.frames(1);
    EXPECT_EQ(w.audio->playingCount(), 0);
}

TEST(AudioSource, SpatialSourcesFadeAndPanWithTheListener) {
    // Volume and pan are what the listener should hear, after distance, blend and the listener's
    // turn are taken into account.
    struct Case { Vec3 at; float blend; float listenerYaw; float volume, pan; };
    const Case cases[] = {
        {{0.5f, 0, 0}, 1, 0, 1, 1},      // inside minDistance: full volume
        {{10, 0, 0}, 1, 0, 0.1f, 1},     // minDistance / distance, on the right
        {{-2, 0, 0}, 1, 0, 0.5f, -1},    // on the left
        {{0, 0, 4}, 1, 0, 0.25f, 0},     // straight ahead
        {{10, 0, 0}, 0.5f, 0, 0.55f, 0.5f},
        {{10, 0, 0}, 0, 0, 1, 0},        // 2D: distance does not matter
        {{10, 0, 0}, 1, 180, 0.1f, -1},  // the listener turned round: now on its left
        {{2000, 0, 0}, 1, 0, 1.0f / 500, 1}, // no fading beyond maxDistance
    };
    for (const auto& c : cases) {
        // A new world for each case keeps earlier listeners and voices out of the result.
        AudioWorld w;
        Object* ear = w.object("Camera");
        ear->addComponent<AudioListener>();
        ear->transform.setEulerAngles({0, c.listenerYaw, 0});
        AudioSource* s = w.source("engine", true, true);
        // Blend and position are set while the object is still inactive, so the voice starts with
        // them.
        s->spatialBlend = c.blend;
        s->gameObject().transform.setPosition(c.at);
        s->gameObject().setActive(true);
        // A frame passes before the voice is read, so that the values heard reflect where the
        // source and listener stand.
        w.frames(1);
        VoiceParams heard = w.audio->heard(s->voice());
        EXPECT_NEAR(heard.volume, c.volume, 1e-4f) << c.at.x << "," << c.at.z << " blend " << c.blend;
        EXPECT_NEAR(heard.pan, c.pan, 1e-4f) << c.at.x << "," << c.at.z << " yaw " << c.listenerYaw;
    }
}

TEST(AudioSource, EverythingHoldsWhileTheAppIsAway) {
    AudioWorld w;
    AudioSource* s = w.source("horn", false, true);
    s->gameObject().setActive(true);
    w.frames(6);
    // The clock is read after a few frames, so that the check below compares against a sound
    // already under way.
    const float at = s->time();
    w->setFocus(false);
    // Five seconds is longer than the clip, which ends within the two seconds run after focus
    // returns; had the clock gone on, the source would have stopped here.
    w.seconds(5);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), at, 1e-6f);
    EXPECT_FALSE(w.audio->paused()) << "the game's own flag is untouched";
    w->setFocus(true);
    w.seconds(2);
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSource, KeepsItsStateWithNoAudioModule) {
    // A plain TestWorld is used because AudioWorld would add the module. The source must then
    // answer isPlaying from its own state, so game logic that asks it works without sound.
    TestWorld w;
    Object* o = w.object("Speaker");
    o->setActive(false);
    auto* s = o->addComponent<AudioSource>();
    s->clip = "horn";
    s->playOnAwake = true;
    o->setActive(true);
    EXPECT_TRUE(s->isPlaying());
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    s->play();
    EXPECT_TRUE(s->isPlaying());
    o->setActive(false);
    EXPECT_FALSE(s->isPlaying());
}

} // namespace
} // namespace tk
