/*
 * Runs a two-step prompt from begin() until the delivery step has had its time. update() works out
 * what to show each frame from the player's tanker, the refilling HUD and the warning object;
 * running_ and deliverShown_ are all it remembers between frames.
 */
#include "screens/MissionInstructions.h"

#include "core/GameManager.h"
#include "core/Player.h"
#include "screens/GamePlayUI.h"
#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"

TK_REGISTER(MissionInstructions) {
    t.field("panel", &MissionInstructions::panel);
    t.field("step", &MissionInstructions::step);
    t.field("hint", &MissionInstructions::hint);
    t.field("warning", &MissionInstructions::warning);
    t.field("fillStep", &MissionInstructions::fillStep);
    t.field("fillHint", &MissionInstructions::fillHint);
    t.field("deliverStep", &MissionInstructions::deliverStep);
    t.field("deliverHint", &MissionInstructions::deliverHint);
    t.field("deliverSeconds", &MissionInstructions::deliverSeconds);
}

// Also restarts instructions that have already ended; calling update() here sets the panel at once
// rather than a frame later.
void MissionInstructions::begin() {
    running_ = true;
    deliverShown_ = 0;
    update();
}

void MissionInstructions::update() {
    tk::Object* box = panel.get();
    if (!box) return;
    if (!running_) {
        if (box->activeSelf()) box->setActive(false);
        return;
    }
    const Player* player = GameManager::player.get();
    // The tanker counts as full once it leaves the pump: the delivery step waits for the fill.
    const GamePlayUI* hud = gameObject().getComponent<GamePlayUI>();
    // With no player this is false and the fill step shows; with no HUD the tanker's flag decides
    // alone.
    const bool full = player && player->IsTankerFull && !(hud && hud->isRefilling());
    if (full) {
        // Time on the road counts, not a pause.
        deliverShown_ += engine().time().deltaTime;
        // The seconds add up frame by frame, also while the warning hides the panel.
        if (deliverShown_ >= deliverSeconds) {
            running_ = false;
            box->setActive(false);
            return;
        }
    }
    if (tk::Text* t = step.get()) t->text = full ? deliverStep : fillStep;
    if (tk::Text* t = hint.get()) t->text = full ? deliverHint : fillHint;
    const tk::Object* w = warning.get();
    const bool show = !(w && w->activeInHierarchy());
    if (box->activeSelf() != show) box->setActive(show);
}
