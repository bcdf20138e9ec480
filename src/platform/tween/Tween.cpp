/*
 * Moves a Vec3 from one value to another over time and sends it as a message to the tween's own
 * object. valueTo() adds the component and fills in its args; each update() then adds the frame's
 * time, bends the progress through ease() and sends the result. At the end of a pass the tween
 * starts over, turns round, or sends its completion message and destroys itself. The two name
 * tables pair the spellings of eases and loop types with numbers.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Engine.h"

#include <tweeny/easing.h>

#include <algorithm>

namespace tk {

TK_REGISTER(Tween) {}

const EnumNames& easeNames() {
    // Built on the first call and shared by reference from then on.
    static const EnumNames names = {
        {"linear", 0}, {"easeInQuad", 1}, {"easeOutQuad", 2}, {"easeInOutQuad", 3}, {"easeInCubic", 4},
        {"easeOutCubic", 5}, {"easeInOutCubic", 6}, {"easeInQuart", 7}, {"easeOutQuart", 8},
        {"easeInOutQuart", 9}, {"easeInQuint", 10}, {"easeOutQuint", 11}, {"easeInOutQuint", 12},
        {"easeInSine", 13}, {"easeOutSine", 14}, {"easeInOutSine", 15}, {"easeInExpo", 16},
        {"easeOutExpo", 17}, {"easeInOutExpo", 18}, {"easeInCirc", 19}, {"easeOutCirc", 20},
        {"easeInOutCirc", 21}, {"easeInBounce", 22}, {"easeOutBounce", 23}, {"easeInOutBounce", 24},
        {"easeInBack", 25}, {"easeOutBack", 26}, {"easeInOutBack", 27}, {"easeInElastic", 28},
        {"easeOutElastic", 29}, {"easeInOutElastic", 30},
    };
    return names;
}

const EnumNames& loopNames() {
    static const EnumNames names = {{"none", 0}, {"loop", 1}, {"pingPong", 2}};
    return names;
}

// Runs each curve from 0 to 1, so the result is a share of the way. Progress is clamped but the
// result isn't: the back and elastic curves go past the ends.
float ease(Ease e, float t) {
    using E = tweeny::easing;
    t = std::clamp(t, 0.0f, 1.0f);
    const float a = 0, b = 1;
    switch (e) {
    case Ease::Linear: return E::linear.run(t, a, b);
    case Ease::InQuad: return E::quadraticIn.run(t, a, b);
    case Ease::OutQuad: return E::quadraticOut.run(t, a, b);
    case Ease::InOutQuad: return E::quadraticInOut.run(t, a, b);
    case Ease::InCubic: return E::cubicIn.run(t, a, b);
    case Ease::OutCubic: return E::cubicOut.run(t, a, b);
    case Ease::InOutCubic: return E::cubicInOut.run(t, a, b);
    case Ease::InQuart: return E::quarticIn.run(t, a, b);
    case Ease::OutQuart: return E::quarticOut.run(t, a, b);
    case Ease::InOutQuart: return E::quarticInOut.run(t, a, b);
    case Ease::InQuint: return E::quinticIn.run(t, a, b);
    case Ease::OutQuint: return E::quinticOut.run(t, a, b);
    case Ease::InOutQuint: return E::quinticInOut.run(t, a, b);
    case Ease::InSine: return E::sinusoidalIn.run(t, a, b);
    case Ease::OutSine: return E::sinusoidalOut.run(t, a, b);
    case Ease::InOutSine: return E::sinusoidalInOut.run(t, a, b);
    case Ease::InExpo: return E::exponentialIn.run(t, a, b);
    case Ease::OutExpo: return E::exponentialOut.run(t, a, b);
    case Ease::InOutExpo: return E::exponentialInOut.run(t, a, b);
    case Ease::InCirc: return E::circularIn.run(t, a, b);
    case Ease::OutCirc: return E::circularOut.run(t, a, b);
    case Ease::InOutCirc: return E::circularInOut.run(t, a, b);
    case Ease::InBounce: return E::bounceIn.run(t, a, b);
    case Ease::OutBounce: return E::bounceOut.run(t, a, b);
    case Ease::InOutBounce: return E::bounceInOut.run(t, a, b);
    case Ease::InBack: return E::backIn.run(t, a, b);
    case Ease::OutBack: return E::backOut.run(t, a, b);
    case Ease::InOutBack: return E::backInOut.run(t, a, b);
    case Ease::InElastic: return E::elasticIn.run(t, a, b);
    case Ease::OutElastic: return E::elasticOut.run(t, a, b);
    case Ease::InOutElastic: return E::elasticInOut.run(t, a, b);
    }
    // Reached only by a value outside the listed cases, which then acts as linear.
    return t;
}

void Tween::update() {
    if (finished_) return;
    elapsed_ += engine().time().deltaTime;
    // The lower limit keeps a time of 0 from dividing by zero; such a tween ends almost at once.
    const float duration = std::max(args.time, 1e-6f);
    bool passDone = elapsed_ >= duration;
    float t = std::min(elapsed_ / duration, 1.0f);
    // The way back runs the same curve in reverse: with InQuad, a quarter into the return gives
    // 0.75 squared, 0.5625. As t stops at 1, a pass ends exactly on its end value.
    const float k = ease(args.ease, forward_ ? t : 1.0f - t);
    const Vec3 value = args.from + (args.to - args.from) * k;
    // A message handler may destroy this tween. The Ref is tested after each message, before
    // members are touched again.
    Ref<Tween> self(this);
    if (!args.onUpdate.empty()) gameObject().sendMessage(args.onUpdate, value);
    if (!self || !passDone) return;
    switch (args.loop) {
    case LoopType::Loop:
        // Subtracting keeps the overshoot, so loops don't drift: 1.05 s into a 1 s pass, the next
        // begins at 0.05.
        elapsed_ -= duration;
        break;
    case LoopType::PingPong:
        elapsed_ -= duration;
        forward_ = !forward_;
        break;
    case LoopType::None:
        // Set before the message goes out, so a further update() before the destruction does
        // nothing.
        finished_ = true;
        if (!args.onComplete.empty())
            if (Object* target = args.onCompleteTarget.get()) target->sendMessage(args.onComplete);
        if (self) engine().destroy(this);
        break;
    }
}

// The target object holds the new component. A tween that doesn't loop destroys itself at the end,
// so the returned pointer shouldn't be kept beyond that.
Tween* valueTo(Object& target, const TweenArgs& args) {
    Tween* t = target.addComponent<Tween>();
    t->args = args;
    return t;
}

} // namespace tk
