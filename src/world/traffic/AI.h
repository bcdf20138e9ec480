#pragma once
#include "platform/core/Component.h"

// A marker some traffic objects carry; it does nothing by itself.
class AI : public tk::Component {
    TK_COMPONENT(AI, tk::Component)
};
