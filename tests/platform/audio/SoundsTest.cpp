/*
 * Measures the generated sounds as plain sample buffers and checks how SoundLibrary loads files.
 * Each entry of builtInSounds() is made at 44100 Hz and tested for length, level, offset and, for
 * loops, the join. The library test writes its own WAV files to a temporary folder, then reads
 * them back through clip() and length() with a Log attached to catch the reports.
 */
#include "platform/audio/SoundLibrary.h"
#include "platform/audio/Sounds.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace tk {
namespace {

constexpr int kRate = 44100;

// Sums in double so that tens of thousands of small squares keep their precision. The buffer must
// not be empty, because the sum is divided by its size.
float rms(const synth::Buffer& b) {
    double sum = 0;
    for (float x : b) sum += double(x) * x;
    return float(std::sqrt(sum / double(b.size())));
}

// Every built-in sound is as long as the table says, audible, within range, and, when it loops,
// joins its end to its start no more sharply than its own sharpest moments.
TEST(Sounds, EveryBuiltInSoundIsRealAndLoopsCleanly) {
    for (const BuiltInSound& s : builtInSounds()) {
        SCOPED_TRACE(s.name);
        synth::Buffer b = s.make(kRate);
        EXPECT_EQ(b.size(), size_t(std::lround(s.seconds * kRate)));
        // Stops the test on a NaN or infinity: comparisons with NaN are false, and the sort
        // further down needs values it can order.
        ASSERT_TRUE(std::all_of(b.begin(), b.end(), [](float x) { return std::isfinite(x); }));
        // -1 dBFS is 10^(-1/20), about 0.891 of full scale.
        EXPECT_LE(synth::peakOf(b), 0.891f) << "louder than -1 dBFS";
        EXPECT_GT(synth::peakOf(b), 0.3f);
        EXPECT_GT(rms(b), 0.02f) << "not a near-silent placeholder";
        double sum = 0;
        for (float x : b) sum += x;
        EXPECT_LT(std::abs(sum / double(b.size())), 0.01) << "a constant offset (DC) in the sound";
        std::printf("%-11s peak %6.1f dBFS, RMS %6.1f dBFS\n", s.name, 20 * std::log10(synth::peakOf(b)), 20 * std::log10(rms(b)));
        if (!s.loops) continue;
        std::vector<float> steps;
        for (size_t i = 1; i < b.size(); ++i) steps.push_back(std::abs(b[i] - b[i - 1]));
        std::sort(steps.begin(), steps.end());
        // The limit is the 99.9th percentile of the steps between neighbouring samples, not the
        // largest, so a few stray jumps cannot excuse a bad join. One second gives 44099 steps and
        // index 44054, which leaves 44 sharper ones above it.
        float sharp = steps[size_t(double(steps.size()) * 0.999)];
        EXPECT_LE(std::abs(b.front() - b.back()), sharp) << "a click where the loop joins";
    }
}

TEST(Sounds, DcRemovalTakesOutAnOffsetAndKeepsTheTone) {
    synth::Buffer b(kRate);
    // 200 Hz fits whole periods into the one-second buffer, so the sine averages to zero and the
    // mean is the 0.3 offset alone. The peak starts at 0.8 and should come down to 0.5.
    for (size_t i = 0; i < b.size(); ++i) b[i] = 0.3f + 0.5f * std::sin(synth::kTwoPi * 200 * float(i) / kRate);
    synth::removeDc(b, kRate, true);
    double sum = 0;
    for (float x : b) sum += x;
    EXPECT_NEAR(sum / double(b.size()), 0.0, 0.005);
    EXPECT_NEAR(synth::peakOf(b), 0.5f, 0.03f);
}

TEST(Sounds, EngineToneRisesWithRpmAndStaysInRange) {
    float lastPitch = 0, lastVolume = 0;
    // The bound sits slightly above 1 because adding 0.1f repeatedly may overshoot, and the last
    // step near 1 must still run.
    for (float rpm = 0; rpm <= 1.0001f; rpm += 0.1f) {
        EngineTone t = engineTone(rpm);
        EXPECT_GT(t.pitch, lastPitch);
        EXPECT_GT(t.volume, lastVolume);
        EXPECT_LE(t.volume, 1.0f);
        lastPitch = t.pitch;
        lastVolume = t.volume;
    }
    // Input outside 0 to 1 is clamped: -3 gives the tone of 0, and 7 the tone of 1.
    EXPECT_EQ(engineTone(-3).pitch, engineTone(0).pitch);
    EXPECT_EQ(engineTone(7).volume, engineTone(1).volume);
}

// Writes a 16-bit PCM file with a 44-byte header; frames holds the channels interleaved. Integers
// go out in the machine's own byte order, so the result is a valid WAV on a little-endian host.
// For 22050 values the data size is 44100 and the RIFF size 44136.
void writeWav(const std::filesystem::path& p, int rate, int channels, const std::vector<int16_t>& frames) {
    std::ofstream f(p, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = uint32_t(frames.size() * 2);
    f.write("RIFF", 4); u32(36 + bytes); f.write("WAVE", 4);
    f.write("fmt ", 4); u32(16); u16(1); u16(uint16_t(channels)); u32(uint32_t(rate));
    u32(uint32_t(rate * channels * 2)); u16(uint16_t(channels * 2)); u16(16);
    f.write("data", 4); u32(bytes);
    f.write(reinterpret_cast<const char*>(frames.data()), bytes);
}

TEST(SoundLibrary, ReadsWavFilesAndReportsBadOnes) {
    // A folder of its own: the same test may run in another build at the same time.
    const auto dir = std::filesystem::temp_directory_path() / ("tanker-sounds-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "sounds");
    // 22050 values over 2 channels are 11025 frames, which last 0.5 s at 22050 Hz.
    writeWav(dir / "sounds/beep.wav", 22050, 2, std::vector<int16_t>(22050 * 2 / 2, 8000)); // half a second
    { std::ofstream(dir / "sounds/broken.wav") << "not a sound"; }

    Log log;
    log.setEcho(false);
    SoundLibrary lib(dir);
    lib.setLog(&log);
    auto beep = lib.clip("sounds/beep.wav");
    ASSERT_TRUE(beep);
    EXPECT_NEAR(beep->seconds(), 0.5f, 0.01f);
    // The file was at 22050 Hz, so the library has resampled it; the constant level of 8000 /
    // 32768, about 0.244, must survive that.
    EXPECT_EQ(beep->rate, kRate);
    EXPECT_NEAR(beep->samples[beep->samples.size() / 2], 8000.0f / 32768.0f, 0.01f);

    EXPECT_FALSE(lib.clip("sounds/broken.wav"));
    EXPECT_FALSE(lib.clip("sounds/missing.wav"));
    EXPECT_FALSE(lib.length("sounds/broken.wav"));
    // Three failed requests but two lines: asking for the length of broken.wav again adds no
    // second report.
    ASSERT_EQ(log.size(), 2u) << "each bad file is reported once";
    EXPECT_NE(log.lines()[0].find("broken.wav"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[1].find("missing.wav"), std::string::npos) << log.lines()[1];
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace tk
