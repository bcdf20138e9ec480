#pragma once
#include "platform/core/Component.h"
#include "platform/core/Gui.h"

namespace tk {

// The root of a user-interface tree. Layouts are authored in reference pixels; the canvas scales
// them to the screen by blending the width and height ratios (in log space), so one layout holds
// from a phone to a desktop monitor.
class Canvas : public Component {
    TK_COMPONENT(Canvas, Component)
public:
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f; // 0 follows the width, 1 the height
    // The canvas never gets fewer units than this across either way (0: no bound): a layout
    // that follows the height and needs 1440 units of width holds on screens narrower than 4:3.
    Vec2 minimumSize{0, 0};
    int sortingOrder = 0;            // higher canvases draw above and take pointers first

    float scaleFactor() const;
    // The canvas size in reference units for the current screen.
    Vec2 size() const;
};

} // namespace tk
