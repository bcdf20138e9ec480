#pragma once
// An engine subsystem (physics, renderer, audio, input) that the Engine owns and calls at fixed
// points of every frame. See Engine::frame for the order.
namespace tk {

class Engine;

class Module {
public:
    virtual ~Module() = default;
    // Start of the frame, after time has advanced: read devices, collect events.
    virtual void beginFrame(Engine&) {}
    // One fixed step of scaled game time (physics). Called zero or more times per frame.
    virtual void fixedStep(Engine&, float dt) {}
    // After every update, routine, delayed call and lateUpdate of the frame.
    virtual void afterUpdates(Engine&) {}
    // Draw the frame. The GUI pass has already filled engine.gui() for this frame.
    virtual void render(Engine&) {}
    // Before a scene's objects are destroyed by a scene load, and after the new scene was built.
    virtual void sceneUnloading(Engine&) {}
    virtual void sceneLoaded(Engine&) {}
};

} // namespace tk
