#pragma once
#include "platform/core/Component.h"

// The showroom turntable: horizontal drags (a finger or the mouse) turn the object, vertical
// drags tilt the main camera within a narrow window, the object spins slowly when there is no
// horizontal drag, and a two-finger pinch zooms the main camera.
class TouchRotation : public tk::Component {
    TK_COMPONENT(TouchRotation, tk::Component)
public:
    float speed = 10;
    float cameraRotationSpeed = 5;
    float perspectiveZoomSpeed = 0.5f;
    float orthoZoomSpeed = 0.5f;

    void update() override;
    bool zooming() const { return isZoom; }

private:
    bool isZoom = false;
};
