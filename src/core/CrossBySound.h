#pragma once
#include "platform/core/Component.h"

// Whatever drives into its trigger volume enables the sound source on this object, which then
// plays if it is set to play when enabled.
class CrossBySound : public tk::Component {
    TK_COMPONENT(CrossBySound, tk::Component)
public:
    void onTriggerEnter(tk::Collider& other) override;
};
