#pragma once
#include "core/UIScreen.h"

#include <string>
#include <vector>

namespace tk {
class AudioSource;
class Image;
class Text;
} // namespace tk

// The level-complete screen: shows the stars, the trophy or the too-slow mark and the time
// taken, and turns the result into saved progress (next level, bests, totals, truck unlocks).
// The earned stars are lit at once; what the player sees is them popping in one after the
// other, each with the chime a little higher, and then the level's score (stars times the
// seconds left) counting up. Both run on unscaled time.
class LevelComplete : public UIScreen {
    TK_COMPONENT(LevelComplete, UIScreen)
public:
    std::vector<tk::Ref<tk::Object>> stars;
    tk::Ref<tk::Text> completionTime;
    int totalStars = 0;
    int totalScore = 0;
    tk::Ref<tk::Image> tooSlowText;
    tk::Ref<tk::Image> trophy;
    tk::Ref<tk::AudioSource> starSound;
    tk::Ref<tk::Text> scoreLabel;
    float firstStarAt = 0.45f;   // seconds after the screen shows
    float starInterval = 0.45f;
    float popTime = 0.3f;
    float countTime = 1.2f;      // the score's count from nothing to its value

    void onEnable() override;
    void update() override;
    void onDisable() override;
    void OnNextButton();

    // "mm:ss" of a time taken: rounded to whole milliseconds first, hours dropped.
    static std::string formatTimeTaken(float seconds);
    // A star's size at `t` seconds into its pop: nothing, then past full, then full.
    static float popScale(float t, float popTime);
    // The score shown `t` seconds into its count.
    static int countedScore(int score, float t, float countTime);
    int levelScore() const { return levelScore_; }

private:
    float shownFor_ = -1;       // seconds since the screen showed; -1 when the show is over
    int popped_ = 0;
    int levelScore_ = 0;
    std::vector<tk::Vec3> starScales_;
};
