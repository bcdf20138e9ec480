/*
 * Animates a screen with a single Vec3 tween whose value is written to its local position,
 * rotation or scale. Show and Hide fill in the arguments and startTween keeps the running tween;
 * the tween then reports back by method name. The end callbacks clear the tween reference, which
 * animating() and hiding() rely on, and then freeze the game or deactivate the object.
 */
#include "core/t_BasicAlgo.h"

#include "core/UIScreen.h"
#include "platform/core/Engine.h"

TK_REGISTER(t_BasicAlgo) {
    t.field("tweenType", &t_BasicAlgo::tweenType, {{"TRANSLATE", 0}, {"ROTATE", 1}, {"SCALE", 2}});
    t.field("toValue", &t_BasicAlgo::toValue);
    t.field("fromValue", &t_BasicAlgo::fromValue);
    t.field("hideValue", &t_BasicAlgo::hideValue);
    t.field("easeType", &t_BasicAlgo::easeType, tk::easeNames());
    t.field("time", &t_BasicAlgo::time);
    // These three names must match the onUpdate and onComplete strings set in Show and Hide.
    t.method("UpdateToValue", &t_BasicAlgo::UpdateToValue);
    t.method("CallBack_Show", &t_BasicAlgo::CallBack_Show);
    t.method("CallBack_Hide", &t_BasicAlgo::CallBack_Hide);
}

void t_BasicAlgo::startTween(const tk::TweenArgs& args, bool hiding) {
    // One animation at a time: a new one replaces the one under way.
    if (tk::Tween* old = tween_.get()) engine().destroy(old);
    tween_.reset(tk::valueTo(gameObject(), args));
    hidingNow_ = hiding;
}

void t_BasicAlgo::Show() {
    tk::TweenArgs a;
    a.from = fromValue;
    a.to = toValue;
    a.time = time;
    a.ease = easeType;
    a.loop = tk::LoopType::None;
    a.onUpdate = "UpdateToValue";
    a.onComplete = "CallBack_Show";
    a.onCompleteTarget.reset(&gameObject());
    startTween(a, false);
}

void t_BasicAlgo::Hide() {
    tk::TweenArgs a; // the tween layer's default curve
    // Hiding starts from the shown value, whatever point an interrupted show had reached.
    a.from = toValue;
    a.to = hideValue;
    a.time = time;
    a.loop = tk::LoopType::None;
    a.onUpdate = "UpdateToValue";
    a.onComplete = "CallBack_Hide";
    a.onCompleteTarget.reset(&gameObject());
    startTween(a, true);
}

void t_BasicAlgo::UpdateToValue(tk::Vec3 v) {
    switch (tweenType) {
    case t_TYPE::TRANSLATE: transform().setLocalPosition(v); break;
    case t_TYPE::ROTATE: transform().setLocalEulerAngles(v); break;
    case t_TYPE::SCALE: transform().setLocalScale(v); break;
    }
}

void t_BasicAlgo::CallBack_Show() {
    tween_.reset();
    if (UIScreen* s = getComponent<UIScreen>(); s && s->isTimeScaleSetZero) engine().time().timeScale = 0;
}

void t_BasicAlgo::CallBack_Hide() {
    tween_.reset();
    // Deactivation waits until here so that the object stays active, and visible, while it
    // animates out.
    gameObject().setActive(false);
}
