#pragma once
#include "platform/core/Component.h"
#include "platform/core/Gui.h"

namespace tk {

class Canvas;

// A user-interface rectangle inside its parent's rectangle, in canvas units, y pointing down.
// Anchors are fractions of the parent (0,0 top-left, 1,1 bottom-right); the pivot is a fraction
// of the own rectangle. The object's Transform adds to it: its local position offsets the pivot,
// its local z rotation and its x/y scale turn and scale the rectangle about the pivot (screen
// animations drive exactly these).
class RectTransform : public Component {
    TK_COMPONENT(RectTransform, Component)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // The canvas this rectangle belongs to (nearest ancestor with one), or null.
    Canvas* canvas() const;
    // The rectangle in its own, unrotated frame (canvas units, before the element's own turn
    // and scale; those are in localToCanvas()).
    Rect rect() const;
    // Maps points of rect()'s frame to canvas units, with every turn and scale up the tree.
    glm::mat3 localToCanvas() const;
    // Maps points of rect()'s frame to screen pixels.
    glm::mat3 localToScreen() const;
    // The four corners on screen, clockwise from the top-left.
    void screenCorners(Vec2 out[4]) const;
    // Axis-aligned bounds on screen.
    Rect screenRect() const;
    bool containsScreenPoint(Vec2 p) const;

private:
    Rect parentRect() const;
    RectTransform* parentRectTransform() const;
};

} // namespace tk
