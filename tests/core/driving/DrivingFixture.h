#pragma once
// A small driving scene (content/scenes/scene2.json beside this file): the game state, the
// screen manager with the HUD, pause, game-over and level-complete screens, the countdown, a
// level set-up with two trucks and ten levels of 100 seconds, each with an oil station, a
// delivery point, a hurdle, a dead area and a "kill" volume.
#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/Level.h"
#include "core/Player.h"
#include "core/Timer.h"
#include "core/TruckDriver.h"
#include "core/UIManager.h"
#include "core/box.h"
#include "core/CrossBySound.h"
#include "core/OnFloor.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Graphic.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "screens/GamePause.h"
#include "screens/GamePlayUI.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

class DrivingScene : public ::testing::Test {
protected:
    TestWorld w{std::filesystem::path(TANKER_SOURCE_DIR) / "tests/core/driving/content"};
    GameManager* gm = nullptr;

    void SetUp() override { GameManager::resetStatics(); }

    // Loads the scene, sets the game state as the menus would, and runs the set-up frame.
    // `beforeFirstFrame` may change the loaded scene before anything in it has run.
    void load(int level = 1, GAME_MODE mode = GAME_MODE::LEVELS, GAME_STATUS status = GAME_STATUS::GAME_PLAY,
              int vehicle = 1, int difficulty = 1, const std::function<void()>& beforeFirstFrame = {}) {
        ASSERT_TRUE(w->loadSceneNow(2)) << w->contentError();
        if (beforeFirstFrame) beforeFirstFrame();
        gm = GameManager::Instance(w.e());
        ASSERT_NE(gm, nullptr);
        gm->currentLevel = level;
        gm->GameMode = mode;
        gm->gameStatus = status;
        gm->selectedVehicle = vehicle;
        gm->mode = difficulty;
        w.frames(1);
    }
    // Reloads the scene as a restart or the next-level button does, and runs the set-up frame.
    void reload() {
        w->loadScene(2);
        w.frames(2);
    }

    tk::Object* obj(const std::string& path) { return w->findObject(path); }
    Player* player() { return GameManager::player.get(); }
    Timer* timer() { return GameManager::TIMER.get(); }
    UIManager* ui() { return GameManager::UI.get(); }
    GamePlayUI* hud() { return obj("Canvas/HUD")->getComponent<GamePlayUI>(); }
    SCREEN_NAME screen() { return ui()->CurrentScreen; }
    bool active(const std::string& path) { return obj(path)->activeInHierarchy(); }
    bool frozen() { return player()->ThisRigidBody->isKinematic(); }
    std::string levelPath(const std::string& child) { return "Level" + std::to_string(gm->currentLevel) + "/" + child; }

    // The truck drives into a volume of the current level ("Delivery", "Station/Trigger", ...).
    void touch(const std::string& child) { touchObject(obj(levelPath(child))); }
    void touchObject(tk::Object* o) {
        ASSERT_NE(o, nullptr);
        player()->onTriggerEnter(*o->getComponent<tk::Collider>());
    }
    int pref(const std::string& key) { return w->prefs()->getInt(key); }
    void setPref(const std::string& key, int v) { w->prefs()->setInt(key, v); }
};
