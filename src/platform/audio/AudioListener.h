#pragma once
#include "platform/core/Component.h"

namespace tk {

// The ears of the scene, usually on the main camera. Spatial sources fade and pan relative to
// the first enabled listener; with none, every sound is heard as if it were 2D.
class AudioListener : public Component {
    TK_COMPONENT(AudioListener, Component)
public:
    void onEnable() override;
    void onDisable() override;
};

} // namespace tk
