#include "world/cameras/SmoothFollowCamera.h"

#include "core/Player.h"
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

TK_REGISTER(SmoothFollowCamera) {
    t.field("target", &SmoothFollowCamera::target);
    t.field("distance", &SmoothFollowCamera::distance);
    t.field("height", &SmoothFollowCamera::height);
    t.field("heightDamping", &SmoothFollowCamera::heightDamping);
    t.field("rotationDamping", &SmoothFollowCamera::rotationDamping);
    t.field("heightOffset", &SmoothFollowCamera::heightOffset);
    t.method("ChangeCameraView", &SmoothFollowCamera::ChangeCameraView);
    t.method("ResetChanger", &SmoothFollowCamera::ResetChanger);
}

// After every other update, so that the truck has moved for this frame.
void SmoothFollowCamera::awake() {
    missionToken_ = engine().service<MissionEvents>().subscribe([this](MissionEvent e, Player& truck) { onMission(e, truck); });
}

void SmoothFollowCamera::onDestroy() {
    engine().service<MissionEvents>().unsubscribe(missionToken_);
}

void SmoothFollowCamera::onMission(MissionEvent e, Player& truck) {
    if (e == MissionEvent::TruckReady && truck.FollowdObject()) target.object.reset(&truck.FollowdObject()->object());
    if (e == MissionEvent::LeftTheRoad) target = {};
}

void SmoothFollowCamera::lateUpdate() {
    tk::Object* followed = target.get();
    if (!followed) return;
    const float dt = engine().time().deltaTime;
    const tk::Vec3 t = followed->transform.position();

    const float wantedHeading = followed->transform.eulerAngles().y;
    const float wantedHeight = t.y + height;
    float heading = transform().eulerAngles().y;
    float currentHeight = transform().position().y;

    heading = tk::lerpAngle(heading, wantedHeading, rotationDamping * dt); // the short way round
    currentHeight += (wantedHeight - currentHeight) * std::clamp(heightDamping * dt, 0.0f, 1.0f);

    const float a = glm::radians(heading);
    transform().setPosition({t.x - distance * std::sin(a), currentHeight, t.z - distance * std::cos(a)});
    transform().lookAt({t.x, t.y + heightOffset, t.z}, tk::kUp);
}

void SmoothFollowCamera::ChangeCameraView() {
    tk::Object* pivot = target.get();
    if (!isReadyToChange || !pivot) return;
    const float y = pivot->transform.localEulerAngles().y;
    pivot->transform.setLocalEulerAngles({0, y + 90, 0});
    isReadyToChange = false;
    invoke("ResetChanger", 1.0f);
}

void SmoothFollowCamera::ResetChanger() { isReadyToChange = true; }
