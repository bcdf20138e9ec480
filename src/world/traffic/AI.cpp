/*
 * Registers the type with an empty field list, as it has no settings.
 */
#include "world/traffic/AI.h"

TK_REGISTER(AI) {}
