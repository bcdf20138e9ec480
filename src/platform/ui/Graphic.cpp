/*
 * Binds the fields of graphics, images and texts to their content names.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>

namespace tk {

TK_REGISTER(Graphic) {
    t.field("color", &Graphic::color);
    t.field("raycastTarget", &Graphic::raycastTarget);
}

TK_REGISTER(Image) {
    t.field("sprite", &Image::sprite);
    t.field("type", &Image::type, {{"Simple", 0}, {"Filled", 1}, {"Sliced", 2}});
    t.field("fillMethod", &Image::fillMethod, {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}});
    t.field("fillOrigin", &Image::fillOrigin);
    t.field("preserveAspect", &Image::preserveAspect);
    t.field("cornerRadius", &Image::cornerRadius);
    // A property rather than a field, so that values from content pass through the clamp.
    t.property("fillAmount", &Image::setFillAmount);
}

// A step past the end lands on exactly 1, which lets loops that wait for a full bar finish.
void Image::setFillAmount(float f) { fillAmount_ = std::clamp(f, 0.0f, 1.0f); }

TK_REGISTER(Text) {
    t.field("text", &Text::text);
    t.field("fontSize", &Text::fontSize);
    t.field("bold", &Text::bold);
    t.field("outlineColor", &Text::outlineColor);
    // The numbers follow the order of Align, row by row: LowerCenter is 2 * 3 + 1 = 7.
    t.field("alignment", &Text::alignment,
            {{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3}, {"MiddleCenter", 4},
             {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}});
}

} // namespace tk
