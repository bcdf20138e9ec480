#pragma once
#include "platform/core/Component.h"
#include "platform/core/FieldReader.h"

#include <vector>

namespace tk {

class Button;
class Image;
class VehicleController;

// The on-screen driving controls: arrow buttons, pedals, a steering wheel, the handbrake, a
// reset button and the controls button that moves the control type on. Which parts show
// follows the vehicle's control type: 1 arrows, 2 tilt (pedals only), 3 the steering wheel.
class DriveControls : public Component {
    TK_COMPONENT(DriveControls, Component)
public:
    Ref<Button> leftButton, rightButton, accelerateButton, brakeButton, handbrakeButton;
    Ref<Button> resetButton, controlsButton;
    Ref<Object> arrows;          // shown for control type 1
    Ref<Object> steeringWheel;   // shown for control type 3; turned by a finger
    Ref<Image> controlsIcon;     // shows controlIcons[type - 1]
    std::vector<Sprite> controlIcons;
    float wheelLock = 180.0f;       // degrees the steering wheel turns each way for full lock
    float wheelReturnSpeed = 360.0f; // degrees per second back to the centre when let go

    void update() override;

    // Bound to the controls button and the reset button.
    void OnControlsButton();
    void OnResetButton();

    // The vehicle that reads these controls (set by the vehicle when it starts).
    void attach(VehicleController* vehicle);
    VehicleController* vehicle() const { return vehicle_.get(); }
    void showControlsType(int type);

    // The steering wheel's turn, -1 (full left) .. 1 (full right).
    float wheelSteer() const { return wheelLock > 0 ? wheelAngle_ / wheelLock : 0; }
    float wheelAngle() const { return wheelAngle_; }

private:
    Ref<VehicleController> vehicle_;
    float wheelAngle_ = 0;
    int grabFinger_ = -2;          // finger id holding the wheel; -1 the mouse; -2 none
    float grabPointerAngle_ = 0;
};

} // namespace tk
