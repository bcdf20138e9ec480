/*
 * Joins the Audio module's listener list while enabled and leaves it when disabled; without that
 * module it does nothing.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

namespace tk {

TK_REGISTER(AudioListener) {}

void AudioListener::onEnable() {
    if (Audio* a = engine().module<Audio>()) a->addListener(this);
}

void AudioListener::onDisable() {
    if (Audio* a = engine().module<Audio>()) a->removeListener(this);
}

} // namespace tk
