/*
 * Runs the level's countdown and its last-seconds warning. setStart must come before StartTime,
 * whose loop ends at once when RemainingTime is 0. That coroutine takes off a second at a time,
 * rewrites the label and calls tick(), which sets the beat and plays the sound; update() then
 * colours the label and lets the beat fade each frame. Both sides ask warning(), so sound and
 * colour follow the same condition.
 */
#include "core/Timer.h"

#include "core/GameManager.h"
#include "core/UIManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

TK_REGISTER(Timer) {
    t.field("RemainingTime", &Timer::RemainingTime);
    t.field("warnFrom", &Timer::warnFrom);
    t.field("warnColor", &Timer::warnColor);
    t.field("warnSound", &Timer::warnSound);
}

void Timer::awake() {
    GameManager::TIMER.reset(this);
    GUITimer.reset(getComponent<tk::Text>());
    // The label's own look is kept before update() changes it, so the warning can be undone and
    // the beat always scales from the same size.
    if (tk::Text* label = GUITimer.get()) {
        normalColor_ = label->color;
        normalScale_ = label->transform().localScale();
    }
}

bool Timer::warning() {
    const GameManager* gm = GameManager::Instance(engine());
    // With warnFrom at 10 and a start of 12, the ticks fall at 10 down to 1; 0 is excluded.
    return gm && gm->gameStatus == GAME_STATUS::GAME_PLAY && RemainingTime > 0 && RemainingTime <= warnFrom;
}

void Timer::tick() {
    if (!warning()) return;
    beat_ = 1;
    if (tk::AudioSource* s = warnSound.get()) s->play();
}

void Timer::update() {
    tk::Text* label = GUITimer.get();
    if (!label) return;
    const bool warn = warning();
    if (warn != warned_) {
        warned_ = warn;
        label->color = warn ? warnColor : normalColor_;
        if (!warn) beat_ = 0;
    }
    beat_ = std::max(0.0f, beat_ - 3.0f * engine().time().deltaTime);
    // The beat swells the label to 1.25 times its size at a tick and is gone after a third of a
    // second; at half strength the scale is 1.0625.
    label->transform().setLocalScale(normalScale_ * (1.0f + 0.25f * beat_ * beat_));
}

void Timer::setStart(float seconds) {
    seconds = seconds > 0 ? std::min(seconds, kLongest) : 0.0f; // a NaN counts as 0
    startValue_ = seconds;
    RemainingTime = seconds;
}

std::string Timer::format(float seconds) {
    // Written as hh:mm:ss, then the five characters from the fourth on are kept.
    const long total = seconds > 0 ? long(std::floor(double(seconds) + 0.0005)) : 0;
    char buf[32];
    // The small amount added above makes 59.9997 read as 60, so "00:01:00" is cut to "01:00".
    std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", (total / 3600) % 24, (total / 60) % 60, total % 60);
    return std::string(buf).substr(3, 5);
}

tk::Routine Timer::StartTime() {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", double(RemainingTime));
    log(buf);
    while (RemainingTime > 0) {
        co_await tk::WaitForSeconds{1.0f};
        RemainingTime -= 1;
        if (tk::Text* label = GUITimer.get()) label->text = format(RemainingTime);
        tick();
        // A start value with a fraction of a second ends below zero: that ends the level too.
        if (RemainingTime <= 0) {
            GameManager* gm = GameManager::Instance(engine());
            // The count runs on whatever the game's status, so this check keeps a level that has
            // already ended from being turned into a loss on time.
            if (gm && gm->gameStatus == GAME_STATUS::GAME_PLAY) {
                gm->gameStatus = GAME_STATUS::GAME_OVER;
                gm->endReason = END_REASON::TIME;
                if (UIManager* ui = GameManager::UI.get()) ui->Show(SCREEN_NAME::GAME_OVER);
            }
        }
    }
}
