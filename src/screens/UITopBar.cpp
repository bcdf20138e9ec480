/*
 * Fills three labels from the saved progress when the bar is enabled; a figure that changes while
 * it is on screen appears at the next showing.
 */
#include "screens/UITopBar.h"

#include "core/SavedProgress.h"
#include "platform/core/Engine.h"

TK_REGISTER(UITopBar) {
    t.field("score", &UITopBar::score);
    t.field("career", &UITopBar::career);
    t.field("stars", &UITopBar::stars);
}

void UITopBar::onEnable() {
    auto show = [](const tk::Ref<tk::Text>& label, int value) {
        // A label left unset is skipped.
        if (tk::Text* t = label.get()) t->text = std::to_string(value);
    };
    const tk::Prefs* prefs = engine().prefs();
    show(score, SavedProgress::score(prefs));
    show(career, SavedProgress::unlockedLevel(prefs));
    show(stars, SavedProgress::totalStars(prefs));
}
