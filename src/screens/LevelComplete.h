#pragma once
#include "core/UIScreen.h"

#include <string>
#include <vector>

namespace tk {
class Image;
class Text;
} // namespace tk

// The level-complete screen: shows the stars, the trophy or the too-slow mark and the time
// taken, and turns the result into saved progress (next level, bests, totals, truck unlocks).
class LevelComplete : public UIScreen {
    TK_COMPONENT(LevelComplete, UIScreen)
public:
    std::vector<tk::Ref<tk::Object>> stars;
    tk::Ref<tk::Text> completionTime;
    int totalStars = 0;
    int totalScore = 0;
    tk::Ref<tk::Image> tooSlowText;
    tk::Ref<tk::Image> trophy;

    void onEnable() override;
    void onDisable() override;
    void OnNextButton();

    // "mm:ss" of a time taken: rounded to whole milliseconds first, hours dropped.
    static std::string formatTimeTaken(float seconds);
};
