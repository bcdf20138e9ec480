#include "core/UIManager.h"

#include "core/GameManager.h"
#include "core/UIScreen.h"
#include "platform/core/Engine.h"

TK_REGISTER(UIManager) {
    t.field("UI_LIST", &UIManager::UI_LIST);
}

void UIManager::awake() {
    GameManager::UI.reset(this);
    CurrentScreen = SCREEN_NAME::MAIN_MENU;
    LastScreen = SCREEN_NAME::MAIN_MENU;
}

void UIManager::start() {
    if (engine().sceneIndex() == 1) Show(SCREEN_NAME::MAIN_MENU);
}

UIScreen* UIManager::GetUI(SCREEN_NAME sName) const {
    for (auto& s : UI_LIST)
        if (s && s->Name == sName) return s.get();
    return nullptr;
}

void UIManager::Show(SCREEN_NAME sName) {
    LastScreen = CurrentScreen;
    UIScreen* target = GetUI(sName);
    if (!target) {
        log(std::string("Show: this scene has no screen ") + toString(sName));
        return;
    }
    tk::Object& o = target->gameObject();
    // The screen on view already: hiding it and running its activation again would slide it
    // out and back and ask for its adverts a second time (two wrecks in a row end one drive).
    if (LastScreen == target->Name && o.activeSelf() && !target->isHiding()) return;
    CurrentScreen = target->Name;
    if (UIScreen* last = GetUI(LastScreen)) last->HideScreen();
    if (!o.activeSelf()) {
        o.setActive(true);
    } else if (target->isHiding()) {
        // Shown again while its hide animation still runs: it comes back instead of vanishing
        // when that animation ends.
        target->onEnable();
    }
}
