/*
 * Builds the drive from the choices held in GameManager, and can fill those choices from the
 * engine settings first. StartFromSettings writes them in awake(), and GameController::start()
 * reads them to pick the truck, the place and the countdown. Missing scene parts are skipped or
 * logged, so a partly built scene still runs as far as it can.
 */
#include "core/GameController.h"

#include "core/GameManager.h"
#include "core/Level.h"
#include "core/MissionEvents.h"
#include "core/Player.h"
#include "core/Timer.h"
#include "core/TruckDriver.h"
#include "core/UIManager.h"
#include "platform/core/Engine.h"

#include <string>

TK_REGISTER(GameController) {
    t.field("levels", &GameController::levels);
    t.field("vehicles", &GameController::vehicles);
    t.field("freeRidePoint", &GameController::freeRidePoint);
    t.field("freeRide", &GameController::freeRide);
}

float GameController::difficultyFactor(int mode) {
    switch (mode) {
    case 2: return 0.85f;
    case 3: return 0.7f;
    // Mode 1 and unknown values leave the time as it is.
    default: return 1.0f;
    }
}

Level* GameController::currentLevel() const {
    GameManager* gm = GameManager::Instance(engine());
    if (!gm) return nullptr;
    // Levels count from 1, so level 1 is levels[0]. The index stays signed until it is checked: a
    // currentLevel of 0 gives -1 and so null.
    const int i = gm->currentLevel - 1;
    return i >= 0 && i < int(levels.size()) ? levels[size_t(i)].get() : nullptr;
}

float GameController::countdownStart() const {
    GameManager* gm = GameManager::Instance(engine());
    Level* level = currentLevel();
    if (!gm || !level) return 0.0f;
    // With a LevelTime of 200 and mode 3 the countdown starts from 200 x 0.7 = 140 seconds.
    return level->LevelTime * difficultyFactor(gm->mode);
}

void GameController::start() {
    GameManager* gm = GameManager::Instance(engine());
    if (!gm) return;
    // GameManager outlives the scene, so the last drive's outcome has to be cleared here.
    gm->levelStars = 0;
    gm->levelRemainingTime = 0;
    gm->endReason = END_REASON::NONE;
    if (UIManager* ui = GameManager::UI.get()) ui->Show(SCREEN_NAME::GAME_PLAY);

    const int v = gm->selectedVehicle - 1;
    tk::Object* truck = v >= 0 && v < int(vehicles.size()) ? vehicles[size_t(v)].get() : nullptr;
    if (!truck) {
        log("GameController: no truck " + std::to_string(gm->selectedVehicle) + " in the scene");
        return;
    }
    truck->setActive(true);
    // Player::awake() fills this link, so it is read only after the truck has been activated.
    Player* player = GameManager::player.get();
    // The steering mode chosen on the menus (or by the controls button on an earlier drive).
    if (auto* driver = truck->getComponent<TruckDriver>()) driver->setControlsType(gm->controlsType);

    if (player) engine().service<MissionEvents>().raise(MissionEvent::TruckReady, *player);

    // Outside GAME_PLAY the truck is shown with its controls set, but it is not moved and no
    // countdown starts.
    if (gm->gameStatus != GAME_STATUS::GAME_PLAY) return;
    if (gm->GameMode == GAME_MODE::FREE_RIDE) {
        if (tk::Object* p = freeRidePoint.get()) {
            truck->transform.setPosition(p->transform.position());
            truck->transform.setRotation(p->transform.rotation());
        }
        if (tk::Object* course = freeRide.get()) course->setActive(true);
        return;
    }
    if (gm->GameMode != GAME_MODE::LEVELS) return;

    Level* level = currentLevel();
    if (!level) {
        log("GameController: no level " + std::to_string(gm->currentLevel) + " in the scene");
        return;
    }
    // Must come before the spawn point is asked for: Level::awake() finds that point on
    // activation, and without it the truck would stay where the scene put it.
    level->gameObject().setActive(true);
    if (tk::Transform* spawn = level->playerSpawningPoint()) {
        truck->transform.setPosition(spawn->position());
        truck->transform.setRotation(spawn->rotation());
    }
    if (Timer* timer = GameManager::TIMER.get()) {
        timer->setStart(countdownStart());
        startCoroutine(timer->StartTime());
    }
}

TK_REGISTER(StartFromSettings) {}

void StartFromSettings::awake() {
    tk::Engine& e = engine();
    // Once per run: a restart or the next level keeps what the player has since chosen.
    const bool applied = e.setting("start.applied") == "1";
    const std::string level = e.setting("start.level"), vehicle = e.setting("start.vehicle");
    const std::string mode = e.setting("start.mode"), difficulty = e.setting("start.difficulty");
    if (applied || (level.empty() && vehicle.empty() && mode.empty() && difficulty.empty())) return;
    GameManager* gm = GameManager::Instance(e);
    if (!gm) return;
    // Marked only once a GameManager is found, so an early return above leaves the settings to be
    // applied later.
    e.settings["start.applied"] = "1";
    // Leaves `out` unchanged on empty, unreadable or out-of-range text and logs the last two. A
    // start.level of "12" parses, but exceeds 10, so currentLevel keeps its value.
    auto number = [this](const std::string& key, const std::string& text, int lo, int hi, int& out) {
        if (text.empty()) return;
        try {
            const int n = std::stoi(text);
            if (n >= lo && n <= hi) { out = n; return; }
        } catch (...) {
        }
        log("StartFromSettings: " + key + " must be a number from " + std::to_string(lo) + " to " +
            std::to_string(hi) + ", found \"" + text + "\"");
    };
    number("start.level", level, 1, 10, gm->currentLevel);
    number("start.vehicle", vehicle, 1, 5, gm->selectedVehicle);
    number("start.difficulty", difficulty, 1, 3, gm->mode);
    if (mode == "FREE_RIDE") gm->GameMode = GAME_MODE::FREE_RIDE;
    else if (mode == "LEVELS" || mode.empty()) gm->GameMode = GAME_MODE::LEVELS;
    else log("StartFromSettings: start.mode must be LEVELS or FREE_RIDE, found \"" + mode + "\"");
    // Without this status GameController::start() would return before placing the truck.
    gm->gameStatus = GAME_STATUS::GAME_PLAY;
}
