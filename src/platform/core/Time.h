#pragma once

namespace tk {

// Game time. deltaTime and time follow timeScale (0 stands the game still); the unscaled
// values follow the frame clock.
struct Time {
    double time = 0;
    double unscaledTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 1.0f / 60.0f;
    long frameCount = 0;
};

} // namespace tk
