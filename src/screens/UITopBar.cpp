/*
 * Turns three saved integers into label text through one local helper that skips an unset label.
 * Nothing refreshes the text while the bar stays enabled, so a changed value appears at the next
 * enable.
 */
#include "screens/UITopBar.h"

#include "core/AppConstants.h"
#include "core/PlayerPrefsX.h"
#include "platform/core/Engine.h"

TK_REGISTER(UITopBar) {
    t.field("score", &UITopBar::score);
    t.field("career", &UITopBar::career);
    t.field("stars", &UITopBar::stars);
}

void UITopBar::onEnable() {
    auto show = [this](const tk::Ref<tk::Text>& label, const std::string& key) {
        if (tk::Text* t = label.get()) t->text = std::to_string(PlayerPrefsX::GetInt(engine(), key));
    };
    show(score, AppConstants::SCORES);
    show(career, AppConstants::LEVEL);
    show(stars, AppConstants::TOTAL_STARS);
}
