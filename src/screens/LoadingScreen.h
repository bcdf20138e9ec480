#pragma once
#include "core/UIScreen.h"
#include "platform/ui/Graphic.h"

// The screen shown on the way into the driving scene: its bar fills in a fifth of a second and,
// 0.2 seconds after it first becomes active, the driving scene is loaded.
class LoadingScreen : public UIScreen {
    TK_COMPONENT(LoadingScreen, UIScreen)
public:
    tk::Ref<tk::Image> loadingBar;
    tk::Ref<tk::Text> loadingPercentageText;

    void start() override;
    void update() override;

    static constexpr float kFillRate = 5.0f;
    static constexpr float kWait = 0.2f;
    // The figure the label shows for a fill of 0..1 (it reads 100 throughout).
    static int percentage(float fill);

private:
    tk::Routine LoadNextScene();
};
