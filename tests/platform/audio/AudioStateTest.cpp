/*
 * Drives the sound module by hand: a test starts voices with play(), moves their clocks with
 * advance(seconds), and reads back whether a voice still runs, its clock and the volume it is
 * heard at. No real time passes, so the results don't depend on the machine's speed. The
 * AudioState tests run without a device. The AudioDevice tests call open() under a chosen SDL
 * driver, set through DriverScope, and expect the same voice behaviour whether or not a device
 * opens.
 */
#include "platform/audio/Audio.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>
#include <string>

namespace tk {
namespace {

// No open(): the module keeps every voice's state without a device.
TEST(AudioState, OneShotsEndAfterTheirLengthAndLoopsGoOn) {
    Audio audio;
    const float clickLength = audio.clipLength("click");
    ASSERT_GT(clickLength, 0);
    int click = audio.play("click");
    int engine = audio.play("engine", {1, 1, 0, true});
    ASSERT_NE(click, 0);
    ASSERT_NE(engine, click);
    // Half a length and then a whole one put the click's clock at 1.5 lengths, well clear of the
    // exact end on both checks.
    audio.advance(clickLength * 0.5f);
    EXPECT_TRUE(audio.isPlaying(click));
    audio.advance(clickLength);
    EXPECT_FALSE(audio.isPlaying(click));
    audio.advance(30);
    EXPECT_TRUE(audio.isPlaying(engine));
    EXPECT_LT(audio.voiceTime(engine), audio.clipLength("engine")) << "a loop's clock wraps";
    audio.stop(engine);
    EXPECT_FALSE(audio.isPlaying(engine));
    EXPECT_EQ(audio.playingCount(), 0);
}

// However many voices play at once, what they can add up to stays under -1 dBFS; a voice alone
// plays at its own volume, and the others come back up once the crowd has gone.
TEST(AudioState, TheMixTurnsEveryVoiceDownTogetherInsteadOfClipping) {
    Audio audio;
    const int engine = audio.play("engine", {0.8f, 1, 0, true});
    EXPECT_FLOAT_EQ(audio.heard(engine).volume, 0.8f);
    std::vector<int> crowd;
    // The crowd loops so that no voice runs out and changes the sum before it is measured.
    for (const char* clip : {"music_road", "horn", "crash", "tyres", "reverse", "fill"})
        crowd.push_back(audio.play(clip, {1, 1, 0.3f, true}));
    float sum = 0;
    for (int v : crowd) sum += audio.heard(v).volume; // the louder side of a panned voice
    sum += audio.heard(engine).volume;
    // Both sides carry kCeiling, so this asks that the heard volumes add up to no more than 1.
    EXPECT_LE(sum * Audio::kCeiling, Audio::kCeiling + 1e-4f) << "together they could clip";
    EXPECT_NEAR(audio.heard(engine).volume / audio.heard(crowd[0]).volume, 0.8f, 1e-4f) << "the balance holds";
    // The volumes asked for are 0.8 + 6 x 1 = 6.8, so a sum of at most 1 needs a shared gain near
    // 1 / 6.8 = 0.147.
    EXPECT_LT(audio.headroomGain(), 0.2f);

    for (int v : crowd) audio.stop(v);
    audio.advance(0.5f);
    EXPECT_LT(audio.heard(engine).volume, 0.8f) << "it comes back gently, not in a jump";
    // Four more seconds in small steps give the gain time to climb back to exactly 1.
    for (int i = 0; i < 40; ++i) audio.advance(0.1f);
    EXPECT_FLOAT_EQ(audio.heard(engine).volume, 0.8f);
}

TEST(AudioState, PitchSpeedsTheClipUp) {
    Audio audio;
    const float length = audio.clipLength("horn");
    int fast = audio.play("horn", {1, 2});
    int normal = audio.play("horn");
    // At pitch 2 this covers 1.2 lengths of the clip, past its end; at pitch 1 it covers only 0.6.
    audio.advance(length * 0.6f);
    EXPECT_FALSE(audio.isPlaying(fast));
    EXPECT_TRUE(audio.isPlaying(normal));
}

TEST(AudioState, PauseFlagHoldsEverySoundUntilCleared) {
    Audio audio;
    const float length = audio.clipLength("crash");
    int before = audio.play("crash");
    audio.setPaused(true);
    EXPECT_TRUE(audio.paused());
    int during = audio.play("crash");
    audio.advance(length * 10);
    EXPECT_TRUE(audio.isPlaying(before)) << "paused sounds do not run out";
    EXPECT_TRUE(audio.isPlaying(during)) << "sounds started while paused wait too";
    EXPECT_EQ(audio.voiceTime(during), 0);
    audio.setPaused(false);
    // Neither clock has moved yet, as the pause came before any advance(), so a single step just
    // over one length ends both.
    audio.advance(length * 1.01f);
    EXPECT_FALSE(audio.isPlaying(before));
    EXPECT_FALSE(audio.isPlaying(during));
}

TEST(AudioState, UnknownSoundIsReportedOnceAndNotPlayed) {
    Log log;
    log.setEcho(false);
    Audio audio;
    audio.library().setLog(&log);
    EXPECT_EQ(audio.play("trumpet"), 0);
    EXPECT_EQ(audio.play("trumpet"), 0);
    // An assertion that stops the test, because the next line reads lines()[0].
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log.lines()[0].find("\"trumpet\""), std::string::npos) << log.lines()[0];
    EXPECT_EQ(audio.playingCount(), 0);
}

// Restores the audio driver the tests run with.
class DriverScope {
public:
    explicit DriverScope(const char* driver) {
        // The value is copied into old_ first, since setenv() may invalidate the pointer getenv()
        // returned.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~DriverScope() {
        // An empty old_ stands for a variable that was not set, so it is removed rather than set
        // to nothing.
        if (old_.empty()) unsetenv("SDL_AUDIODRIVER");
        else setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    }

private:
    std::string old_;
};

TEST(AudioDevice, NoDeviceMeansOneLogLineAndSilentPlay) {
    // Declared before audio, so the driver name is in place for open() and is put back only after
    // audio is destroyed.
    DriverScope scope("no-such-driver");
    Log log;
    log.setEcho(false);
    Audio audio;
    EXPECT_FALSE(audio.open(log));
    EXPECT_FALSE(audio.audible());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("Audio: no sound device (", 0), 0u) << log.lines()[0];
    int music = audio.play("music_menu", {1, 1, 0, true});
    audio.setPaused(true);
    audio.advance(1);
    EXPECT_TRUE(audio.isPlaying(music));
    EXPECT_EQ(audio.voiceTime(music), 0);
}

