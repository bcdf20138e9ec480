#include "screens/Splash.h"

#include "platform/core/Engine.h"

#include <cmath>

TK_REGISTER(Splash) {
    t.field("loadingBar", &Splash::loadingBar);
    t.field("loadingPercentageText", &Splash::loadingPercentageText);
}

int Splash::percentage(float fill) {
    // nearbyint rounds halves to even, like the label always has.
    return int(std::nearbyint(fill * 100.0f));
}

void Splash::start() {
    startCoroutine(LoadNextScene());
}

tk::Routine Splash::LoadNextScene() {
    co_await tk::WaitForSeconds{kWait};
    engine().loadScene(engine().sceneIndex() + 1);
}

void Splash::update() {
    tk::Image* bar = loadingBar.get();
    if (!bar || bar->fillAmount() > 1) return;
    // The label shows the fill reached before this frame's step.
    if (tk::Text* label = loadingPercentageText.get()) label->text = std::to_string(percentage(bar->fillAmount())) + " %";
    bar->setFillAmount(bar->fillAmount() + engine().time().deltaTime * kFillRate);
}
