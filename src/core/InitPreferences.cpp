/*
 * Fills the saved progress with defaults once. A flag that already reads true ends start at once,
 * so later runs keep the player's progress.
 */
#include "core/InitPreferences.h"

#include "core/AppConstants.h"
#include "core/PlayerPrefsX.h"

TK_REGISTER(InitPreferences) {}

void InitPreferences::start() {
    tk::Engine& e = engine();
    if (PlayerPrefsX::GetBool(e, AppConstants::IS_FIRST_TIME)) return;
    // Despite its key's name, the flag is true once the defaults have been written.
    PlayerPrefsX::SetBool(e, AppConstants::IS_FIRST_TIME, true);
    PlayerPrefsX::SetBool(e, AppConstants::IS_LOCKED_CAR2, true);
    PlayerPrefsX::SetBool(e, AppConstants::IS_LOCKED_CAR3, false);
    PlayerPrefsX::SetBool(e, AppConstants::IS_LOCKED_CAR4, false);
    PlayerPrefsX::SetBool(e, AppConstants::IS_LOCKED_CAR5, false);
    PlayerPrefsX::SetBool(e, AppConstants::IS_LOCKED_CAR6, false);
    PlayerPrefsX::SetInt(e, AppConstants::INTERSTITIAL_AD, 0);
    PlayerPrefsX::SetInt(e, AppConstants::LEVEL, 1);
    PlayerPrefsX::SetInt(e, AppConstants::SCORES, 0);
    PlayerPrefsX::SetInt(e, AppConstants::TOTAL_STARS, 0);
    // The keys run from LEVEL_STARS1 to LEVEL_STARS10, and likewise for the remaining times.
    for (int n = 1; n <= 10; ++n) {
        PlayerPrefsX::SetInt(e, AppConstants::LEVEL_STARS + std::to_string(n), 0);
        PlayerPrefsX::SetInt(e, AppConstants::LEVEL_REMAINING_TIME + std::to_string(n), 0);
    }
    log("Init Prefs");
}
