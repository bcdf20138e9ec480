#pragma once
#include "core/ITweenBehaviour.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

// Slides, turns or scales a screen's rectangle in when it is shown and out when it is hidden.
class t_BasicAlgo : public tk::Component, public ITweenBehaviour {
    TK_COMPONENT(t_BasicAlgo, tk::Component)
public:
    enum class t_TYPE { TRANSLATE = 0, ROTATE = 1, SCALE = 2 };

    void Show() override;
    void Hide() override;
    void CallBack_Show() override;
    void CallBack_Hide() override;
    void UpdateToValue(tk::Vec3 v);
    // The running animation, if any.
    bool animating() const { return bool(tween_); }
    bool hiding() const { return bool(tween_) && hidingNow_; }

private:
    void startTween(const tk::TweenArgs& args, bool hiding);
    t_TYPE tweenType = t_TYPE::TRANSLATE;
    tk::Vec3 toValue{0, 0, 0};
    tk::Vec3 fromValue{-2500, 0, 0};
    tk::Vec3 hideValue{2500, 0, 0};
    tk::Ease easeType = tk::Ease::Linear;
    float time = 0.5f;
    tk::Ref<tk::Tween> tween_;
    bool hidingNow_ = false;
};
