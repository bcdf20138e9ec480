#pragma once
#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"

// The strip of three figures on the menu screens: score, career (highest unlocked level) and
// stars, read from the saved progress each time the bar is shown.
class UITopBar : public tk::Component {
    TK_COMPONENT(UITopBar, tk::Component)
public:
    tk::Ref<tk::Text> score;
    tk::Ref<tk::Text> career;
    tk::Ref<tk::Text> stars;

    void onEnable() override;
};
