/*
 * Hands the start and end values to the tween layer and applies each value that comes back to the
 * transform. StartTween gives the tween the names of UpdateToValue and StartTween_CallBack, and
 * tweenBehaviour keeps the tween so that AutomaticallyDestroy can end it. start launches the
 * animation and schedules the stop independently, so either can be used alone.
 */
#include "world/props/BasicTween.h"

#include "platform/core/Engine.h"

TK_REGISTER(BasicTween) {
    t.field("tweenType", &BasicTween::tweenType, {{"TRANSLATE", 0}, {"ROTATE", 1}, {"SCALE", 2}});
    t.field("toValue", &BasicTween::toValue);
    t.field("fromValue", &BasicTween::fromValue);
    t.field("easeType", &BasicTween::easeType, tk::easeNames());
    t.field("loopType", &BasicTween::loopType, tk::loopNames());
    t.field("isLocal", &BasicTween::isLocal);
    t.field("tweeningTime", &BasicTween::tweeningTime);
    t.field("callBackMessageName", &BasicTween::callBackMessageName);
    t.field("callBackTargetObject", &BasicTween::callBackTargetObject);
    t.field("startOnAwake", &BasicTween::startOnAwake);
    t.field("destroyAutomatically", &BasicTween::destroyAutomatically);
    t.field("destructionTime", &BasicTween::destructionTime);
    t.method("StartTween", &BasicTween::StartTween);
    t.method("UpdateToValue", &BasicTween::UpdateToValue);
    t.method("StartTween_CallBack", &BasicTween::StartTween_CallBack);
    t.method("AutomaticallyDestroy", &BasicTween::AutomaticallyDestroy);
}

void BasicTween::start() {
    // The stop delay counts from here, not from the start of a tween. With the default times, a
    // tween started by a call 4.8 s later is ended 0.2 s in, before its 0.5 s are over.
    if (startOnAwake) StartTween();
    // Scheduled once, whether or not an animation runs by then.
    if (destroyAutomatically) invoke("AutomaticallyDestroy", destructionTime);
}

void BasicTween::StartTween() {
    tk::TweenArgs args;
    args.from = fromValue;
    args.to = toValue;
    args.time = tweeningTime;
    args.ease = easeType;
    // The tween reports back by method name, so this string and the onComplete one must match the
    // names registered above.
    args.onUpdate = "UpdateToValue";
    args.loop = loopType;
    args.onComplete = "StartTween_CallBack";
    // Completion comes to this object first; StartTween_CallBack then forwards it to the
    // configured receiver.
    args.onCompleteTarget.reset(&gameObject());
    tweenBehaviour.reset(tk::valueTo(gameObject(), args));
}

void BasicTween::UpdateToValue(tk::Vec3 value) {
    tk::Transform& self = transform();
    switch (tweenType) {
    // Scale is set locally whatever isLocal says; the flag matters only for rotation and position.
    case TWEEN_TYPE::SCALE: self.setLocalScale(value); break;
    case TWEEN_TYPE::ROTATE:
        if (isLocal) self.setLocalEulerAngles(value);
        else self.setEulerAngles(value);
        break;
    case TWEEN_TYPE::TRANSLATE:
        if (isLocal) self.setLocalPosition(value);
        else self.setPosition(value);
        break;
    default: break;
    }
}

void BasicTween::StartTween_CallBack() {
    tk::Object* receiver = callBackTargetObject.get();
    // Both a receiver and a message name are needed; with either one unset the completion passes
    // silently.
    if (receiver && !callBackMessageName.empty()) receiver->sendMessage(callBackMessageName);
}

void BasicTween::AutomaticallyDestroy() {
    // Destroys the tween alone. If StartTween has never run there is nothing to end, and the call
    // does nothing.
    if (tk::Tween* running = tweenBehaviour.get()) engine().destroy(running);
}
