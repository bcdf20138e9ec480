/*
 * Asks the input module every update whether a press has just begun; without that module or a
 * sound set, nothing plays.
 */
#include "world/props/soundplay.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

TK_REGISTER(soundplay) { t.field("sound", &soundplay::sound); }

void soundplay::update() {
    const tk::Input* input = engine().module<tk::Input>();
    if (!input || !input->pointerDown()) return;
    if (tk::AudioSource* s = sound.get()) s->play();
}
