// The truck's mission: oil station, delivery, hurdles, dead areas and wrecks, and the stars.
#include "DrivingFixture.h"
#include "screens/GameOver.h"
#include "ads/LocalAds.h"
#include "core/t_BasicAlgo.h"
#include "world/cameras/SmoothFollowCamera.h"

TEST(Stars, ThresholdsInSinglePrecision) {
    // Stars follow the share of the time left, not the seconds: above 60 % gives 3, above 50 %
    // gives 2, anything else 1. So 60 seconds earn 3 stars out of 100 but only 1 out of 120, where
    // they are exactly half.
    const struct { float left, start; int stars; } cases[] = {
        {60, 100, 3},  // 0.6 rounds up in 32 bits: 60.000004 % is above 60
        {59, 100, 2}, {50.5f, 100, 2},
        {50, 100, 1},  // exactly 50 %: not above it
        {60, 120, 1}, {0, 100, 1}, {100, 100, 3}, {73, 120, 3},
    };
    for (auto c : cases) EXPECT_EQ(Player::starsFor(c.left, c.start), c.stars) << c.left << " of " << c.start;
}

TEST_F(DrivingScene, FullTankerDeliveryScoresTwoSecondsLater) {
    load();
    touch("Station/Trigger");
    EXPECT_FALSE(active("Level1/Station"));
    // The tanker counts as full from the moment of the touch, while the bar on the HUD is still
    // filling. That is why the delivery below is accepted without waiting for the refill.
    EXPECT_TRUE(player()->IsTankerFull);
    EXPECT_TRUE(frozen());
    // Two ticks pass before the result: 62.5 - 2 = 60.5, which is above 60 % of 100 and so worth 3
    // stars.
    timer()->RemainingTime = 62.5f;  // 60.5 left when the result is taken
    touch("Delivery");
    EXPECT_FALSE(active("Level1/Delivery"));
    EXPECT_TRUE(frozen());
    // 1.9 and then 0.2 seconds bracket the two-second delay: still in play before it, scored after
    // it.
    w.seconds(1.9f);
    EXPECT_EQ(gm->gameStatus, GAME_STATUS::GAME_PLAY);
    w.seconds(0.2f);
    EXPECT_EQ(gm->gameStatus, GAME_STATUS::SUCCESS);
    EXPECT_EQ(screen(), SCREEN_NAME::LEVEL_COMPLETE);
    EXPECT_EQ(gm->levelStars, 3);
    // The half second is dropped: 60.5 is kept as 60.
    EXPECT_EQ(gm->levelRemainingTime, 60);
}

TEST_F(DrivingScene, CountdownRunningOutFirstWinsOverTheDelivery) {
    load();
    // Set directly, because going through the station would also freeze the truck and start a
    // refill.
    player()->IsTankerFull = true;
    // The clock reaches zero about one second in, before the delivery's result is due at two. By
    // then the status is GAME_OVER, and the late result must neither change it nor award stars.
    timer()->RemainingTime = 1.0f;
    touch("Delivery");
    w.seconds(3);
    EXPECT_EQ(gm->gameStatus, GAME_STATUS::GAME_OVER);
    EXPECT_EQ(screen(), SCREEN_NAME::GAME_OVER);
    EXPECT_EQ(gm->levelStars, 0);
}

TEST_F(DrivingScene, EmptyTankerAtTheDeliveryOnlySlowsTheGame) {
    load();
    touch("Delivery");
    EXPECT_TRUE(active("Canvas/HUD/EmptyTank"));
    // The delivery point stays, so the player can come back to it with a full tanker.
    EXPECT_TRUE(active("Level1/Delivery"));
    EXPECT_FLOAT_EQ(w->time().timeScale, 0.2f);
    EXPECT_FALSE(frozen());
    // Hiding the message also restores the time scale; without that the game would stay at a fifth
    // of its speed.
    hud()->HideRefillMessage();
    EXPECT_FALSE(active("Canvas/HUD/EmptyTank"));
    EXPECT_FLOAT_EQ(w->time().timeScale, 1.0f);
}

