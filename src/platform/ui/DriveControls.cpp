/*
 * Turns on-screen buttons and a draggable steering wheel into steering and pedal values, which a
 * driver polls through read(). update() tracks the finger or mouse on the wheel and keeps
 * wheelAngle_, from which both the drawn rotation and the steering value come. Button taps go out
 * through callbacks, and the driver answers a control switch by calling showControlsType().
 */
#include "platform/ui/DriveControls.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace tk {

TK_REGISTER(DriveControls) {
    t.field("leftButton", &DriveControls::leftButton);
    t.field("rightButton", &DriveControls::rightButton);
    t.field("accelerateButton", &DriveControls::accelerateButton);
    t.field("brakeButton", &DriveControls::brakeButton);
    t.field("handbrakeButton", &DriveControls::handbrakeButton);
    t.field("resetButton", &DriveControls::resetButton);
    t.field("controlsButton", &DriveControls::controlsButton);
    t.field("arrows", &DriveControls::arrows);
    t.field("steeringWheel", &DriveControls::steeringWheel);
    t.field("controlsIcon", &DriveControls::controlsIcon);
    t.field("controlIcons", &DriveControls::controlIcons);
    t.field("modeLabel", &DriveControls::modeLabel);
    t.field("controlNames", &DriveControls::controlNames);
    t.field("modeLabelSeconds", &DriveControls::modeLabelSeconds);
    t.field("wheelLock", &DriveControls::wheelLock);
    t.field("wheelReturnSpeed", &DriveControls::wheelReturnSpeed);
    t.method("OnControlsButton", &DriveControls::OnControlsButton);
    t.method("OnResetButton", &DriveControls::OnResetButton);
    t.method("OnCameraButton", &DriveControls::OnCameraButton);
}

// announce_ is set only while onControls runs, so the label appears only if the callback calls
// showControlsType() before it returns. A type set at any other time changes the controls without
// a label.
void DriveControls::OnControlsButton() {
    // The switch is said on screen: a tap on the button must never change the steering silently.
    announce_ = true;
    if (onControls) onControls();
    announce_ = false;
}

void DriveControls::showModeLabel(int type) {
    Object* label = modeLabel.get();
    // Types count from 1 and the names from 0, so type 2 shows controlNames[1]. A type without a
    // name leaves the label as it was.
    if (!label || type < 1 || size_t(type) > controlNames.size()) return;
    if (Text* t = label->getComponentInChildren<Text>(true)) t->text = "STEERING: " + controlNames[size_t(type - 1)];
    label->setActive(true);
    // Showing the label again restarts its full time.
    modeLabelLeft_ = modeLabelSeconds;
}

void DriveControls::OnResetButton() {
    if (onReset) onReset();
}

void DriveControls::OnCameraButton() {
    if (onCamera) onCamera();
}

DriveControls::Reading DriveControls::read(int controlsType) const {
    Reading r;
    if (!isActiveAndEnabled()) return r;
    auto held = [](const Ref<Button>& b) { return b && b->isActiveAndEnabled() && b->isHeld(); };
    // Left and right held together cancel out to 0. Type 2 matches neither steering line, so its
    // steer stays 0 while the pedals still read.
    if (controlsType == 1) r.steer = (held(rightButton) ? 1.0f : 0.0f) - (held(leftButton) ? 1.0f : 0.0f);
    if (controlsType == 3) r.steer = wheelSteer();
    r.throttle = held(accelerateButton) ? 1.0f : 0.0f;
    r.brake = held(brakeButton) ? 1.0f : 0.0f;
    r.handbrake = held(handbrakeButton);
    return r;
}

void DriveControls::showControlsType(int type) {
    if (announce_) showModeLabel(type);
    if (Object* a = arrows.get()) a->setActive(type == 1);
    if (Object* w = steeringWheel.get()) w->setActive(type == 3);
    if (Image* icon = controlsIcon.get(); icon && type >= 1 && size_t(type) <= controlIcons.size())
        icon->sprite = controlIcons[size_t(type - 1)];
    // The wheel starts centred after a switch, and a finger still resting on it has to go down
    // again to take hold.
    wheelAngle_ = 0;
    grabFinger_ = -2;
}

void DriveControls::update() {
    const float dt = engine().time().unscaledDeltaTime;
    // Counts in unscaled time, so the label also goes away while game time is stopped. It stands
    // before the early returns below because the label must run out for control types that hide
    // the wheel too.
    if (modeLabelLeft_ > 0 && (modeLabelLeft_ -= dt) <= 0)
        if (Object* label = modeLabel.get()) label->setActive(false);
    Object* wheelObject = steeringWheel.get();
    Input* in = engine().module<Input>();
    if (!wheelObject || !wheelObject->activeInHierarchy() || !in) return;
    auto* rect = wheelObject->getComponent<RectTransform>();
    if (!rect) return;

    const Vec2 centre = rect->screenRect().center();
    auto angleOf = [&](Vec2 p) { return glm::degrees(std::atan2(p.y - centre.y, p.x - centre.x)); };

    // A finger (or the mouse) that goes down on the wheel turns it until it lets go; the wheel
    // follows the change of its angle about the wheel's centre (clockwise turns right).
    if (grabFinger_ == -2) {
        for (const Touch& t : in->touches())
            if (t.phase == TouchPhase::Began && rect->containsScreenPoint(t.position)) {
                grabFinger_ = t.fingerId;
                grabPointerAngle_ = angleOf(t.position);
                break;
            }
        // The mouse may take the wheel only when there are no touches, so one press is not
        // followed as both.
        if (grabFinger_ == -2 && in->touchCount() == 0 && in->getMouseButtonDown(0) &&
            rect->containsScreenPoint(in->mousePosition())) {
            grabFinger_ = -1;
            grabPointerAngle_ = angleOf(in->mousePosition());
        }
    }
    bool held = false;
    Vec2 at{0, 0};
    if (grabFinger_ >= 0) {
        // A finger that has ended, was canceled or is no longer in the list leaves held false,
        // which lets the wheel go.
        for (const Touch& t : in->touches())
            if (t.fingerId == grabFinger_ && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
                held = true;
                at = t.position;
            }
    } else if (grabFinger_ == -1) {
        held = in->getMouseButton(0) && in->touchCount() == 0;
        at = in->mousePosition();
    }
    if (held) {
        const float a = angleOf(at);
        // The angle jumps by 360 where atan2 wraps: from 179 to -179 degrees the difference is
        // -358, which the loops below turn into +2.
        float delta = a - grabPointerAngle_;
        while (delta > 180) delta -= 360;
        while (delta < -180) delta += 360;
        // Stored even when the wheel is at its lock, so turning the finger back moves the wheel at
        // once instead of first undoing the extra travel.
        grabPointerAngle_ = a;
        wheelAngle_ = std::clamp(wheelAngle_ + delta, -wheelLock, wheelLock);
    } else {
        grabFinger_ = -2;
        const float step = wheelReturnSpeed * dt;
        // At 360 degrees per second and a frame of 1/60 s the step is 6 degrees. An angle within
        // one step goes straight to 0, as a full step would swing past the centre.
        wheelAngle_ = std::abs(wheelAngle_) <= step ? 0.0f : wheelAngle_ - std::copysign(step, wheelAngle_);
    }
    Vec3 e = wheelObject->transform.localEulerAngles();
    e.z = wheelAngle_;
    wheelObject->transform.setLocalEulerAngles(e);
}

} // namespace tk
