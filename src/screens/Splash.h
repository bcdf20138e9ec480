#pragma once
#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"

// The start-up scene's progress bar: fills it with a percentage beside it and, 3.5 seconds
// after the scene starts, loads the menu scene.
class Splash : public tk::Component {
    TK_COMPONENT(Splash, tk::Component)
public:
    tk::Ref<tk::Image> loadingBar;
    tk::Ref<tk::Text> loadingPercentageText;

    void start() override;
    void update() override;

    static constexpr float kFillRate = 0.3f;
    static constexpr float kWait = 3.5f;
    // The figure the label shows for a fill of 0..1.
    static int percentage(float fill);

private:
    tk::Routine LoadNextScene();
};
