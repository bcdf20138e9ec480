#include "screens/GamePlayUI.h"

#include "ads/AdsManager.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "core/UIManager.h"
#include "screens/GamePause.h"
#include "screens/MissionInstructions.h"
#include "world/arrows/arrowF.h"
#include "world/arrows/maparrow.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UISystem.h"

#include <cmath>
#include <string>

TK_REGISTER(GamePlayUI) {
    t.field("emptyTankMessage", &GamePlayUI::emptyTankMessage);
    t.field("refillIndicator", &GamePlayUI::refillIndicator);
    t.field("barProgress", &GamePlayUI::barProgress);
    t.field("loadingBar", &GamePlayUI::loadingBar);
    t.field("miniMap", &GamePlayUI::miniMap);
    t.field("miniMap1", &GamePlayUI::miniMap1);
    t.field("miniMap2", &GamePlayUI::miniMap2);
    t.field("miniMap3", &GamePlayUI::miniMap3);
    t.field("miniMap4", &GamePlayUI::miniMap4);
    t.field("miniMap5", &GamePlayUI::miniMap5);
    t.field("miniMap6", &GamePlayUI::miniMap6);
    t.field("miniMap7", &GamePlayUI::miniMap7);
    t.field("miniMap8", &GamePlayUI::miniMap8);
    t.field("miniMap9", &GamePlayUI::miniMap9);
    t.field("insObj", &GamePlayUI::insObj);
    t.field("dangerSheet", &GamePlayUI::dangerSheet);
    t.field("lives", &GamePlayUI::lives);
    t.field("livesPanel", &GamePlayUI::livesPanel);
    t.field("clockPanel", &GamePlayUI::clockPanel);
    t.field("minimapLegend", &GamePlayUI::minimapLegend);
    t.method("OnPauseButton", &GamePlayUI::OnPauseButton);
    t.method("HideRefillMessage", &GamePlayUI::HideRefillMessage);
    t.method("DisableMiniMap", &GamePlayUI::DisableMiniMap);
}

namespace {

// An unset or destroyed reference is ignored, so not all ten minimap slots need an object.
void setActive(const tk::Ref<tk::Object>& o, bool active) {
    if (tk::Object* obj = o.get()) obj->setActive(active);
}

// Switches the HUD's pictures of the GUI pass (the dial, the screen arrow) on or off.
void enableGuiPictures(tk::Object& o, bool on) {
    for (arrowF* a : o.getComponents<arrowF>()) a->setEnabled(on);
    for (maparrow* a : o.getComponents<maparrow>()) a->setEnabled(on);
    for (size_t i = 0; i < o.childCount(); ++i) enableGuiPictures(*o.child(i), on);
}

} // namespace

void GamePlayUI::setMiniMap(bool on) {
    for (auto* m : {&miniMap, &miniMap1, &miniMap2, &miniMap3, &miniMap4, &miniMap5, &miniMap6, &miniMap7,
                    &miniMap8, &miniMap9})
        setActive(*m, on);
}

void GamePlayUI::awake() {
    UIScreen::awake();
    missionToken_ = engine().service<MissionEvents>().subscribe([this](MissionEvent e, Player& truck) { onMission(e, truck); });
}

void GamePlayUI::onDestroy() {
    engine().service<MissionEvents>().unsubscribe(missionToken_);
}

void GamePlayUI::onMission(MissionEvent e, Player& truck) {
    switch (e) {
    case MissionEvent::EmptyAtDelivery: ShowRefillMessage(); break;
    case MissionEvent::FillingUp: RefillTanker(); break;
    // The flash is a routine of the truck's: switching the HUD off does not cut it short.
    case MissionEvent::HurdleHit: truck.startCoroutine(ShowDangerSheet()); break;
    case MissionEvent::Wrecked: HideDangerSheet(); break;
    default: break;
    }
}

void GamePlayUI::onEnable() {
    UIScreen::onEnable();
    setMiniMap(true);
    // While driving, the arrows, the stick and B steer and brake; they move no focus.
    if (auto* ui = engine().module<tk::UISystem>()) ui->navigation = false;
    if (GameManager* gm = GameManager::Instance(engine())) {
        const bool mission = gm->GameMode == GAME_MODE::LEVELS;
        setActive(livesPanel, mission);
        setActive(clockPanel, mission);
        setActive(minimapLegend, mission);
        // The first mission drive of a run explains itself; coming back from the pause keeps
        // whatever step the instructions were at.
        MissionInstructions* ins = gameObject().getComponent<MissionInstructions>();
        if (!gm->isInstructionsShown && mission) {
            gm->isInstructionsShown = true;
            if (ins) ins->begin();
            else setActive(insObj, true);
        } else if (!ins) {
            setActive(insObj, false); // a plain panel: once a run
        }
    }
    if (AdsManager* ads = AdsManager::Instance(engine())) {
        ads->DestroyBannerAdmobMedium();
        ads->DestroyFbBanner();
        ads->DestroyBannerAdmob();
        ads->HideBannerZorvi();
    }
    if (refilling_) startRefillRoutine();
}

