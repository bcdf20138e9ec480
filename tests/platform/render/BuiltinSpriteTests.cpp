#include "platform/render/BuiltinSprites.h"

#include <gtest/gtest.h>

using namespace tk;

// Every drawn icon is a shape: some of it covered, some clear, its corners clear, and soft
// (anti-aliased) edges rather than a hard cut-out.
TEST(BuiltinSprites, IconsAreShapesWithSoftEdges) {
    const std::vector<std::string> solid = {"white", "gradient", "rounded", "rounded-outline", "shadow"};
    for (const std::string& name : builtinSpriteNames()) {
        SCOPED_TRACE(name);
        PixelImage img;
        ASSERT_TRUE(builtinSprite(name, img));
        ASSERT_EQ(img.rgba.size(), size_t(img.width * img.height * 4));
        if (std::find(solid.begin(), solid.end(), name) != solid.end()) continue;
        int covered = 0, partial = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const int a = img.alphaAt(x, y);
                covered += a > 127;
                partial += a > 0 && a < 255;
            }
        const float share = float(covered) / float(img.width * img.height);
        EXPECT_GT(share, 0.04f);
        EXPECT_LT(share, 0.8f);
        EXPECT_GT(partial, img.width) << "anti-aliased edges";
        EXPECT_EQ(img.alphaAt(0, 0), 0);
        EXPECT_EQ(img.alphaAt(img.width - 1, img.height - 1), 0);
    }
    PixelImage none;
    EXPECT_FALSE(builtinSprite("no-such-icon", none));
}

TEST(BuiltinSprites, PanelsCarryNineSliceBorders) {
    PixelImage img;
    ASSERT_TRUE(builtinSprite("rounded", img));
    EXPECT_GT(img.border.x, 0);
    EXPECT_EQ(img.alphaAt(0, 0), 0);                          // the rounded corner
    EXPECT_EQ(img.alphaAt(img.width / 2, img.height / 2), 255); // the middle
    EXPECT_EQ(img.alphaAt(img.width / 2, 3), 255);              // along the straight edge
}

TEST(BuiltinSprites, OrientedIconsPointTheirWay) {
    // The tip of each arrow is on the side it names: more cover there than on the other side.
    struct Case { const char* name; int dx, dy; };
    const Case cases[] = {{"arrow-right", 1, 0}, {"arrow-left", -1, 0}, {"arrow-up", 0, -1}, {"arrow-down", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelImage img;
        ASSERT_TRUE(builtinSprite(c.name, img));
        // Sample just short of the tip and the same distance the other way from the centre.
        const int n = img.width, m = n / 2, d = int(float(n) * 0.3f);
        EXPECT_GT(img.alphaAt(m + c.dx * d, m + c.dy * d), 200);
        EXPECT_GT(img.alphaAt(m - c.dx * d, m - c.dy * d), 200) << "the shaft";
        const int ahead = int(float(n) * 0.125f), back = int(float(n) * 0.25f), lateral = int(float(n) * 0.15f);
        // Off the axis the arrow is wide at its head and narrow along its tail.
        EXPECT_GT(img.alphaAt(m + c.dx * ahead + c.dy * lateral, m + c.dy * ahead + c.dx * lateral), 200);
        EXPECT_LT(img.alphaAt(m - c.dx * back + c.dy * lateral, m - c.dy * back + c.dx * lateral), 50);
    }
}
