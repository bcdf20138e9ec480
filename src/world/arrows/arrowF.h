#pragma once
#include "platform/core/Component.h"
#include "platform/core/Gui.h"
#include "platform/core/Object.h"
#include "world/arrows/maparrow.h"

// A dial drawn over the game view, by default 250 pixels square in the top-right corner. While
// the player's finger (or the left mouse button) is down, the dial turns about its centre by an
// angle read from the rotation of `camera1`.
class arrowF : public tk::Component {
    TK_COMPONENT(arrowF, tk::Component)
public:
    tk::Sprite pan;
    tk::TransformRef camera1;
    // Where the dial stands, as maparrow places its image: the centre is `relativePosition` from
    // the screen point, `size` pixels square. The defaults are the top-right corner, 20 pixels in.
    maparrow::AlignmentScreenpoint ScreenpointToAlign = maparrow::AlignmentScreenpoint::TopRight;
    tk::Vec2 relativePosition{-145, 145};
    float size = 250;
    // 0: screen pixels; otherwise pixels of a screen this high, scaled with the screen's height.
    float referenceHeight = 0;

    void awake() override;
    void onGUI() override;

    const tk::Rect& getPanRect() const { return panRect; }
    float getThisAngle() const { return thisAngle; }

private:
    float scale() const;
    tk::Rect panRect;
    float thisAngle = 0;
    // Kept from the dial's first design; nothing reads them.
    [[maybe_unused]] float zhizhenrotationX = 0;
    [[maybe_unused]] float sensitivityX = 15;
};
