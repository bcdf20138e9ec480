#pragma once
#include "core/MissionEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

// The driving camera: stays `distance` behind and `height` above the followed object, eases its
// heading and its height towards the object's at separate rates, and looks at a point
// `heightOffset` above it. It follows the heading only, never the pitch or the roll. On a drive
// it takes the truck the level set-up made ready, and lets it go when it leaves the road.
class SmoothFollowCamera : public tk::Component {
    TK_COMPONENT(SmoothFollowCamera, tk::Component)
public:
    tk::TransformRef target;   // the followed object; none: the camera stays where it is
    float distance = 10;
    float height = 5;
    float heightDamping = 2;
    float rotationDamping = 3;
    float heightOffset = 0;

    void awake() override;
    void onDestroy() override;
    void lateUpdate() override;
    // Turns the followed pivot a quarter turn about its vertical axis, which swings the camera
    // round to another side of the truck; ignored for a second after each accepted call.
    void ChangeCameraView();
    void ResetChanger();
    bool readyToChange() const { return isReadyToChange; }

private:
    void onMission(MissionEvent e, Player& truck);
    bool isReadyToChange = true;
    MissionEvents::Token missionToken_ = 0;
};