TEST_F(DrivingScene, VolumesThatDoNothingInTheirState) {
    load();
    player()->IsTankerFull = true;
    // A station that is not needed stays in place and does not hold the truck.
    touch("Station/Trigger");  // full already
    EXPECT_TRUE(active("Level1/Station"));
    EXPECT_FALSE(frozen());
    // The tanker is full here, so only the status keeps the delivery from being taken.
    for (GAME_STATUS s : {GAME_STATUS::PAUSE, GAME_STATUS::SUCCESS}) {
        gm->gameStatus = s;
        touch("Delivery");
        EXPECT_TRUE(active("Level1/Delivery"));
        EXPECT_FALSE(frozen());
    }
}

TEST_F(DrivingScene, RefillFillsHoldsAndReleases) {
    load();
    touch("Station/Trigger");
    EXPECT_TRUE(active("Canvas/HUD/Refill"));
    auto* bar = obj("Canvas/HUD/Refill/Bar")->getComponent<tk::Image>();
    auto* label = obj("Canvas/HUD/Refill/Percent")->getComponent<tk::Text>();
    int highest = 0;
    // The limit of 240 frames, four seconds at 60 a second, ends the loop if the bar never fills.
    for (int i = 0; i < 60 * 4 && bar->fillAmount() < 1.0f; ++i) {
        w.frames(1);
        // stoi reads the leading number and ignores what follows it, so the label may carry a
        // unit.
        highest = std::max(highest, std::stoi(label->text));
        EXPECT_TRUE(frozen());
    }
    // One set-up frame, then 1 / 0.3 = 3.33 seconds of filling.
    EXPECT_NEAR(w->time().time, 1.0 / 60 + 3.34, 0.05);  // 0.3 a second
    EXPECT_LE(highest, 100);
    EXPECT_GE(highest, 99);
    // The full bar is held for one second with the truck still frozen; 0.9 and 1.1 seconds lie on
    // either side of its end.
    w.seconds(0.9f);
    EXPECT_TRUE(active("Canvas/HUD/Refill"));
    EXPECT_TRUE(frozen());
    w.seconds(0.2f);
    EXPECT_FALSE(active("Canvas/HUD/Refill"));
    EXPECT_FALSE(frozen());
    // The bar has to go back to zero, because a refill that finds it full skips the filling and
    // only holds.
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
}

TEST_F(DrivingScene, RefillUnderWayCompletesAfterPauseAndResume) {
    load();
    touch("Station/Trigger");
    w.seconds(1);
    hud()->OnPauseButton();
    EXPECT_EQ(gm->gameStatus, GAME_STATUS::PAUSE);
    EXPECT_EQ(screen(), SCREEN_NAME::PAUSE);
    EXPECT_FALSE(active("Canvas/HUD"));
    EXPECT_FLOAT_EQ(w->time().timeScale, 0.0f);
    // At time scale 0 these ten seconds add nothing to the refill, so the truck is still held when
    // play resumes.
    w.seconds(10);
    EXPECT_TRUE(frozen());
    obj("Canvas/Pause")->getComponent<UIScreen>()->OnResumeButton();
    EXPECT_TRUE(active("Canvas/HUD"));
    // Three seconds of filling make 0.9 of the bar. The 2.5 seconds after that cover both the rest
    // of the filling and the one-second hold, which end at about 4.3.
    w.seconds(2.0f);
    EXPECT_TRUE(frozen());  // 1 + 2 seconds of filling: not full yet
    w.seconds(2.5f);
    EXPECT_FALSE(frozen());
    EXPECT_FALSE(active("Canvas/HUD/Refill"));
    EXPECT_FALSE(hud()->isRefilling());
}