TEST(AudioDevice, ADeviceChangesNothingTheGameSees) {
    DriverScope scope("dummy");
    Log log;
    log.setEcho(false);
    Audio audio;
    int early = audio.play("fill", {1, 1, 0, true}); // started before the device opened
    ASSERT_TRUE(audio.open(log)) << (log.size() ? log.lines()[0] : "");
    EXPECT_TRUE(audio.audible());
    EXPECT_EQ(log.size(), 0u);
    int engine = audio.play("engine", {0.5f, 0.6f, 0, true});
    for (float rpm = 0; rpm <= 1; rpm += 0.1f) {
        // The sweep starts at volume 0.5, pitch 0.6 and pan -0.5 and raises all three on a voice
        // that is already playing.
        audio.setParams(engine, {0.5f + rpm / 2, 0.6f + rpm, rpm - 0.5f});
        audio.advance(0.01f);
    }
    int click = audio.play("click");
    audio.setPaused(true);
    audio.advance(1);
    EXPECT_TRUE(audio.isPlaying(click));
    audio.setPaused(false);
    // The click must be shorter than this one second; the second spent paused does not count
    // towards it.
    audio.advance(1);
    EXPECT_FALSE(audio.isPlaying(click));
    EXPECT_TRUE(audio.isPlaying(early));
    EXPECT_TRUE(audio.isPlaying(engine));
    audio.stopAll();
    EXPECT_EQ(audio.playingCount(), 0);
}

} // namespace
} // namespace tk
