/*
 * Checks how text settings and a software flag become a quality level with its limits, and which
 * renderer names count as software. Table rows pass through one choosing call and are compared
 * field by field; the low and high presets are then compared directly.
 */
#include "platform/render/RenderQuality.h"

#include <gtest/gtest.h>

using tk::RenderQuality;

TEST(RenderQuality, SettingsChooseTheLevelAndItsOverridesSoftwareStartsLow) {
    struct Case {
        // The software flag lowers only the fallback level: "medium" with it set still gives
        // medium, while the unknown "best" drops to low.
        const char* quality; const char* msaa; const char* shadow; bool software;
        // Expects a message, whatever its wording. A rejected value still leaves the level's own:
        // "2048x" is not read as 2048 but keeps low's 1024.
        const char* level; int samples; int shadowMap; bool problem;
    };
    const Case cases[] = {
        {"", "", "", true, "low", 0, 1024, false},
        {"", "", "", false, "high", 4, 2048, false},
        {"medium", "", "", true, "medium", 2, 2048, false},
        {"high", "", "", true, "high", 4, 2048, false},
        {"low", "4", "", false, "low", 4, 1024, false},    // an explicit msaa wins over the level's
        {"high", "0", "512", true, "high", 0, 512, false},
        {"best", "", "", true, "low", 0, 1024, true},      // unknown: the default, and said so
        {"", "lots", "", false, "high", 4, 2048, true},
        {"", "-2", "", false, "high", 4, 2048, true},
        {"", "", "100", true, "low", 0, 1024, true},       // below the smallest shadow map
        {"", "", "2048x", true, "low", 0, 1024, true},
    };
    for (const Case& c : cases) {
        // Fresh for each row, so an earlier row's message cannot leak into a later check.
        std::string problem;
        const RenderQuality q = RenderQuality::choose(c.quality, c.msaa, c.shadow, c.software, problem);
        const std::string row = std::string(c.quality) + "/" + c.msaa + "/" + c.shadow + (c.software ? "/software" : "/gpu");
        EXPECT_STREQ(q.name(), c.level) << row;
        EXPECT_EQ(q.msaaSamples, c.samples) << row;
        EXPECT_EQ(q.shadowMapSize, c.shadowMap) << row;
        EXPECT_EQ(!problem.empty(), c.problem) << row << ": " << problem;
    }
    // Each step up spends more, never less.
    const RenderQuality low = RenderQuality::of(RenderQuality::Level::Low), high = RenderQuality::of(RenderQuality::Level::High);
    // These two run backwards: a larger interval or pixel threshold means less work.
    EXPECT_GT(low.textureCameraInterval, high.textureCameraInterval);
    EXPECT_GT(low.smallestPixels, high.smallestPixels);
    EXPECT_LT(low.shadowTaps, high.shadowTaps);
    EXPECT_LT(low.renderScale, high.renderScale);
    EXPECT_EQ(high.renderScale, 1.0f);
}

TEST(RenderQuality, SoftwareRasterisersAreKnownByTheirNames) {
    // The telling word may sit deep inside a longer name, as in the ANGLE string.
    for (const char* name : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Google SwiftShader", "ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)))"})
        EXPECT_TRUE(RenderQuality::isSoftwareRasteriser(name)) << name;
    for (const char* name : {"Mesa Intel(R) UHD Graphics 620", "AMD Radeon RX 580", "Adreno (TM) 640", ""})
        EXPECT_FALSE(RenderQuality::isSoftwareRasteriser(name)) << name;
}
