/*
 * A trigger entry enables the object's audio source; without one, nothing happens.
 */
#include "core/CrossBySound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"

TK_REGISTER(CrossBySound) {}

void CrossBySound::onTriggerEnter(tk::Collider&) {
    if (auto* source = getComponent<tk::AudioSource>()) source->setEnabled(true);
}
