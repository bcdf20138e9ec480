// The level set-up on the driving scene's first frame, and the truck's state when it starts.
#include "DrivingFixture.h"

TEST_F(DrivingScene, MissionSetUpPlacesTheChosenTruckAndStartsTheCountdown) {
    load(3, GAME_MODE::LEVELS, GAME_STATUS::GAME_PLAY, 2);
    EXPECT_EQ(screen(), SCREEN_NAME::GAME_PLAY);
    EXPECT_TRUE(active("Canvas/HUD"));
    EXPECT_FALSE(active("Truck1"));
    ASSERT_TRUE(active("Truck2"));
    EXPECT_EQ(&player()->gameObject(), obj("Truck2"));
    // Covers all ten levels, so it fails both when level 3 stays off and when another level is
    // left on beside it.
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(active("Level" + std::to_string(n)), n == 3) << n;
    const tk::Transform& spawn = obj("Level3/PlayerSpawningPoint")->transform;
    EXPECT_NEAR(glm::distance(obj("Truck2")->transform.position(), spawn.position()), 0.0f, 1e-4f);
    EXPECT_NEAR(obj("Truck2")->transform.eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(timer()->RemainingTime, 100.0f);
    // The countdown logs its start value when it begins, so this shows that it was started and not
    // merely that RemainingTime was set.
    EXPECT_TRUE(w->log().seen("100"));
    // The scene stored a full tanker and 7 lives: the truck starts empty with 3.
    EXPECT_FALSE(player()->IsTankerFull);
    EXPECT_EQ(player()->Lives, 3);
    EXPECT_EQ(&player()->FollowdObject()->object(), obj("Truck2/FollowedObject"));
    EXPECT_EQ(gm->levelStars, 0);
    EXPECT_EQ(gm->levelRemainingTime, 0);
}

TEST_F(DrivingScene, TheTruckStartsWithTheSteeringModeChosenOnTheMenus) {
    for (int type : {1, 3}) {
        SCOPED_TRACE(type);
        // Loaded here first so that there is a game manager to take the choice; load() then loads
        // the scene again, and the chosen type has to outlast that.
        ASSERT_TRUE(w->loadSceneNow(2)) << w->contentError();
        GameManager::Instance(w.e())->controlsType = type;
        load(1, GAME_MODE::LEVELS, GAME_STATUS::GAME_PLAY, 2);
        EXPECT_EQ(obj("Truck2")->getComponent<TruckDriver>()->controlsType(), type);
    }
}

TEST_F(DrivingScene, LastLevelIsTheLastEntry) {
    load(10);
    EXPECT_TRUE(active("Level10"));
    EXPECT_FALSE(active("Level9"));
}

TEST_F(DrivingScene, DifficultyShortensTheCountdown) {
    // Each step of difficulty takes 15 off the 100 seconds: 100, 85, 70.
    const struct { int mode; float start; } cases[] = {{1, 100.0f}, {2, 85.0f}, {3, 70.0f}};
    for (auto c : cases) {
        SetUp();
        // contentDir() is read from the old engine, which lives until the new one has been built
        // and assigned. A fresh engine with in-memory preferences keeps one case from influencing
        // the next.
        w.engine = std::make_unique<tk::Engine>(w->contentDir());
        w->log().setEcho(false);
        w->setPrefs(tk::Prefs::inMemory(w->log()));
        load(1, GAME_MODE::LEVELS, GAME_STATUS::GAME_PLAY, 1, c.mode);
        EXPECT_FLOAT_EQ(timer()->RemainingTime, c.start) << "mode " << c.mode;
    }
}

TEST_F(DrivingScene, FreeRideStartsAtItsPointWithoutLevelOrCountdown) {
    load(1, GAME_MODE::FREE_RIDE);
    EXPECT_NEAR(glm::distance(obj("Truck1")->transform.position(), tk::Vec3(-50, 1, 20)), 0.0f, 1e-4f);
    EXPECT_NEAR(obj("Truck1")->transform.eulerAngles().y, 180.0f, 1e-3f);
    for (int n = 1; n <= 10; ++n) EXPECT_FALSE(active("Level" + std::to_string(n)));
    w.seconds(3);
    // A tick would change this value and overwrite the dashes on the clock, so both together show
    // that three seconds passed without one.
    EXPECT_FLOAT_EQ(timer()->RemainingTime, 0.0f);
    EXPECT_EQ(obj("Canvas/Clock")->getComponent<tk::Text>()->text, "--:--");
    EXPECT_EQ(gm->levelStars, 0);
}

TEST_F(DrivingScene, OutsidePlayOnlyHudTruckAndCamera) {
    // With the status at BEGIN the mission mode alone starts nothing: no level is switched on and
    // the countdown never logs its start.
    load(1, GAME_MODE::LEVELS, GAME_STATUS::BEGIN);
    EXPECT_EQ(screen(), SCREEN_NAME::GAME_PLAY);
    EXPECT_TRUE(active("Truck1"));
    EXPECT_NEAR(glm::distance(obj("Truck1")->transform.position(), tk::Vec3(0, 0, -100)), 0.0f, 1e-4f);
    EXPECT_FALSE(active("Level1"));
    EXPECT_FALSE(w->log().seen("100"));
}

TEST_F(DrivingScene, RestartStandsTheTruckAtTheSpawnWithTheFullTime) {
    load(2);
    w.seconds(5);
    touch("Hurdle");
    // Time, a life and the position are all spoilt before the restart, so each check below can
    // fail if its value is not set up again.
    obj("Truck1")->transform.setPosition({300, 0, 300});
    // The button only leaves a scene load pending; the two frames after it carry out the load and
    // the set-up.
    obj("Canvas/Pause")->getComponent<UIScreen>()->OnRestartButton();
    w.frames(2);
    EXPECT_TRUE(active("Level2"));
    EXPECT_NEAR(glm::distance(obj("Truck1")->transform.position(), obj("Level2/PlayerSpawningPoint")->transform.position()), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(timer()->RemainingTime, 100.0f);
    EXPECT_EQ(player()->Lives, 3);
    EXPECT_EQ(gm->currentLevel, 2);
}

TEST_F(DrivingScene, LevelFindsItsPointsAndRoute) {
    load(4);
    Level* level = obj("Level4")->getComponent<Level>();
    EXPECT_EQ(&level->FinishPoint()->object(), obj("Level4/FinishPoint"));
    ASSERT_EQ(level->route().size(), 2u);
    EXPECT_EQ(level->route()[1], tk::Vec3(0, 0, 40));
    // Levels that never became active never looked for their points.
    EXPECT_EQ(obj("Level5")->getComponent<Level>()->playerSpawningPoint(), nullptr);
}

TEST_F(DrivingScene, StartSettingsSetUpTheDriveOncePerRun) {
    w->settings["start.level"] = "6";
    w->settings["start.vehicle"] = "2";
    w->settings["start.difficulty"] = "3";
    ASSERT_TRUE(w->loadSceneNow(2));
    // load() is not used here because it would write its own level, vehicle and difficulty over
    // the settings. The component has to be added before the first frame, since that frame sets up
    // the level from these values.
    obj("Controller")->addComponent<StartFromSettings>();
    gm = GameManager::Instance(w.e());
    w.frames(1);
    EXPECT_EQ(gm->currentLevel, 6);
    EXPECT_EQ(gm->selectedVehicle, 2);
    EXPECT_EQ(gm->gameStatus, GAME_STATUS::GAME_PLAY);
    EXPECT_TRUE(active("Level6"));
    EXPECT_FLOAT_EQ(timer()->RemainingTime, 70.0f);
    // The next level keeps what the player chose since.
    gm->currentLevel = 7;
    reload();
    // A new component in the reloaded scene meets the same settings, yet must leave level 7 alone
    // instead of going back to 6.
    obj("Controller")->addComponent<StartFromSettings>();
    EXPECT_EQ(gm->currentLevel, 7);
}
