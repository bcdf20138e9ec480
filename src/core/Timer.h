#pragma once
#include "platform/core/Component.h"

#include <string>

namespace tk { class Text; }

// The level's countdown, shown as minutes and seconds on the text label of its object.
class Timer : public tk::Component {
    TK_COMPONENT(Timer, tk::Component)
public:
    float RemainingTime = 0;
    tk::Ref<tk::Text> GUITimer;

    void awake() override;
    // Sets the countdown to start from `seconds` (the level's time for the difficulty) and
    // keeps that value: the stars and the time taken are measured against it.
    void setStart(float seconds);
    float startValue() const { return startValue_; }
    // Counts down once per second of game time until nothing is left; at 0, while playing,
    // the level is lost.
    tk::Routine StartTime();

    // "mm:ss" of a number of seconds; hours are not shown (3725 s reads 02:05).
    static std::string format(float seconds);

private:
    float startValue_ = 0;
};
