#pragma once
#include "platform/core/Component.h"
#include "platform/core/Gui.h"
#include "platform/core/Object.h"

// A dial drawn in the top-right corner of the screen. While the player's finger (or the left
// mouse button) is down, the dial turns by an angle read from the rotation of `camera1`.
class arrowF : public tk::Component {
    TK_COMPONENT(arrowF, tk::Component)
public:
    tk::Sprite pan;
    tk::TransformRef camera1;

    void awake() override;
    void onGUI() override;

    const tk::Rect& getPanRect() const { return panRect; }
    float getThisAngle() const { return thisAngle; }

private:
    tk::Rect panRect;
    float thisAngle = 0;
    // Kept from the dial's first design; nothing reads them.
    [[maybe_unused]] float zhizhenrotationX = 0;
    [[maybe_unused]] float sensitivityX = 15;
};
