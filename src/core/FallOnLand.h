#pragma once
#include "platform/core/Component.h"

// Marks a landing spot in the scenery; it reacts to nothing.
class FallOnLand : public tk::Component {
    TK_COMPONENT(FallOnLand, tk::Component)
};
