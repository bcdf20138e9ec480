#pragma once
#include "platform/core/Component.h"
#include "platform/core/FieldReader.h"

#include <vector>

class Level;

// Turns the driving scene into the drive chosen on the menus, on its first frame: shows the HUD,
// activates the chosen truck, aims the follow camera at it, and either puts it at the free-ride
// start with free ride's hurdles and pits, or activates the chosen level, puts it at the level's spawn point and starts the countdown.
class GameController : public tk::Component {
    TK_COMPONENT(GameController, tk::Component)
public:
    std::vector<tk::Ref<Level>> levels;
    std::vector<tk::Ref<tk::Object>> vehicles;
    tk::TransformRef freeRidePoint;
    // Free ride's own hurdles and construction pits, switched on only in free ride.
    tk::Ref<tk::Object> freeRide;

    void start() override;

    // The level being played (levels[currentLevel - 1]), or null.
    Level* currentLevel() const;
    // What the countdown started from: the level's LevelTime shortened by the difficulty
    // (x 1 EASY, x 0.85 NORMAL, x 0.7 HARD). The countdown keeps it as its start value.
    float countdownStart() const;
    static float difficultyFactor(int mode);
};

// For scripted runs and screenshots that start in the driving scene: the settings "start.level",
// "start.vehicle", "start.mode" (LEVELS or FREE_RIDE) and "start.difficulty" (1 to 3) set up the
// game state once per run of the app as the menus would, and the drive begins.
class StartFromSettings : public tk::Component {
    TK_COMPONENT(StartFromSettings, tk::Component)
public:
    void awake() override;
};
