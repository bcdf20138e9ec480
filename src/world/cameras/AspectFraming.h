#pragma once
#include "platform/core/Component.h"

// Keeps a camera's view framed for its screen when the screen is narrower than the shape the
// scene was set up for: it steps back so as much lies across the view as at that shape, and
// sideways so a point of interest stays clear of a panel the menus keep at the screen's right.
// (The menu scene's showroom: at 4:3 the truck would sit under the menu column.)
class AspectFraming : public tk::Component {
    TK_COMPONENT(AspectFraming, tk::Component)
public:
    tk::Ref<tk::Object> target;       // the point the framing keeps in view
    float referenceAspect = 16.0f / 9.0f;
    float rightPanel = 0;             // canvas units at the right the menus cover
    float canvasHeight = 1080;        // the canvas's height in units (it follows the height)
    float minimumCanvasWidth = 1440;  // the canvas's minimum width in units

    void start() override;
    void lateUpdate() override;

private:
    void frame();
    tk::Vec3 basePosition_{0};
    int framedWidth_ = 0, framedHeight_ = 0;
};
