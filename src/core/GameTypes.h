#pragma once
#include "platform/core/FieldReader.h"

enum class GAME_STATUS { BEGIN = 0, GAME_OVER = 1, SUCCESS = 2, PAUSE = 3, GAME_PLAY = 4 };
enum class GAME_MODE { FREE_RIDE = 0, LEVELS = 1 };
// Why a drive ended in GAME_OVER, for the game-over screen to tell the player.
enum class END_REASON { NONE, WATER, HURDLES, WRECK, TIME };

// Names as content and scripts spell them.
const tk::EnumNames& gameStatusNames();
const tk::EnumNames& gameModeNames();
const char* toString(GAME_STATUS s);
