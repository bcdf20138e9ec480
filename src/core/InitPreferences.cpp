#include "core/InitPreferences.h"

#include "core/AppConstants.h"
#include "core/PlayerPrefsX.h"
#include "core/SavedProgress.h"

TK_REGISTER(InitPreferences) {}

void InitPreferences::start() {
    tk::Engine& e = engine();
    if (PlayerPrefsX::GetBool(e, AppConstants::IS_FIRST_TIME)) return;
    // One save point: a crash leaves either no set-up at all (it runs again) or all of it.
    SavedProgress::save(e, SavedProgress::firstRunSetUp());
    log("Init Prefs");
}
