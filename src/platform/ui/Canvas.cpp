/*
 * Works out how many screen pixels one canvas unit takes, and from that the screen's size in
 * canvas units.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace tk {

TK_REGISTER(Canvas) {
    t.field("referenceResolution", &Canvas::referenceResolution);
    t.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.field("sortingOrder", &Canvas::sortingOrder);
    t.field("minimumSize", &Canvas::minimumSize);
}

float Canvas::scaleFactor() const {
    const float w = float(engine().screenWidth), h = float(engine().screenHeight);
    if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    const float lw = std::log2(w / referenceResolution.x), lh = std::log2(h / referenceResolution.y);
    // With width ratio 1, height ratio 2 and a match of 0.5, this gives about 1.41, not 1.5.
    float s = std::exp2(lw + (lh - lw) * matchWidthOrHeight);
    // On a 720 pixel wide screen a minimum of 1440 caps the scale at 0.5, so size() is at least
    // 1440 wide.
    if (minimumSize.x > 0) s = std::min(s, w / minimumSize.x);
    if (minimumSize.y > 0) s = std::min(s, h / minimumSize.y);
    return s;
}

Vec2 Canvas::size() const {
    const float s = scaleFactor();
    return {float(engine().screenWidth) / s, float(engine().screenHeight) / s};
}

} // namespace tk
