#pragma once
// Pictures the game draws itself instead of loading: plain shapes for panels and the icons of
// the interface (arrows, pause, lock, star, trophy, steering wheel, pedals, fuel...). They are
// white on transparent, so an image's colour tints them; shapes are anti-aliased from signed
// distances, drawn large and mip-mapped, so they stay clean when scaled down.
#include "platform/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tk {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // rows from the top
    // Borders for nine-slice drawing (left, top, right, bottom, in pixels); zero: none.
    Vec4 border{0, 0, 0, 0};
    uint8_t alphaAt(int x, int y) const { return rgba[size_t((y * width + x) * 4 + 3)]; }
};

// Fills `out` with the built-in picture of that name; false if there is none.
bool builtinSprite(const std::string& name, PixelImage& out);
// Every built-in name.
const std::vector<std::string>& builtinSpriteNames();

} // namespace tk
