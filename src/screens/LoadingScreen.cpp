#include "screens/LoadingScreen.h"

#include "platform/core/Engine.h"

#include <cmath>

TK_REGISTER(LoadingScreen) {
    t.field("loadingBar", &LoadingScreen::loadingBar);
    t.field("loadingPercentageText", &LoadingScreen::loadingPercentageText);
}

int LoadingScreen::percentage(float fill) {
    return int(std::nearbyint(fill + 99.5f));
}

// The first frame is the first time the screen is shown: the countdown to the driving scene
// starts here, so the screen's object must start inactive in the menu scene.
void LoadingScreen::start() {
    startCoroutine(LoadNextScene());
}

tk::Routine LoadingScreen::LoadNextScene() {
    co_await tk::WaitForSeconds{kWait};
    engine().loadScene(engine().sceneIndex() + 1);
}

void LoadingScreen::update() {
    tk::Image* bar = loadingBar.get();
    if (!bar || bar->fillAmount() > 1) return;
    if (tk::Text* label = loadingPercentageText.get()) label->text = std::to_string(percentage(bar->fillAmount())) + " %";
    bar->setFillAmount(bar->fillAmount() + engine().time().deltaTime * kFillRate);
}
