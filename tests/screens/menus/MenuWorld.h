#pragma once
// A menu scene built in code: a game state with its click, a screen manager and whatever
// screens a test adds (each starting inactive, as in the real scene). The content holds three
// empty scenes, so scene loads can be seen without building the game's own.
#include "core/GameManager.h"
#include "core/PlayerPrefsX.h"
#include "core/UIManager.h"
#include "core/UIScreen.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Graphic.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

inline std::filesystem::path menuFixtures() {
    return std::filesystem::path(TANKER_SOURCE_DIR) / "tests/screens/menus/fixtures";
}

class MenuWorld : public ::testing::Test {
protected:
    void SetUp() override {
        GameManager::resetStatics();
        w->loadSceneNow(1);
        tk::Object* o = w.object("GM");
        tk::Object* clickObj = w.object("Click", o);
        click = clickObj->addComponent<tk::AudioSource>();
        gm = o->addComponent<GameManager>();
        gm->buttonSound.reset(click);
    }

    template <class S>
    S* screen(SCREEN_NAME name, const std::string& objectName) {
        tk::Object* o = w.object(objectName);
        o->setActive(false);
        auto* s = o->addComponent<S>();
        s->Name = name;
        screens.push_back(objectName);
        return s;
    }
    // The screen manager, after every screen was added.
    UIManager* manager() {
        auto* m = w.object("UI")->addComponent<UIManager>();
        tk::Json j = tk::Json::array();
        for (auto& n : screens) j.push_back(n);
        setField(*m, "UI_LIST", j);
        return m;
    }
    tk::Text* label(const std::string& name, tk::Object* parent = nullptr) {
        return w.object(name, parent)->addComponent<tk::Text>();
    }

    // Whether the last action clicked; clears the click for the next one.
    bool clicked() {
        const bool was = click->isPlaying();
        click->stop();
        return was;
    }
    int pref(const std::string& key) { return PlayerPrefsX::GetInt(w.e(), key); }

    TestWorld w{menuFixtures()};
    GameManager* gm = nullptr;
    tk::AudioSource* click = nullptr;
    std::vector<std::string> screens;
};
