#pragma once
#include "platform/core/Component.h"
#include "platform/core/FieldReader.h"

#include <functional>
#include <vector>

namespace tk {

class Button;
class Image;
class Text;

// The on-screen driving controls: arrow buttons, pedals, a steering wheel, the handbrake, a
// reset button and the controls button. Which parts show follows the control type it is given:
// 1 arrows, 2 tilt (pedals only), 3 the steering wheel. It knows no vehicle: whoever drives
// reads it (read) and hears its two buttons through onControls and onReset.
class DriveControls : public Component {
    TK_COMPONENT(DriveControls, Component)
public:
    Ref<Button> leftButton, rightButton, accelerateButton, brakeButton, handbrakeButton;
    Ref<Button> resetButton, controlsButton;
    Ref<Object> arrows;          // shown for control type 1
    Ref<Object> steeringWheel;   // shown for control type 3; turned by a finger
    Ref<Image> controlsIcon;     // shows controlIcons[type - 1]
    std::vector<Sprite> controlIcons;
    // A short label ("STEERING: TILT") shown for a moment when the controls button switches.
    Ref<Object> modeLabel;
    std::vector<std::string> controlNames; // per control type, as the label names it
    float modeLabelSeconds = 2.0f;
    float wheelLock = 180.0f;       // degrees the steering wheel turns each way for full lock
    float wheelReturnSpeed = 360.0f; // degrees per second back to the centre when let go

    void update() override;

    // Bound to the controls button and the reset button.
    void OnControlsButton();
    void OnResetButton();
    void OnCameraButton();

    // Set by the driver that uses these controls, and by the driving camera.
    std::function<void()> onControls, onReset, onCamera;

    void showControlsType(int type);

    // What the player holds on screen now, for a control type (steer -1..1, pedals 0..1).
    struct Reading {
        float steer = 0, throttle = 0, brake = 0;
        bool handbrake = false;
    };
    Reading read(int controlsType) const;

    // The steering wheel's turn, -1 (full left) .. 1 (full right).
    float wheelSteer() const { return wheelLock > 0 ? wheelAngle_ / wheelLock : 0; }
    float wheelAngle() const { return wheelAngle_; }

private:
    void showModeLabel(int type);
    bool announce_ = false; // the controls button is switching: the next type shown is said
    float modeLabelLeft_ = 0;
    float wheelAngle_ = 0;
    int grabFinger_ = -2;          // finger id holding the wheel; -1 the mouse; -2 none
    float grabPointerAngle_ = 0;
};

} // namespace tk
