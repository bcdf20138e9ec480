#pragma once
// Value animations of a 3-vector. A running animation is a Tween component on the object it
// was started on; it advances with scaled game time, hands each value to the method named
// onUpdate on every component of its object, and at the end calls onComplete on the completion
// target. Destroying the component stops the animation where it is.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <string>

namespace tk {

// Easing curves (the tween library's), by the names content uses.
enum class Ease {
    Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint, InSine, OutSine, InOutSine, InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc, InBounce, OutBounce, InOutBounce, InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
};
enum class LoopType { None = 0, Loop = 1, PingPong = 2 };

// Content names of the curves ("linear", "easeOutQuad", ...) and loop modes ("none", "loop", "pingPong").
const EnumNames& easeNames();
const EnumNames& loopNames();
// The curve at position t in [0, 1], from 0 to 1.
float ease(Ease e, float t);

struct TweenArgs {
    Vec3 from{0};
    Vec3 to{0};
    float time = 1;
    Ease ease = Ease::OutExpo; // the curve when a caller gives none
    LoopType loop = LoopType::None;
    std::string onUpdate;        // called with each value on every component of the object
    std::string onComplete;      // called at the end on every component of onCompleteTarget
    Ref<Object> onCompleteTarget;
};

class Tween : public Component {
    TK_COMPONENT(Tween, Component)
public:
    TweenArgs args;
    float elapsed() const { return elapsed_; }
    bool finished() const { return finished_; }
    void update() override;

private:
    float elapsed_ = 0;
    bool forward_ = true;
    bool finished_ = false;
};

// Starts a value animation on `target`; returns the running tween.
Tween* valueTo(Object& target, const TweenArgs& args);

} // namespace tk
