#pragma once
#include "platform/core/Component.h"

#include <string>

namespace tk {
class AudioSource;
class Text;
} // namespace tk

// The level's countdown, shown as minutes and seconds on the text label of its object. In
// its last `warnFrom` seconds, while the level is played, the label turns `warnColor` and
// beats once a second with a tick of `warnSound`.
class Timer : public tk::Component {
    TK_COMPONENT(Timer, tk::Component)
public:
    float RemainingTime = 0;
    tk::Ref<tk::Text> GUITimer;
    float warnFrom = 10;
    tk::Color warnColor{1, 0.25f, 0.2f, 1};
    tk::Ref<tk::AudioSource> warnSound;

    void awake() override;
    void update() override;
    bool warning();
    // The longest countdown: a day. A level's time is read within it, and a start beyond it
    // (or below 0) is brought to it, so every count and score drawn from it stays an int.
    static constexpr float kLongest = 86400;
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
    void tick();
    float startValue_ = 0;
    float beat_ = 0;              // the label's beat, 1 at a tick fading to 0
    tk::Color normalColor_{1, 1, 1, 1};
    tk::Vec3 normalScale_{1, 1, 1};
    bool warned_ = false;
};
