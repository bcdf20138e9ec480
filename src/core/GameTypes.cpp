/*
 * Keeps one static name table per enum; toString searches by number and gives "?" for an unlisted
 * value.
 */
#include "core/GameTypes.h"

const tk::EnumNames& gameStatusNames() {
    static const tk::EnumNames n = {{"BEGIN", 0}, {"GAME_OVER", 1}, {"SUCCESS", 2}, {"PAUSE", 3}, {"GAME_PLAY", 4}};
    return n;
}

const tk::EnumNames& gameModeNames() {
    static const tk::EnumNames n = {{"FREE_RIDE", 0}, {"LEVELS", 1}};
    return n;
}

const char* toString(GAME_STATUS s) {
    // The returned pointer stays valid because the table is static.
    for (auto& [name, v] : gameStatusNames()) if (v == int(s)) return name.c_str();
    return "?";
}