// A resume during the HUD's hide animation activates the HUD again while its refill routine
// still runs; however often that happens, the tanker fills at 0.3 a second.
TEST_F(DrivingScene, QuickPausesDuringARefillKeepTheFillRate) {
    // The slides are added through the hook so that they are in place before the screens first
    // run.
    load(1, GAME_MODE::LEVELS, GAME_STATUS::GAME_PLAY, 1, 1, [&] {
        for (const char* screen : {"Canvas/HUD", "Canvas/Pause"}) obj(screen)->addComponent<t_BasicAlgo>(); // 0.5 s slides
    });
    touch("Station/Trigger");
    auto* bar = obj("Canvas/HUD/Refill/Bar")->getComponent<tk::Image>();
    const double started = w->time().time;
    for (int i = 0; i < 3; ++i) {
        hud()->OnPauseButton();
        // Three frames are 0.05 seconds, a tenth of the slide, so the HUD is never switched off
        // and its routine never stops by itself.
        w.frames(3);
        ASSERT_TRUE(active("Canvas/HUD")); // still sliding out
        obj("Canvas/Pause")->getComponent<UIScreen>()->OnResumeButton();
        w.frames(3);
    }
    w.seconds(1);
    // About 1.3 seconds have passed (18 frames and one second), so the bar should stand near 0.39.
    // If each resume left a further routine running beside the first, it would be far ahead of
    // that.
    EXPECT_NEAR(bar->fillAmount(), 0.3 * (w->time().time - started), 0.03);
}

TEST_F(DrivingScene, RefillWithAFullBarOnlyHoldsOneSecond) {
    load();
    // Starting at full leaves nothing to fill, which isolates the hold at the end of a refill.
    obj("Canvas/HUD/Refill/Bar")->getComponent<tk::Image>()->setFillAmount(1.0f);
    touch("Station/Trigger");
    w.seconds(0.9f);
    EXPECT_TRUE(frozen());
    w.seconds(0.2f);
    EXPECT_FALSE(frozen());
}

TEST_F(DrivingScene, ThreeHurdlesWithCoolDownEndTheMission) {
    load();
    auto* lives = obj("Canvas/HUD/Lives")->getComponent<tk::Text>();
    EXPECT_EQ(lives->text, "3 / 3");
    touch("Hurdle");
    EXPECT_EQ(player()->Lives, 2);
    EXPECT_TRUE(active("Canvas/HUD/Danger"));
    // The flash is over after 0.6 seconds but the cool-down is not, so the next hit costs nothing.
    w.seconds(0.6f);
    EXPECT_FALSE(active("Canvas/HUD/Danger"));
    touch("Hurdle");  // within the cool-down
    EXPECT_EQ(player()->Lives, 2);
    // Now 2.1 seconds after the first hit, the cool-down has run out and a hit counts again. The
    // ignored hit in between did not extend it.
    w.seconds(1.5f);
    touch("Hurdle");
    EXPECT_EQ(player()->Lives, 1);
    w.seconds(2.1f);
    touch("Hurdle");
    w.frames(1);
    EXPECT_EQ(player()->Lives, 0);
    EXPECT_EQ(lives->text, "0 / 3");
    EXPECT_TRUE(active("Truck1/Explosion"));
    EXPECT_TRUE(active("Truck1/Explosion1"));
    // The hit that takes the last life shows the explosions instead of the danger flash.
    EXPECT_FALSE(active("Canvas/HUD/Danger"));
    // A wreck leads to the game-over screen after 1.5 seconds; these two waits end just before and
    // just after that.
    w.seconds(1.4f);
    EXPECT_EQ(gm->gameStatus, GAME_STATUS::GAME_PLAY);
    w.seconds(0.2f);
    EXPECT_EQ(gm->gameStatus, GAME_STATUS::GAME_OVER);
    EXPECT_EQ(screen(), SCREEN_NAME::GAME_OVER);
}

TEST_F(DrivingScene, TheCameraFollowsTheReadyTruckUntilItLeavesTheRoad) {
    SmoothFollowCamera* cam = nullptr;
    // The camera must exist before the set-up frame, as that is when the truck hands over its
    // followed object.
    load(1, GAME_MODE::LEVELS, GAME_STATUS::GAME_PLAY, 2, 1,
         [&] { cam = w.object("Camera")->addComponent<SmoothFollowCamera>(); });
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->target.get(), obj("Truck2/FollowedObject"));
    touch("DeadArea");
    // Checked without running a frame: the touch itself lets go of the target, long before the
    // drive is declared over.
    EXPECT_EQ(cam->target.get(), nullptr);
}

TEST_F(DrivingScene, TheDangerFlashEndsEvenWhenTheHudIsSwitchedOffMeanwhile) {
    load();
    touch("Hurdle");
    EXPECT_TRUE(active("Canvas/HUD/Danger"));
    obj("Canvas/HUD")->setActive(false);  // the flash is the truck's routine, not the HUD's
    w.seconds(0.6f);
    obj("Canvas/HUD")->setActive(true);
    EXPECT_FALSE(active("Canvas/HUD/Danger"));
}

