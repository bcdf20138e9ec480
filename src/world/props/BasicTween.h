#pragma once
#include "platform/core/Component.h"
#include "platform/tween/Tween.h"

#include <string>

// Animates its object's position, rotation or scale from one value to another through the
// tween layer, once or in a loop. It can start by itself, stop the animation after a set time,
// and tell another object when the animation completes.
class BasicTween : public tk::Component {
    TK_COMPONENT(BasicTween, tk::Component)
public:
    enum class TWEEN_TYPE { TRANSLATE = 0, ROTATE = 1, SCALE = 2 };

    void start() override;

    // Starts an animation (a new one each call; the latest is the one an automatic stop ends).
    void StartTween();
    // Each animated value, from the tween.
    void UpdateToValue(tk::Vec3 value);
    // The end of the animation, from the tween: passes the completion message on.
    void StartTween_CallBack();

    tk::Tween* getTweenBehaviour() const { return tweenBehaviour.get(); }

private:
    // The delayed call that stops the animation where it is; the component and its object stay.
    void AutomaticallyDestroy();

    TWEEN_TYPE tweenType = TWEEN_TYPE::TRANSLATE;
    tk::Vec3 toValue{0, 0, 0};
    tk::Vec3 fromValue{0, 0, 0};
    tk::Ease easeType = tk::Ease::Linear;
    tk::LoopType loopType = tk::LoopType::None;
    bool isLocal = false; // drive the local position or rotation instead of the world one
    float tweeningTime = 0.5f;
    std::string callBackMessageName;
    tk::Ref<tk::Object> callBackTargetObject;
    bool startOnAwake = false;
    bool destroyAutomatically = false;
    float destructionTime = 5;
    tk::Ref<tk::Tween> tweenBehaviour;
};