void GamePlayUI::onDisable() {
    setMiniMap(false);
    if (auto* ui = engine().module<tk::UISystem>()) ui->navigation = true;
}

void GamePlayUI::update() {
    // The GUI pass draws above every canvas, so the HUD's pictures in it would stay over the
    // result and pause screens and adverts: they show only while the HUD is the screen in front.
    const UIManager* ui = GameManager::UI.get();
    const AdsManager* ads = AdsManager::Instance(engine());
    const bool inFront = (!ui || ui->CurrentScreen == SCREEN_NAME::GAME_PLAY) && !isHiding() &&
                         !(ads && ads->advertOnScreen());
    if (inFront != guiPicturesShown_) {
        guiPicturesShown_ = inFront;
        enableGuiPictures(gameObject(), inFront);
    }
    if (tk::Text* label = lives.get())
        if (Player* p = GameManager::player.get()) label->text = std::to_string(p->Lives) + " / 3";
}

void GamePlayUI::OnPauseButton() {
    GameManager* gm = GameManager::Instance(engine());
    if (!gm) return;
    gm->playButtonSound();
    gm->gameStatus = GAME_STATUS::PAUSE;
    if (UIManager* ui = GameManager::UI.get()) ui->Show(SCREEN_NAME::PAUSE);
}

void GamePlayUI::onApplicationFocus(bool hasFocus) {
    GameManager* gm = GameManager::Instance(engine());
    UIManager* ui = GameManager::UI.get();
    if (hasFocus || !gm || !ui || gm->gameStatus != GAME_STATUS::GAME_PLAY) return;
    if (ui->CurrentScreen != SCREEN_NAME::GAME_PLAY || !isActiveAndEnabled()) return;
    gm->gameStatus = GAME_STATUS::PAUSE;
    if (auto* pause = dynamic_cast<GamePause*>(ui->GetUI(SCREEN_NAME::PAUSE))) pause->openWithoutInterstitial();
    ui->Show(SCREEN_NAME::PAUSE);
}

void GamePlayUI::RefillTanker() {
    setActive(refillIndicator, true);
    refilling_ = true;
    startRefillRoutine();
}

// One refill routine at most: the HUD can be activated again while its routine still runs (a
// resume during its hide animation), and two routines would fill the tanker twice as fast.
void GamePlayUI::startRefillRoutine() {
    stopCoroutine("RefillTankerCoroutine");
    startCoroutine(RefillTankerCoroutine(), "RefillTankerCoroutine");
}

tk::Routine GamePlayUI::RefillTankerCoroutine() {
    tk::Image* bar = loadingBar.get();
    while (bar && bar->fillAmount() < 1.0f) {
        if (tk::Text* label = barProgress.get())
            label->text = std::to_string(int(std::nearbyint(bar->fillAmount() * 100.0f))) + " %";
        // At 0.3 per second of deltaTime an empty bar takes about 3.3 seconds. The setter's clamp
        // brings the last step to exactly 1 and ends the loop.
        bar->setFillAmount(bar->fillAmount() + engine().time().deltaTime * 0.3f);
        co_await tk::NextFrame{};
    }
    co_await tk::WaitForSeconds{1.0f};
    setActive(refillIndicator, false);
    // The body is handed back to physics only now, after the fill and the one-second wait.
    if (Player* p = GameManager::player.get())
        if (tk::Rigidbody* body = p->ThisRigidBody.get()) body->setKinematic(false);
    // Emptied for the next refill, whose loop would otherwise end at once.
    if (bar) bar->setFillAmount(0.0f);
    refilling_ = false;
    stopCoroutine("RefillTankerCoroutine");
}

void GamePlayUI::ShowRefillMessage() {
    setActive(emptyTankMessage, true);
    // Game time runs at a fifth of its speed until HideRefillMessage() sets it back to 1.
    engine().time().timeScale = 0.2f;
}

void GamePlayUI::HideRefillMessage() {
    setActive(emptyTankMessage, false);
    engine().time().timeScale = 1.0f;
}

tk::Routine GamePlayUI::ShowDangerSheet() {
    GameManager* gm = GameManager::Instance(engine());
    // The status is tested only on entry; a change during the half second does not keep the sheet
    // from being hidden.
    if (!gm || gm->gameStatus != GAME_STATUS::GAME_PLAY) co_return;
    setActive(dangerSheet, true);
    co_await tk::WaitForSeconds{0.5f};
    setActive(dangerSheet, false);
}

void GamePlayUI::HideDangerSheet() {
    setActive(dangerSheet, false);
}

void GamePlayUI::DisableMiniMap() {
    setMiniMap(false);
}
