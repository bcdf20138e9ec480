#pragma once
// Draws each frame: every active camera's view of the lit world (sun with shadows, sky, fog,
// hemispheric ambient light), cameras with a target texture first; then the retained user
// interface, then the immediate-mode GUI commands of the frame. OpenGL 3.3 core, with shaders
// that GLES 3.0 also accepts. Owned by the Engine as a module; draws into the Window it was
// made for.
#include "platform/core/Module.h"
#include "platform/core/ScreenArea.h"
#include "platform/render/RenderQuality.h"

#include <memory>
#include <string>
#include <vector>

namespace tk {

class Engine;
class Window;

struct RendererOptions {
    // Below 0: from the quality (RenderQuality.h) and the settings; 0 or 1: no multisampling.
    int msaaSamples = -1;
    int shadowMapSize = -1;
    std::string fontPath;     // empty: the "fontPath" setting, else DejaVu Sans
};

class Renderer : public Module {
public:
    Renderer(Window& window, RendererOptions options = {});
    ~Renderer() override;

    void render(Engine& engine) override;
    void sceneUnloading(Engine& engine) override;

    // The quality in use (known once the first frame is drawn).
    const RenderQuality& quality() const;
    // The last drawn frame, rows from the top, 4 bytes a pixel.
    bool readFrame(std::vector<unsigned char>& rgba, int& width, int& height);
    // Copies the frame to the window's surface (Window::present calls it): the frame's one blit,
    // into the screen's area of the window; the bars around a letterboxed screen are cleared to
    // ScreenArea's bar colour.
    void presentToWindow(const ScreenArea& area);
    // Waits until the GPU has finished the frame (benchmarks time whole frames with it).
    void finish();
    // The graphics context went away: forget every GPU object; all are made again on the
    // next frame from the meshes, images and fonts they came from.
    void contextLost();
    void windowClosing();

    struct Stats {
        int drawCalls = 0;
        long triangles = 0;         // every triangle sent, the shadow pass's included
        int textureDrawCalls = 0;   // of them, by cameras that draw into textures (the minimap)
        long textureTriangles = 0;
        long shadowTriangles = 0;   // of them, into the shadow map
        int meshesDrawn = 0;
        int meshesCulled = 0;
        int uiQuads = 0;
        int gpuRebuilds = 0;
    };
    const Stats& stats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace tk
