#pragma once
#include "platform/core/Component.h"

// Turns its object about the world's vertical axis at a steady number of turns per second.
class Rotate : public tk::Component {
    TK_COMPONENT(Rotate, tk::Component)
public:
    float rotationsPerSecond = 0.1f;
    void update() override;
};
