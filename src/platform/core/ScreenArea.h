#pragma once
// Where the game's screen lies in its window. Every screen is laid out for landscape from 4:3 to
// 21:9; a window narrower than 4:3 (a desktop window made tall or square) shows the game in the
// largest 4:3 area centred in it, with plain bars above and below that nothing can be tapped on.
// A window of 4:3 or wider is the screen, all of it.
//
// Window pixels and screen pixels both have their origin at the top-left corner.
#include "platform/core/Math.h"

namespace tk {

struct ScreenArea {
    int windowWidth = 0, windowHeight = 0; // the window's drawable
    int x = 0, y = 0;                      // the screen's top-left corner in the window
    int width = 0, height = 0;             // the screen
    // The bars' plain dark colour, red, green, blue.
    static constexpr unsigned char barRgb[3] = {14, 16, 20};

    // The screen of a window of that many pixels.
    static ScreenArea inWindow(int windowWidth, int windowHeight) {
        ScreenArea a{windowWidth, windowHeight, 0, 0, windowWidth, windowHeight};
        if (windowWidth > 0 && windowHeight > 0 && windowWidth * 3 < windowHeight * 4) {
            a.height = windowWidth * 3 / 4;
            a.y = (windowHeight - a.height) / 2;
        }
        return a;
    }
    // The whole window is the screen.
    static ScreenArea whole(int width, int height) { return {width, height, 0, 0, width, height}; }

    bool letterboxed() const { return width != windowWidth || height != windowHeight; }
    // A window pixel on one of the bars around the screen (never, in a window that has none).
    bool inBar(Vec2 windowPixel) const {
        return letterboxed() && (windowPixel.x < float(x) || windowPixel.y < float(y) ||
                                 windowPixel.x >= float(x + width) || windowPixel.y >= float(y + height));
    }
    Vec2 toScreen(Vec2 windowPixel) const { return windowPixel - Vec2(float(x), float(y)); }
    Vec2 toWindow(Vec2 screenPixel) const { return screenPixel + Vec2(float(x), float(y)); }
};

} // namespace tk
