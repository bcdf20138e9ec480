/*
 * Turns the way a drive ended into a sentence for the player, and brings adverts up and down with
 * the screen.
 */
#include "screens/GameOver.h"

#include "ads/AdsManager.h"
#include "core/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"

TK_REGISTER(GameOver) {
    t.field("reasonLabel", &GameOver::reasonLabel);
}

const char* GameOver::reasonText(END_REASON r) {
    switch (r) {
    case END_REASON::WATER: return "Into the water! The tanker sank with its load.";
    case END_REASON::HURDLES: return "Three hurdles hit: no lives left.";
    case END_REASON::WRECK: return "Wrecked! The truck went into the construction pit.";
    case END_REASON::TIME: return "Time is up! The load was not delivered.";
    // Any other value gets this general line, so the caller never has to check for null.
    default: return "The load did not make it. Try again!";
    }
}

void GameOver::onEnable() {
    UIScreen::onEnable();
    // Without a label or a game manager the text stays as it was.
    if (tk::Text* label = reasonLabel.get())
        if (GameManager* gm = GameManager::Instance(engine())) label->text = reasonText(gm->endReason);
    if (AdsManager* ads = AdsManager::Instance(engine())) {
        ads->ShowInterstitialZorviAD();
        ads->ShowInterstitialFB();
        ads->ShowAdmobBanner();
        ads->ShowBannerZorviTOP();
        ads->LoadBannerFBBottom();
    }
}

// Takes down two banners only; the HUD's onEnable also removes the others when driving starts
// again.
void GameOver::onDisable() {
    if (AdsManager* ads = AdsManager::Instance(engine())) {
        ads->DestroyBannerAdmobMedium();
        ads->DestroyFbBanner();
    }
}
