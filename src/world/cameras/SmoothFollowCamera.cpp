#include "world/cameras/SmoothFollowCamera.h"

#include "core/Player.h"
#include "platform/core/Engine.h"
#include "platform/input/DrivingKeys.h"
#include "platform/input/Input.h"
#include "platform/ui/DriveControls.h"
#include "world/cameras/VeiwTester.h"

#include <algorithm>
#include <cmath>

TK_REGISTER(SmoothFollowCamera) {
    t.field("target", &SmoothFollowCamera::target);
    t.field("distance", &SmoothFollowCamera::distance);
    t.field("height", &SmoothFollowCamera::height);
    t.field("heightDamping", &SmoothFollowCamera::heightDamping);
    t.field("rotationDamping", &SmoothFollowCamera::rotationDamping);
    t.field("heightOffset", &SmoothFollowCamera::heightOffset);
    t.field("farDistance", &SmoothFollowCamera::farDistance);
    t.field("farHeight", &SmoothFollowCamera::farHeight);
    t.field("farHeightOffset", &SmoothFollowCamera::farHeightOffset);
    t.method("ToggleDistance", &SmoothFollowCamera::ToggleDistance);
    t.method("ChangeCameraView", &SmoothFollowCamera::ChangeCameraView);
    t.method("ResetChanger", &SmoothFollowCamera::ResetChanger);
}

void SmoothFollowCamera::start() {
    if (wantedDistance_ >= 0) return; // a toggle before the first frame already did this
    near_[0] = distance;
    near_[1] = height;
    near_[2] = heightOffset;
    wantedDistance_ = distance;
    // The on-screen camera button, when the driving scene has one.
    if (auto* controls = engine().findObjectOfType<tk::DriveControls>(true)) {
        tk::Ref<SmoothFollowCamera> self(this);
        controls->onCamera = [self] {
            if (SmoothFollowCamera* c = self.get()) c->ToggleDistance();
        };
    }
}

void SmoothFollowCamera::update() {
    if (tk::Input* in = engine().module<tk::Input>(); in && tk::readDrivingKeys(*in).cameraDown) ToggleDistance();
}

void SmoothFollowCamera::ToggleDistance() {
    if (wantedDistance_ < 0) start();
    far_ = !far_;
    applyView();
}

void SmoothFollowCamera::applyView() {
    wantedDistance_ = far_ ? farDistance : near_[0];
    height = far_ ? farHeight : near_[1];
    heightOffset = far_ ? farHeightOffset : near_[2];
    if (auto* view = getComponent<VeiwTester>()) view->setMaximumDistance(wantedDistance_);
}

// After every other update, so that the truck has moved for this frame.
void SmoothFollowCamera::awake() {
    MissionEvents& events = engine().service<MissionEvents>();
    missionToken_ = events.subscribe([this](MissionEvent e, Player& truck) { onMission(e, truck); });
    knockToken_ = events.knocks.subscribe([this](float force) { shake(0.15f + 0.45f * force); });
}

void SmoothFollowCamera::onDestroy() {
    engine().service<MissionEvents>().unsubscribe(missionToken_);
    engine().service<MissionEvents>().knocks.unsubscribe(knockToken_);
}

void SmoothFollowCamera::onMission(MissionEvent e, Player& truck) {
    if (e == MissionEvent::TruckReady && truck.FollowdObject()) target.object.reset(&truck.FollowdObject()->object());
    if (e == MissionEvent::LeftTheRoad) target = {};
}

void SmoothFollowCamera::lateUpdate() {
    tk::Object* followed = target.get();
    if (!followed) return;
    const float dt = engine().time().deltaTime;
    // Into the near view at once but smoothly; out to the far one too, unless a VeiwTester
    // does that (it also pulls the camera in while the truck is hidden).
    if (wantedDistance_ >= 0 && std::abs(distance - wantedDistance_) > 1e-3f &&
        (distance > wantedDistance_ || !getComponent<VeiwTester>())) {
        const float step = 12.0f * std::max(dt, 0.0f);
        distance = distance > wantedDistance_ ? std::max(wantedDistance_, distance - step) : std::min(wantedDistance_, distance + step);
    }
    const tk::Vec3 t = followed->transform.position();

    const float wantedHeading = followed->transform.eulerAngles().y;
    const float wantedHeight = t.y + height;
    float heading = transform().eulerAngles().y;
    float currentHeight = transform().position().y;

    heading = tk::lerpAngle(heading, wantedHeading, rotationDamping * dt); // the short way round
    // Under a roof: down to it faster than the usual height follows the truck, never into it.
    if (currentHeight > ceiling) currentHeight += (ceiling - currentHeight) * std::clamp(6.0f * dt, 0.0f, 1.0f);
    else currentHeight += (std::min(wantedHeight, ceiling) - currentHeight) * std::clamp(heightDamping * dt, 0.0f, 1.0f);
    currentHeight = std::min(currentHeight, roofOverCamera);
    // Eased both ways, so that the view tilts back smoothly once the roof is behind.
    const float heldTo = std::isfinite(std::min(ceiling, roofOverCamera))
                             ? std::clamp(wantedHeight - currentHeight, 0.0f, std::max(heightOffset, 0.0f)) : 0.0f;
    heldDown_ += (heldTo - heldDown_) * std::clamp(4.0f * dt, 0.0f, 1.0f);

    const float a = glm::radians(heading);
    transform().setPosition({t.x - distance * std::sin(a), currentHeight, t.z - distance * std::cos(a)});
    transform().lookAt({t.x, t.y + heightOffset - heldDown_, t.z}, tk::kUp);
    if (shake_ > 1e-3f && dt > 0) {
        // A few quick swings that die away; the camera comes back to its place by itself.
        shakeTime_ += dt;
        const float a = shake_ * std::exp(-shakeTime_ * 6.0f);
        transform().setPosition(transform().position() + transform().right() * (a * std::sin(shakeTime_ * 71.0f)) +
                                transform().up() * (a * 0.7f * std::sin(shakeTime_ * 53.0f + 1.3f)));
        if (a < 1e-3f) shake_ = 0;
    }
}

void SmoothFollowCamera::shake(float metres) {
    shake_ = std::max(shake_ * std::exp(-shakeTime_ * 6.0f), metres);
    shakeTime_ = 0;
}

void SmoothFollowCamera::ChangeCameraView() {
    tk::Object* pivot = target.get();
    if (!isReadyToChange || !pivot) return;
    const float y = pivot->transform.localEulerAngles().y;
    // Only the yaw is kept; local pitch and roll are set to zero with each turn.
    pivot->transform.setLocalEulerAngles({0, y + 90, 0});
    isReadyToChange = false;
    // The call is made by name, so the string must match the method name registered above.
    invoke("ResetChanger", 1.0f);
}

void SmoothFollowCamera::ResetChanger() { isReadyToChange = true; }
