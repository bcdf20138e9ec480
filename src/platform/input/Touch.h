#pragma once
#include "platform/core/Math.h"

namespace tk {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen as a frame sees it. Positions are pixels with the origin at the
// top-left corner, like the mouse; deltaPosition is the movement since the previous frame.
struct Touch {
    int fingerId = 0;    // small number, stable while the finger stays down; freed when it lifts
    Vec2 position{0, 0};
    Vec2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

} // namespace tk
