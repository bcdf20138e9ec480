#pragma once
#include "core/MissionEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <limits>

// The driving camera: stays `distance` behind and `height` above the followed object, eases its
// heading and its height towards the object's at separate rates, and looks at a point
// `heightOffset` above it. It follows the heading only, never the pitch or the roll. On a drive
// it takes the truck the level set-up made ready, and lets it go when it leaves the road.
//
// Two views: the one content sets, and a farther one (`farDistance`, `farHeight`,
// `farHeightOffset`); C, the controller's right shoulder or the on-screen camera button
// switches between them, and the camera eases to the other distance. A VeiwTester on the same
// object lets the camera out to the view's distance.
class SmoothFollowCamera : public tk::Component {
    TK_COMPONENT(SmoothFollowCamera, tk::Component)
public:
    tk::TransformRef target;   // the followed object; none: the camera stays where it is
    float distance = 10;
    float height = 5;
    float heightDamping = 2;
    float rotationDamping = 3;
    float heightOffset = 0;
    float farDistance = 19;
    float farHeight = 9;
    float farHeightOffset = 4.5f;
    // Set each frame by a Headroom on the same object: the highest the camera should stand (it
    // comes down to it quickly), and the highest it may stand where a roof is right over it.
    // Held down, it looks lower by as much, so the truck stays where it is on the screen.
    float ceiling = std::numeric_limits<float>::infinity();
    float roofOverCamera = std::numeric_limits<float>::infinity();

    void awake() override;
    void onDestroy() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    // A knock: the camera trembles by up to `metres`, dying away over half a second. A knock on
    // the truck (the mission's events) shakes it by the knock's force.
    void shake(float metres);
    // Switches between the near and the far view.
    void ToggleDistance();
    bool far() const { return far_; }
    // Turns the followed pivot a quarter turn about its vertical axis, which swings the camera
    // round to another side of the truck; ignored for a second after each accepted call.
    void ChangeCameraView();
    void ResetChanger();
    bool readyToChange() const { return isReadyToChange; }

private:
    void onMission(MissionEvent e, Player& truck);
    bool isReadyToChange = true;
    MissionEvents::Token missionToken_ = 0;
    tk::Event<float>::Token knockToken_ = 0;
    void applyView();
    bool far_ = false;
    float near_[3] = {0, 0, 0}; // the content's distance, height and height offset
    float wantedDistance_ = -1;
    float shake_ = 0, shakeTime_ = 0;
    float heldDown_ = 0; // how much lower than usual the camera looks, under a roof
};
