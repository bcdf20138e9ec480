/*
 * Exercises the splash, loading, settings, main menu, mode selection and top bar components on
 * small hand-built objects, calling their button handlers directly instead of sending taps. A test
 * creates the objects, points the component's fields at them, activates the screen, then presses
 * or lets time run and compares texts, sprites and active flags. The results also land in shared
 * state: the game manager's fields, the audio module, the saved preferences and the index of the
 * loaded scene. Settings and totals are read when their panel becomes active, so a test that
 * changes them from outside does so while the panel is hidden and then shows it.
 */
#include "MenuWorld.h"

#include "core/AppConstants.h"
#include "core/InitPreferences.h"
#include "platform/audio/Audio.h"
#include "screens/LoadingScreen.h"
#include "screens/MainMenu.h"
#include "screens/ModeSelection.h"
#include "platform/ui/RectTransform.h"
#include "screens/SettingsMenu.h"
#include "screens/Splash.h"
#include "screens/UITopBar.h"

namespace {

using Progress = MenuWorld;

// The fills are exact in binary, so their percentages are true halves: 0.125 gives 12.5 and goes
// down to the even 12, while 0.375 gives 37.5 and goes up to the even 38. Rounding halves up would
// show 13 and 63; cutting the fraction off would show 37.
TEST_F(Progress, LabelsRoundHalvesToEven) {
    const std::pair<float, int> splash[] = {{0, 0}, {0.125f, 12}, {0.375f, 38}, {0.625f, 62}, {1, 100}};
    for (auto [fill, shown] : splash) EXPECT_EQ(Splash::percentage(fill), shown) << fill;
    // fill + 99.5 reads 100 from empty to full: 99.5 and 100.5 both round to the even 100.
    for (float fill : {0.0f, 0.25f, 0.5f, 1.0f}) EXPECT_EQ(LoadingScreen::percentage(fill), 100) << fill;
}

TEST_F(Progress, SplashCountsUpAndLoadsTheMenuSceneAfterThreeAndAHalfSeconds) {
    // A world of its own, put on scene 0 first, so that a later index of 1 can only come from the
    // splash's own load.
    TestWorld world(menuFixtures());
    ASSERT_TRUE(world->loadSceneNow(0));
    tk::Object* o = world.object("Splash");
    auto* bar = world.object("Bar", o)->addComponent<tk::Image>();
    bar->setFillAmount(0);
    auto* text = world.object("Percent", o)->addComponent<tk::Text>();
    auto* splash = o->addComponent<Splash>();
    splash->loadingBar.reset(bar);
    splash->loadingPercentageText.reset(text);

    world.frames(1);
    EXPECT_EQ(text->text, "0 %");
    // With the frame before it this stops just short of 3.5 seconds: the bar is already full and
    // the label reads 100, yet the scene must still be 0. The next 0.2 seconds cross the mark.
    world.seconds(3.4f);
    EXPECT_EQ(text->text, "100 %");
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
    EXPECT_EQ(world->sceneIndex(), 0);
    world.seconds(0.2f);
    EXPECT_EQ(world->sceneIndex(), 1);
}

TEST_F(Progress, LoadingScreenReadsHundredAtOnceAndLoadsOnlyAfterItIsShown) {
    TestWorld world(menuFixtures());
    ASSERT_TRUE(world->loadSceneNow(0));
    tk::Object* o = world.object("Loading");
    // Hidden before the component is added, so its progress cannot begin until the test shows it.
    o->setActive(false);
    auto* bar = world.object("Bar", o)->addComponent<tk::Image>();
    bar->setFillAmount(0);
    auto* text = world.object("Percent", o)->addComponent<tk::Text>();
    auto* screen = o->addComponent<LoadingScreen>();
    screen->loadingBar.reset(bar);
    screen->loadingPercentageText.reset(text);

    // Much longer than the quarter second that is enough once the screen is shown, so a timer that
    // ran while hidden would already have loaded scene 1.
    world.seconds(1);
    EXPECT_EQ(world->sceneIndex(), 0);
    o->setActive(true);
    world.frames(1);
    EXPECT_EQ(text->text, "100 %");
    // The label jumps to 100 while the bar still grows from empty by 5/60 in the first frame; at
    // that rate it is full after 12 frames, within the quarter second that follows.
    EXPECT_NEAR(bar->fillAmount(), 5.0f / 60.0f, 1e-4f);
    world.seconds(0.25f);
    EXPECT_EQ(world->sceneIndex(), 1);
}

class Settings : public MenuWorld {
protected:
    // The base set-up comes first, as the world it prepares is used here. The panel is switched
    // off before the menu is added, so every field is in place by the time show() first activates
    // it.
    void SetUp() override {
        MenuWorld::SetUp();
        audio = w->addModule(std::make_unique<tk::Audio>());
        panel = w.object("Settings");
        panel->setActive(false);
        controls = label("Controls", panel);
        difficulty = label("Mode", panel);
        sound = w.object("Sound", panel)->addComponent<tk::Image>();
        music = w.object("Music", panel)->addComponent<tk::Image>();
        menu = panel->addComponent<SettingsMenu>();
        menu->controllerText.reset(controls);
        menu->modeText.reset(difficulty);
        menu->soundImage.reset(sound);
        menu->musicImage.reset(music);
        menu->onSprite = {"on"};
        menu->offSprite = {"off"};
    }
    void show() { panel->setActive(true); }
    // A borrowed pointer: the world takes over the module through the unique_ptr in SetUp.
    tk::Audio* audio = nullptr;
    tk::Object* panel = nullptr;
    tk::Text* controls = nullptr;
    tk::Text* difficulty = nullptr;
    tk::Image* sound = nullptr;
    tk::Image* music = nullptr;
    SettingsMenu* menu = nullptr;
};

// Four presses from 1 run 2, 3, 1, 2, which covers the wrap and the step after it. The controls
// text is BUTTONS on opening, but the press that wraps to 1 writes ARROWS, so the two texts cannot
// be swapped in these expectations.
TEST_F(Settings, ControlsAndDifficultyCycleThroughTheirLabels) {
    show();
    EXPECT_EQ(controls->text, "BUTTONS");
    EXPECT_EQ(difficulty->text, "EASY");
    const std::pair<const char*, int> controlPresses[] = {{"ACCELEROMETER", 2}, {"STEERING", 3}, {"ARROWS", 1}, {"ACCELEROMETER", 2}};
    for (auto [text, value] : controlPresses) {
        menu->OnControlsButton();
        EXPECT_EQ(controls->text, text);
        EXPECT_EQ(gm->controlsType, value);
    }
    const std::pair<const char*, int> modePresses[] = {{"NORMAL", 2}, {"HARD", 3}, {"EASY", 1}, {"NORMAL", 2}};
    for (auto [text, value] : modePresses) {
        menu->OnModeButton();
        EXPECT_EQ(difficulty->text, text);
        EXPECT_EQ(gm->mode, value);
    }
}

TEST_F(Settings, ThePanelShowsTheSettingsInForceEachTimeItOpens) {
    // This first opening matters: a menu that read the settings only once would pass if the values
    // were changed before it was ever shown.
    show();
    EXPECT_EQ(sound->sprite.name, "on");
    EXPECT_EQ(music->sprite.name, "on");
    panel->setActive(false);
    gm->controlsType = 3;
    gm->mode = 2;
    gm->isSound = false;
    // The music picture follows the audio module's paused state, whereas the sound picture follows
    // the game manager's flag.
    audio->setPaused(true);
    show();
    EXPECT_EQ(controls->text, "STEERING");
    EXPECT_EQ(difficulty->text, "NORMAL");
    EXPECT_EQ(sound->sprite.name, "off");
    EXPECT_EQ(music->sprite.name, "off");
    // The counters follow too: the next presses go on from the values in force.
    menu->OnControlsButton();
    menu->OnModeButton();
    EXPECT_EQ(gm->controlsType, 1);
    EXPECT_EQ(controls->text, "ARROWS");
    EXPECT_EQ(gm->mode, 3);
}

TEST_F(Settings, SoundFlipsTheSettingAndMusicPausesAllAudio) {
    show();
    menu->OnSoundButton();
    EXPECT_FALSE(gm->isSound);
    EXPECT_EQ(sound->sprite.name, "off");
    menu->OnSoundButton();
    EXPECT_TRUE(gm->isSound);
    EXPECT_EQ(sound->sprite.name, "on");
    EXPECT_FALSE(audio->paused()); // the sound setting is not the audible switch

    menu->OnMusicButton();
    EXPECT_TRUE(audio->paused());
    EXPECT_EQ(music->sprite.name, "off");
    menu->OnMusicButton();
    EXPECT_FALSE(audio->paused());
    EXPECT_EQ(music->sprite.name, "on");
}

// The switches show the setting in force by their knob's side and colour, also when the panel
// opens on settings changed elsewhere.
TEST_F(Settings, SwitchKnobsSlideToTheSideInForce) {
    tk::Object* knob = w.object("Knob", panel);
    auto* rt = knob->addComponent<tk::RectTransform>();
    auto* face = knob->addComponent<tk::Image>();
    // The menu is given no pointer to the knob; the test connects the two by making the knob the
    // sound image's parent.
    sound->gameObject().setParent(knob);
    menu->knobTravel = 38;
    // Set before the panel opens, so opening alone must put the knob at -38 in its off colour; the
    // press then moves it to +38.
    gm->isSound = false;
    show();
    EXPECT_EQ(rt->anchoredPosition.x, -38);
    EXPECT_EQ(face->color, menu->knobOffColor);
    menu->OnSoundButton();
    EXPECT_EQ(rt->anchoredPosition.x, 38);
    EXPECT_EQ(face->color, menu->knobOnColor);
    EXPECT_EQ(sound->sprite.name, "on");
}

// The sound switch silences every effect, playing or started later, and never the music.
TEST_F(Settings, SoundOffMutesTheEffectsAndKeepsTheMusic) {
    show();
    // This local handle hides the fixture's image of the same name for the rest of the test.
    const int music = audio->play("music_menu", {1, 1, 0, true});
    const int engine = audio->play("engine", {1, 1, 0, true});
    menu->OnSoundButton();
    const int horn = audio->play("horn");
    EXPECT_EQ(audio->heard(engine).volume, 0.0f);
    EXPECT_EQ(audio->heard(horn).volume, 0.0f);
    EXPECT_GT(audio->heard(music).volume, 0.0f);
    EXPECT_TRUE(audio->isPlaying(engine)); // silenced, not stopped: it follows the truck on
    menu->OnSoundButton();
    // The horn was started while muted and is heard now too, so muting must not overwrite the
    // volume a sound returns to.
    EXPECT_GT(audio->heard(engine).volume, 0.0f);
    EXPECT_GT(audio->heard(horn).volume, 0.0f);
}

class Menus : public MenuWorld {};

TEST_F(Menus, SettingsButtonSwapsTitleAndPanelAndTwicePutsThemBack) {
    auto* main = screen<MainMenu>(SCREEN_NAME::MAIN_MENU, "MainMenu");
    tk::Object* title = w.object("Title", &main->gameObject());
    tk::Object* panel = w.object("Settings", &main->gameObject());
    // Closed while the title is showing, so each press has to flip both, in opposite directions.
    panel->setActive(false);
    main->titleImage.reset(title);
    main->settingsObj.reset(panel);
    main->gameObject().setActive(true);

    main->OnSettingsButton();
    EXPECT_TRUE(clicked());
    EXPECT_FALSE(title->activeSelf());
    EXPECT_TRUE(panel->activeSelf());
    main->OnSettingsButton();
    EXPECT_TRUE(title->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(Menus, RateUsOpensTheDialogMoreGamesOnlyClicksAndExitQuits) {
    auto* main = screen<MainMenu>(SCREEN_NAME::MAIN_MENU, "MainMenu");
    tk::Object* dialog = w.object("RateUs");
    dialog->setActive(false);
    main->rateUsDialog.reset(dialog);
    main->gameObject().setActive(true);

    // Pressed before the rate-us button, while the dialog is still closed; afterwards an open
    // dialog would prove nothing about this handler.
    main->OnMoreGamesbutton();
    EXPECT_TRUE(clicked());
    EXPECT_FALSE(dialog->activeSelf());
    main->OnRateUsButton();
    EXPECT_TRUE(clicked());
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_FALSE(w->quitRequested());
    main->OnExitButton();
    EXPECT_TRUE(w->quitRequested());
}

TEST_F(Menus, ModeSelectionChoosesTheModeAndTheNextScreen) {
    // Plain screens stand at the three destinations, so the manager has something to show for each
    // without their real contents.
    screen<UIScreen>(SCREEN_NAME::SELECTION_MENU, "Trucks");
    screen<UIScreen>(SCREEN_NAME::LEVEL_SELECTION, "Levels");
    screen<UIScreen>(SCREEN_NAME::LOADING, "Loading");
    auto* modes = screen<ModeSelection>(SCREEN_NAME::MODE_SELECTION, "Modes");
    UIManager* ui = manager();

    struct Case { void (ModeSelection::*press)(); SCREEN_NAME next; GAME_MODE mode; };
    // The order counts: Back expects LEVELS, the mode the mission press just before it has set.
    // Directly after the free-ride case the same expectation would depend on what Back does to the
    // mode.
    const Case cases[] = {
        {&ModeSelection::OnFreeRideButton, SCREEN_NAME::LOADING, GAME_MODE::FREE_RIDE},
        {&ModeSelection::OnMissionButton, SCREEN_NAME::LEVEL_SELECTION, GAME_MODE::LEVELS},
        {&ModeSelection::OnBackButton, SCREEN_NAME::SELECTION_MENU, GAME_MODE::LEVELS},
    };
    for (const Case& c : cases) {
        // Each press leaves for another screen, so the mode selection is shown again for every
        // case.
        ui->Show(SCREEN_NAME::MODE_SELECTION);
        (modes->*c.press)();
        EXPECT_TRUE(clicked());
        EXPECT_EQ(ui->CurrentScreen, c.next);
        EXPECT_EQ(gm->GameMode, c.mode);
    }
}

TEST_F(Menus, TopBarReadsTheSavedTotalsEachTimeItIsShown) {
    w.object("Init")->addComponent<InitPreferences>();
    // Gives InitPreferences a frame to run before the bar first reads the totals.
    w.frames(1);
    tk::Object* bar = w.object("TopBar");
    bar->setActive(false);
    auto* top = bar->addComponent<UITopBar>();
    top->score.reset(label("Score", bar));
    top->career.reset(label("Career", bar));
    top->stars.reset(label("Stars", bar));

    bar->setActive(true);
    EXPECT_EQ(top->score->text, "0");
    EXPECT_EQ(top->career->text, "1");
    EXPECT_EQ(top->stars->text, "0");
    // The new totals are written while the bar is hidden, so only reading them again on activation
    // can bring them up. Career shows the saved level as it is, 11 for 11.
    bar->setActive(false);
    w->prefs()->setInt(AppConstants::LEVEL, 11);
    w->prefs()->setInt(AppConstants::SCORES, 1234);
    w->prefs()->setInt(AppConstants::TOTAL_STARS, 27);
    bar->setActive(true);
    EXPECT_EQ(top->score->text, "1234");
    EXPECT_EQ(top->career->text, "11");
    EXPECT_EQ(top->stars->text, "27");
}

} // namespace
