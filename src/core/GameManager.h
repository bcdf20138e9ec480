#pragma once
#include "core/GameTypes.h"
#include "platform/core/Singleton.h"

class UIManager;
class Player;
class Timer;
namespace tk { class AudioSource; }

// The game-wide state for the whole run of the app: what is being played, the settings chosen
// on the menus, the outcome of the level just played, and links to the current scene's screen
// manager, truck and countdown. Nothing here is saved.
class GameManager : public Singleton<GameManager> {
    TK_COMPONENT(GameManager, Singleton<GameManager>)
public:
    // Links to the current scene's parts; each scene's components overwrite them when created.
    static inline tk::Ref<UIManager> UI;
    static inline tk::Ref<Player> player;
    static inline tk::Ref<Timer> TIMER;
    // A rewarded video was watched to its end and the shown truck is still to be unlocked.
    static inline bool isVideoShown = false;

    int currentLevel = 1;
    int interstitialAdCounter = 0;
    int levelRemainingTime = 0;
    bool isInstructionsShown = false;
    GAME_STATUS gameStatus = GAME_STATUS::BEGIN;
    int selectedVehicle = 1;
    bool isSound = true;
    int controlsType = 1;
    int levelStars = 0;
    GAME_MODE GameMode = GAME_MODE::LEVELS;
    int mode = 1;
    tk::Ref<tk::AudioSource> buttonSound;
    // Set where a drive ends in GAME_OVER; the level set-up clears it.
    END_REASON endReason = END_REASON::NONE;

    void awake() override;

    // Plays the click of the menus' buttons (nothing if the scene gave none).
    void playButtonSound() const;
    // Forgets the registered instance and the static links (tests start each case afresh).
    static void resetStatics();
};
