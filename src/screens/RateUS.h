#pragma once
#include "platform/core/Component.h"

#include <vector>

// The rate-us dialog: lights the chosen number of stars, thanks the player and closes itself
// two seconds later; four and five stars also open the game's store page. It opens afresh each
// time, with no stars lit and no thanks shown.
class RateUS : public tk::Component {
    TK_COMPONENT(RateUS, tk::Component)
public:
    tk::Ref<tk::Object> ThankYou;
    std::vector<tk::Ref<tk::Object>> YellowStars;

    void onEnable() override;

    void Rate1() { rate(1); }
    void Rate2() { rate(2); }
    void Rate3() { rate(3); }
    void Rate4() { rate(4); }
    void Rate5() { rate(5); }
    // "Not now": closes the dialog without a rating.
    void OnCloseButton();

    static constexpr float kFadeAfter = 2.0f;
    // The store page, from the setting "storeURL".
    std::string storeLink() const;

private:
    void rate(int stars);
    tk::Routine Fade();
};
