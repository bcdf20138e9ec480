#pragma once
#include "platform/core/Component.h"
#include "platform/core/FieldReader.h"

#include <vector>

// A hurdle that reacts when the truck drives into it: its pieces (the object's children) are
// thrown aside and over, tumble, and come to rest on the ground beside the road, with a puff of
// dust. It happens once; what the hit costs the truck is the mission's business.
class HurdleKnock : public tk::Component {
    TK_COMPONENT(HurdleKnock, tk::Component)
public:
    float throwSpeed = 5.0f;   // m/s sideways and up, on top of a share of the truck's speed
    float restTime = 2.5f;     // seconds the pieces tumble at most

    void onTriggerEnter(tk::Collider& other) override;
    void update() override;
    bool knocked() const { return knocked_; }

private:
    struct Piece {
        tk::Ref<tk::Object> object;
        tk::Vec3 velocity{0}, spin{0}; // m/s, degrees per second
        float floor = 0;               // the height its centre rests at
        bool resting = false;
    };
    std::vector<Piece> pieces_;
    bool knocked_ = false;
    float time_ = 0;
};
