#pragma once
// The SDL window backends: a resizable window with an OpenGL 3.3 core or OpenGL ES 3.0 context
// (phones and the browser), or the same renderer with no visible window (offscreen, for
// screenshots and benchmarks).
#include "platform/core/ScreenArea.h"

#include <memory>
#include <string>

namespace tk {

class Engine;
class Renderer;

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool offscreen = false;  // no visible window (SDL's offscreen video driver unless one is set)
    bool fullscreen = false;
    bool gles = false;       // an OpenGL ES 3.0 context, as phones have (the same shaders run there)
    std::string title = "Tanker";
};

class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and its context; false with the reason when there is no OpenGL here.
    bool open(const WindowOptions& options, std::string& error);
    bool isOpen() const;
    // Sets the icon the desktop shows for the window (PNG or SVG); false with the reason.
    bool setIcon(const std::string& imageFile, std::string& error);
    // The context's own version string ("OpenGL ES 3.0 Mesa ..." or "4.5 (Core Profile) ...").
    std::string contextVersion() const;
    bool offscreen() const;

    // Handles every pending SDL event: quit, resize (the engine's screen follows the drawable,
    // Engine::setWindowSize), focus and app background/foreground (engine.setFocus), the full-screen toggle
    // (F11, Alt+Enter); each event also goes to the engine's Input module.
    void pollEvents(Engine& engine);
    // Shows the frame the renderer drew.
    void present();
    // Writes the last drawn frame as a PNG, as the window shows it (with the bars of a
    // letterboxed screen).
    bool screenshot(const std::string& pngPath, std::string& error);

    // Pixels of the drawing surface (larger than the window's size on high-DPI screens).
    int drawableWidth() const;
    int drawableHeight() const;
    // Where the game's screen lies in the drawable (all of it from 4:3 on; see ScreenArea.h).
    ScreenArea screenArea() const;
    void setFullscreen(bool on);
    bool fullscreen() const;
    // Makes the window's context current again (and recreates it if it was lost).
    bool makeCurrent();

    // The renderer that draws into this window; it attaches itself.
    void attach(Renderer* renderer);
    Renderer* renderer() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace tk
