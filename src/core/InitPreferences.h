#pragma once
#include "platform/core/Component.h"

// Writes the default progress on the first run of the app (while "IS_FIRST_TIME" reads false).
class InitPreferences : public tk::Component {
    TK_COMPONENT(InitPreferences, tk::Component)
public:
    void start() override;
};
