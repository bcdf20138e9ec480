/*
 * Pairs screen names with their numbers in one static table; toString searches it by number and
 * gives "?" when none matches.
 */
#include "core/ScreenName.h"

const tk::EnumNames& screenNames() {
    static const tk::EnumNames n = {
        {"MAIN_MENU", 0}, {"SELECTION_MENU", 1}, {"GAME_PLAY", 2}, {"PAUSE", 3}, {"GAME_OVER", 4},
        {"LEVEL_COMPLETE", 5}, {"LEVEL_SELECTION", 6}, {"SETTINGS", 7}, {"LOADING", 8}, {"MODE_SELECTION", 9},
    };
    return n;
}

const char* toString(SCREEN_NAME s) {
    for (auto& [name, v] : screenNames()) if (v == int(s)) return name.c_str();
    return "?";
}
