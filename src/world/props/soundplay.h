#pragma once
#include "platform/core/Component.h"

namespace tk { class AudioSource; }

// Plays a sound from its start each time a finger touches the screen (or the left mouse
// button goes down); holding it down does not repeat the sound.
class soundplay : public tk::Component {
    TK_COMPONENT(soundplay, tk::Component)
public:
    tk::Ref<tk::AudioSource> sound;
    void update() override;
};
