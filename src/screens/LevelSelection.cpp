/*
 * Draws the level buttons from the saved progress and turns a press on an open one into the level
 * to drive. onEnable works in three passes over the same list: star pictures off, button colours
 * and marks, then the earned stars on. A chosen level travels through the game manager's
 * currentLevel, while the loading screen takes over the display.
 */
#include "screens/LevelSelection.h"

#include "core/AppConstants.h"
#include "core/GameManager.h"
#include "core/SavedProgress.h"
#include "core/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"

TK_REGISTER(LevelSelection) {
    t.field("locks", &LevelSelection::locks);
    t.field("greenSprite", &LevelSelection::greenSprite);
    t.field("blueSprite", &LevelSelection::blueSprite);
    t.method("OnLevelButton", &LevelSelection::OnLevelButton);
    t.method("OnBackButton", &LevelSelection::OnBackButton);
    t.method("OnBack", &LevelSelection::OnBack);
    t.method("OnNext", &LevelSelection::OnNext);
}

namespace {
void setChildActive(tk::Object* parent, size_t i, bool active) {
    if (!parent) return;
    if (tk::Object* c = parent->child(i)) c->setActive(active);
}
int savedStars(tk::Engine& engine, int level) { return SavedProgress::levelStars(engine.prefs(), level); }
void click(tk::Engine& engine) {
    if (GameManager* gm = GameManager::Instance(engine)) gm->playButtonSound();
}
} // namespace

void LevelSelection::onEnable() {
    UIScreen::onEnable();
    // The last pass only switches stars on, so every picture is put out first; otherwise stars
    // from an earlier showing or from the scene could stay lit.
    for (auto& ref : locks) {
        tk::Object* stars = ref ? ref->find("Stars") : nullptr;
        for (size_t j = 0; j < 3; ++j) setChildActive(stars, j, false);
    }
    for (size_t i = 0; i < locks.size(); ++i) {
        tk::Object* button = locks[i].get();
        if (!button) continue;
        const int level = int(i) + 1;
        tk::Image* image = button->getComponent<tk::Image>();
        // The index counts from zero and levels from one: with level 3 unlocked, indexes 0, 1 and
        // 2 are open.
        if (int(i) < SavedProgress::unlockedLevel(engine().prefs())) {
            if (image) image->sprite = greenSprite;
            if (savedStars(engine(), level) == 3) {
                setChildActive(button, 0, false);
                setChildActive(button, 1, true);
            } else {
                setChildActive(button, 1, false);
            }
        } else {
            if (image) image->sprite = blueSprite;
            setChildActive(button, 1, false);
            setChildActive(button, 0, true);
        }
    }
    for (size_t i = 0; i < locks.size(); ++i) {
        tk::Object* stars = locks[i] ? locks[i]->find("Stars") : nullptr;
        const int n = savedStars(engine(), int(i) + 1);
        for (int j = 0; j < n; ++j) setChildActive(stars, size_t(j), true);
    }
}

void LevelSelection::OnLevelButton(int level) {
    const int unlocked = SavedProgress::unlockedLevel(engine().prefs());
    log(std::to_string(level));
    log(std::to_string(unlocked));
    GameManager* gm = GameManager::Instance(engine());
    if (gm) gm->playButtonSound();
    // A press on a locked level still clicks and is logged, but changes neither the level nor the
    // screen.
    if (level > unlocked) return;
    // Stored before the loading screen is shown, since that screen goes on to load the driving
    // scene by itself.
    if (gm) gm->currentLevel = level;
    if (UIManager* ui = GameManager::UI.get()) ui->Show(SCREEN_NAME::LOADING);
}

void LevelSelection::OnBackButton() {
    click(engine());
    if (UIManager* ui = GameManager::UI.get()) ui->Show(SCREEN_NAME::MODE_SELECTION);
}

// Plays the click and leaves the screen as it is; OnBackButton is the one that goes back to the
// mode selection.
void LevelSelection::OnBack() {
    click(engine());
}

void LevelSelection::OnNext() {
    click(engine());
}
