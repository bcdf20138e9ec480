/*
 * Registers the component type, with no fields for content to set.
 */
#include "core/FallOnLand.h"

TK_REGISTER(FallOnLand) {}
