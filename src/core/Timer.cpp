#include "core/Timer.h"

#include "core/GameManager.h"
#include "core/UIManager.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"

#include <cmath>
#include <cstdio>

TK_REGISTER(Timer) {
    t.field("RemainingTime", &Timer::RemainingTime);
}

void Timer::awake() {
    GameManager::TIMER.reset(this);
    GUITimer.reset(getComponent<tk::Text>());
}

void Timer::setStart(float seconds) {
    startValue_ = seconds;
    RemainingTime = seconds;
}

std::string Timer::format(float seconds) {
    // Written as hh:mm:ss, then the five characters from the fourth on are kept.
    const long total = seconds > 0 ? long(std::floor(double(seconds) + 0.0005)) : 0;
    char buf[32];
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
        // A start value with a fraction of a second ends below zero: that ends the level too.
        if (RemainingTime <= 0) {
            GameManager* gm = GameManager::Instance(engine());
            if (gm && gm->gameStatus == GAME_STATUS::GAME_PLAY) {
                gm->gameStatus = GAME_STATUS::GAME_OVER;
                if (UIManager* ui = GameManager::UI.get()) ui->Show(SCREEN_NAME::GAME_OVER);
            }
        }
    }
}
