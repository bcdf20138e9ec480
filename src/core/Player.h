#pragma once
#include "platform/core/Component.h"
#include "platform/core/FieldReader.h"

namespace tk {
class Object;
class Rigidbody;
class Transform;
} // namespace tk

// The game's side of a truck: it registers as the truck being driven, carries the tanker's
// load and the lives, and turns the level's trigger volumes into the mission's events and
// results (fill at the oil station, deliver, hurdles, dead areas and wrecks).
class Player : public tk::Component {
    TK_COMPONENT(Player, tk::Component)
public:
    // The point the follow camera tracks: the child "FollowedObject".
    tk::Transform* FollowdObject() const;
    // The truck's vehicle controller (no behaviour of the game reads it).
    tk::Component* vehicleController() const { return vehicle_.get(); }
    bool IsTankerFull = false;
    tk::Ref<tk::Rigidbody> ThisRigidBody;
    int Lives = 3;
    bool isReadyToCrash = true;
    tk::Ref<tk::Object> Explosion;
    tk::Ref<tk::Object> Explosion1;
    tk::Ref<tk::Object> aaww;
    bool aaaass = true;

    void awake() override;
    void start() override;
    void onTriggerEnter(tk::Collider& other) override;

    // The end of the crash cool-down (a delayed call after a hurdle hit).
    void MakeReadyToCrash();
    tk::Routine CompleteLevel();
    tk::Routine GameOver();
    tk::Routine MyMethod();

    // Stars for the share of the countdown left: the share is worked out in 32-bit floating
    // point (quotient, then times 100), more than 60 % gives 3, more than 50 % gives 2, else 1.
    static int starsFor(float remainingTime, float startTime);

private:
    void setFrozen(bool frozen);
    tk::Ref<tk::Object> followed_;
    tk::Ref<tk::Component> vehicle_;
};
