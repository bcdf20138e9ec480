/*
 * Runs the dialog through one showing: onEnable clears what the last rating lit, rate lights the
 * stars and starts the closing timer, and either Fade or the close button switches the object off.
 */
#include "screens/RateUS.h"

#include "core/GameManager.h"
#include "platform/core/Engine.h"

TK_REGISTER(RateUS) {
    t.field("ThankYou", &RateUS::ThankYou);
    t.field("YellowStars", &RateUS::YellowStars);
    t.method("Rate1", &RateUS::Rate1);
    t.method("Rate2", &RateUS::Rate2);
    t.method("Rate3", &RateUS::Rate3);
    t.method("Rate4", &RateUS::Rate4);
    t.method("Rate5", &RateUS::Rate5);
    t.method("OnCloseButton", &RateUS::OnCloseButton);
}

std::string RateUS::storeLink() const {
    return engine().setting("storeURL");
}

void RateUS::onEnable() {
    if (tk::Object* t = ThankYou.get()) t->setActive(false);
    for (auto& star : YellowStars)
        if (tk::Object* s = star.get()) s->setActive(false);
}

// The rating plays no click: the lit stars are the answer.
void RateUS::rate(int stars) {
    if (tk::Object* t = ThankYou.get()) t->setActive(true);
    // Bounded by the list as well as the rating: with three star objects, a rating of 5 lights
    // three.
    for (int i = 0; i < stars && i < int(YellowStars.size()); ++i)
        if (tk::Object* s = YellowStars[size_t(i)].get()) s->setActive(true);
    startCoroutine(Fade());
    if (stars >= 4) {
        const std::string link = storeLink();
        // With no store link set, a high rating still gets its thanks and the timed close, but no
        // page opens.
        if (!link.empty()) engine().openURL(link);
    }
}

tk::Routine RateUS::Fade() {
    co_await tk::WaitForSeconds{kFadeAfter};
    gameObject().setActive(false);
}

void RateUS::OnCloseButton() {
    if (GameManager* gm = GameManager::Instance(engine())) gm->playButtonSound();
    gameObject().setActive(false);
}