TEST_F(DrivingScene, HurdleOutsidePlayShowsNoDanger) {
    load();
    gm->gameStatus = GAME_STATUS::PAUSE;
    touch("Hurdle");
    // The life is lost whatever the status; only the flash depends on being in play.
    EXPECT_EQ(player()->Lives, 2);
    EXPECT_FALSE(active("Canvas/HUD/Danger"));
}

TEST_F(DrivingScene, FreeRideWrecksShowTheMarkThenAskForAnInterstitial) {
    w->settings["ads"] = "nofill";  // no advert ever ready: each request says so in the log
    const std::string notReady = "Ads not ready for default placement";
    load(1, GAME_MODE::FREE_RIDE);
    tk::Object* hurdle = w.object("Barrier");
    hurdle->tag = "Hurdle";
    hurdle->addComponent<tk::BoxCollider>()->isTrigger = true;
    // The 2.1 seconds outlast the cool-down, so both hits count and take the lives from 3 to 1.
    for (int i = 0; i < 2; ++i) {
        touchObject(hurdle);
        w.seconds(2.1f);
    }
    EXPECT_EQ(player()->Lives, 1);
    // The last life, then one more hit: no cool-down at zero lives, every hit wrecks again.
    for (int wreck = 0; wreck < 2; ++wreck) {
        touchObject(hurdle);
        EXPECT_EQ(player()->Lives, 0);
        EXPECT_TRUE(active("Truck1/aaww")) << wreck;
        w.seconds(2.9f);
        EXPECT_TRUE(active("Truck1/aaww")) << wreck;
        // The log gains one line per request, so before the three seconds are up it holds only
        // those of earlier wrecks. The mark goes and the request is made at the same point,
        // between 2.9 and 3.1 seconds.
        EXPECT_EQ(w->log().count(notReady), wreck);
        w.seconds(0.2f);
        EXPECT_FALSE(active("Truck1/aaww")) << wreck;
        EXPECT_EQ(w->log().count(notReady), wreck + 1);
    }
    // Running out of lives does not end a free ride: the status and the screen stay as they were.
    EXPECT_EQ(gm->gameStatus, GAME_STATUS::GAME_PLAY);
    EXPECT_EQ(screen(), SCREEN_NAME::GAME_PLAY);
}

TEST_F(DrivingScene, DeadAreaEndsTheDriveTwoSecondsLater) {
    load();
    touch("DeadArea");
    // The truck is not stopped at once; it keeps moving until the game is over two seconds later.
    EXPECT_FALSE(frozen());
    w.seconds(2.1f);
    EXPECT_TRUE(frozen());
    EXPECT_EQ(gm->gameStatus, GAME_STATUS::GAME_OVER);
    EXPECT_EQ(screen(), SCREEN_NAME::GAME_OVER);
}

TEST_F(DrivingScene, KillVolumeWrecksInAnyState) {
    load();
    // Unlike a delivery, a wreck goes ahead after the level has been won, and its result replaces
    // SUCCESS.
    gm->gameStatus = GAME_STATUS::SUCCESS;
    touch("Kill");
    EXPECT_TRUE(active("Truck1/Explosion"));
    w.seconds(1.6f);
    EXPECT_EQ(gm->gameStatus, GAME_STATUS::GAME_OVER);  // not tested before it is set
}

// Two wrecks of one drive (the last life on a hurdle, then a "kill" volume) both ask for the
// game-over screen: it opens once, and asks for its adverts once.
TEST_F(DrivingScene, GameOverAskedTwiceOpensOnce) {
    load();
    touch("Kill");
    w.seconds(1.6f);
    ASSERT_EQ(screen(), SCREEN_NAME::GAME_OVER);
    // The second wreck comes while the game-over screen is already up, so its request has to be
    // ignored.
    touch("Kill");
    w.seconds(1.6f);
    EXPECT_EQ(screen(), SCREEN_NAME::GAME_OVER);
    EXPECT_TRUE(active("Canvas/Over"));
    // Each opening of the screen loads one banner at the top right, so a second opening would make
    // this 2.
    int topBanners = 0;
    for (const auto& call : LocalAdServices::of(w.e()).calls())
        topBanners += call.starts_with("AdMob: BannerView.LoadAd") && call.ends_with("TopRight");
    EXPECT_EQ(topBanners, 1);
}

TEST_F(DrivingScene, SceneryTriggersReactToAnyCollider) {
    load();
    tk::Object* car = w.object("TrafficCar");
    auto* carCollider = car->addComponent<tk::BoxCollider>();
    tk::Object* crate = w.object("Crate");
    tk::Object* sign = w.object("Sign");
    // The sign starts inactive and the sound disabled, so the checks at the end can only pass if
    // the triggers changed them.
    sign->setActive(false);
    tk::Object* zone = w.object("Zone");
    zone->addComponent<box>()->a.reset(crate);
    zone->addComponent<OnFloor>()->aa.reset(sign);
    auto* sound = zone->addComponent<tk::AudioSource>();
    sound->setEnabled(false);
    zone->addComponent<CrossBySound>();
    // The collider belongs to a plain car and there is no truck involved; the calls are made
    // directly, without moving anything through the physics.
    for (auto& c : zone->components()) c->onTriggerEnter(*carCollider);
    // The removal of the crate is checked only after a frame has run.
    w.frames(1);
    EXPECT_EQ(w->findObject("Crate"), nullptr);
    EXPECT_TRUE(sign->activeSelf());
    EXPECT_TRUE(sound->enabled());
}

// The game-over screen says what ended the drive, however it ended.
TEST_F(DrivingScene, GameOverSaysWhyTheDriveEnded) {
    struct Case { const char* how; END_REASON reason; };
    for (Case c : {Case{"water", END_REASON::WATER}, Case{"hurdles", END_REASON::HURDLES},
                   Case{"wreck", END_REASON::WRECK}, Case{"time", END_REASON::TIME}}) {
        SCOPED_TRACE(c.how);
        // Each case loads the scene again, but load() does not clear endReason, so every ending
        // has to write its own.
        load();
        const std::string how = c.how;
        if (how == "water") touch("DeadArea");
        if (how == "wreck") touch("Kill");
        if (how == "time") timer()->RemainingTime = 1.0f;
        for (int i = 0; how == "hurdles" && i < 3; ++i) {
            touch("Hurdle");
            w.seconds(2.1f);
        }
        // Long enough for the slowest ending, the dead area with its two seconds.
        w.seconds(2.5f);
        ASSERT_EQ(screen(), SCREEN_NAME::GAME_OVER);
        EXPECT_EQ(gm->endReason, c.reason);
        // Compared with the screen's own text for the reason, so the wording can change without
        // touching this test.
        EXPECT_EQ(obj("Canvas/Over/Reason")->getComponent<tk::Text>()->text, GameOver::reasonText(c.reason));
    }
}

// The clock warns in its last ten seconds of play: the label turns red and beats each second;
// outside play, or with more time left, it keeps its own colour.
TEST_F(DrivingScene, ClockWarnsInItsLastTenSeconds) {
    load();
    tk::Text* label = timer()->GUITimer.get();
    ASSERT_TRUE(label);
    // Kept before the warning starts, since the label must return to exactly this colour
    // afterwards.
    const tk::Color normal = label->color;
    // Two ticks bring 12 down to 10. Eleven seconds left must not warn, while ten already does.
    timer()->RemainingTime = 12;
    w.seconds(1.05f);
    EXPECT_EQ(label->color, normal) << "11 s left";
    w.seconds(1.0f);
    EXPECT_EQ(label->color, timer()->warnColor) << "10 s left";
    EXPECT_GT(label->transform().localScale().x, 1.0f) << "the beat of the tick";
    // Between two ticks the label settles back to its normal size; the next beat is not due yet.
    w.seconds(0.6f);
    EXPECT_FLOAT_EQ(label->transform().localScale().x, 1.0f);
    // Ten seconds or fewer are still on the clock, so it is the status alone that ends the
    // warning.
    gm->gameStatus = GAME_STATUS::SUCCESS;
    w.frames(1);
    EXPECT_EQ(label->color, normal) << "the level is over";
}
