/*
 * Owns the SDL window and its OpenGL context and links them to the engine and the renderer. open()
 * starts SDL's video if needed, creates window and context and records the drawable size; after
 * that pollEvents() passes input, focus and size to the engine, and present() has the renderer
 * copy its picture before the buffers are swapped. The cached drawable size feeds both the engine
 * and screenArea(), so whatever resizes the window has to refresh it. The renderer is borrowed: it
 * is told when the context is replaced or about to go, but is not deleted here.
 */
#include "platform/render/Window.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Gl.h"
#include "platform/render/GlUtil.h"
#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace tk {

// The state behind Window, kept here so that the header needs no SDL types. ownsVideo records
// whether this window started SDL's video and so has to stop it.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    Renderer* renderer = nullptr;
    WindowOptions options;
    bool fullscreen = false;
    bool ownsVideo = false;
    int drawableW = 0, drawableH = 0;

    void readDrawableSize() {
        SDL_GL_GetDrawableSize(window, &drawableW, &drawableH);
        // If the drawable reports no size, the window's own size stands in, though on a high-DPI
        // screen it may be smaller in number.
        if (drawableW <= 0 || drawableH <= 0) SDL_GetWindowSize(window, &drawableW, &drawableH);
    }
};

Window::Window() : impl_(std::make_unique<Impl>()) {}

// Takes things down in reverse order of their making. The renderer hears of it first, while the
// context its GL objects live in still exists; the video stops last, and only if open() started
// it.
Window::~Window() {
    if (impl_->renderer) impl_->renderer->windowClosing();
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    if (impl_->ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The order matters: the driver hint must be set before the video starts, and the context
// attributes before the window is created, because SDL reads them at those moments. Failures
// return false with a reason in error.
bool Window::open(const WindowOptions& options, std::string& error) {
    impl_->options = options;
    // Touches are routed by the input layer itself; SDL's mouse/touch duplicates would double them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The game is laid out for landscape only: phones turn it either way, never upright.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    // A driver named in the environment takes precedence over the offscreen one.
    if (options.offscreen && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Video that is already running belongs to someone else; ownsVideo then stays false and the
    // destructor leaves it on.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("cannot start the video: ") + SDL_GetError();
            return false;
        }
        impl_->ownsVideo = true;
    }
    // A window needs a display. Without one SDL settles on a driver that shows nothing, and the
    // game would run unseen for ever; stop instead, unless that driver was asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!options.offscreen && !std::getenv("SDL_VIDEODRIVER") && driver &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        error = "there is no display to show it on (neither DISPLAY nor WAYLAND_DISPLAY leads to one); "
                "play on a desktop, or run with --offscreen or --headless";
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, options.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, options.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws into buffers of its own and only copies the picture here: the
    // window's framebuffer needs no depth buffer.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    // With high DPI allowed the drawable can have more pixels than the window's size says, so
    // sizes for drawing come from readDrawableSize() and not from the options.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.offscreen) flags |= SDL_WINDOW_HIDDEN;
    else flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen && !options.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
    if (!impl_->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    // The smallest size every layout is made for.
    if (!options.offscreen) SDL_SetWindowMinimumSize(impl_->window, 800, 600);
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context) {
        error = std::string(options.gles ? "cannot create an OpenGL ES 3.0 context: " : "cannot create an OpenGL 3.3 context: ") + SDL_GetError();
        // The window goes too and its pointer is cleared, so isOpen() stays false and the
        // destructor does not destroy it twice.
        SDL_DestroyWindow(impl_->window);
        impl_->window = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    // Asks the context itself, since a driver may give another version than requested. The number
    // is major times ten plus minor: 31 fails the desktop test of 33 and is reported as 3.1.
    if (gl::version() < (options.gles ? 30 : 33)) {
        error = std::string(options.gles ? "OpenGL ES 3.0" : "OpenGL 3.3") + " or newer is needed, found " + std::to_string(gl::version() / 10) + "." +
                std::to_string(gl::version() % 10);
        return false;
    }
    // On screen each swap waits for the display's refresh; offscreen there is nothing to wait for,
    // so frames run at full speed.
    SDL_GL_SetSwapInterval(options.offscreen ? 0 : 1);
    impl_->fullscreen = options.fullscreen && !options.offscreen;
    impl_->readDrawableSize();
    // Offscreen surfaces report their own size; keep the one asked for.
    if (options.offscreen) {
        impl_->drawableW = options.width;
        impl_->drawableH = options.height;
    }
    return true;
}

bool Window::setIcon(const std::string& imageFile, std::string& error) {
    if (!impl_->window) {
        error = "no window";
        return false;
    }
    SDL_RWops* rw = SDL_RWFromFile(imageFile.c_str(), "rb");
    if (!rw) {
        error = "cannot read " + imageFile + ": " + SDL_GetError();
        return false;
    }
    // Drawn from the scalable icon at the size window managers ask for most.
    SDL_Surface* icon = IMG_isSVG(rw) ? IMG_LoadSizedSVG_RW(rw, 128, 128) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    if (!icon) {
        error = imageFile + ": not an image SDL_image can read: " + IMG_GetError();
        return false;
    }
    SDL_SetWindowIcon(impl_->window, icon);
    // SDL keeps its own copy of the icon, so the surface can go at once.
    SDL_FreeSurface(icon);
    return true;
}

std::string Window::contextVersion() const {
    if (!impl_->context) return {};
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // glGetString may return null, and a std::string must not be built from a null pointer.
    return text ? text : "";
}

bool Window::isOpen() const { return impl_->window && impl_->context; }
bool Window::offscreen() const { return impl_->options.offscreen; }
int Window::drawableWidth() const { return impl_->drawableW; }
int Window::drawableHeight() const { return impl_->drawableH; }
bool Window::fullscreen() const { return impl_->fullscreen; }
void Window::attach(Renderer* renderer) { impl_->renderer = renderer; }
Renderer* Window::renderer() const { return impl_->renderer; }

// Does nothing offscreen or when the mode is already set. The flag changes only if SDL reports
// success, so fullscreen() tells the real state after a refusal; the size is read again in either
// case.
void Window::setFullscreen(bool on) {
    if (!impl_->window || impl_->options.offscreen || on == impl_->fullscreen) return;
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) impl_->fullscreen = on;
    impl_->readDrawableSize();
}

// The usual case ends at the second test, with the old context current again. Otherwise a new one
// is made; if that fails the context stays null, isOpen() turns false and a later call tries
// again.
bool Window::makeCurrent() {
    if (!impl_->window) return false;
    if (impl_->context && SDL_GL_MakeCurrent(impl_->window, impl_->context) == 0) return true;
    // The context is gone (a phone took it while the app was in the background): make a new
    // one and have the renderer upload everything again.
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context) return false;
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    // Told only once the new context is current, because the renderer's uploads go to whichever
    // context is current.
    if (impl_->renderer) impl_->renderer->contextLost();
    return true;
}

// Drains the queue, acting on the events that concern the window, and passes each one on to Input
// as well, if the engine has that module.
void Window::pollEvents(Engine& engine) {
    Input* input = engine.module<Input>();
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            engine.quit();
            break;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                if (!impl_->options.offscreen) impl_->readDrawableSize();
                break;
            // An offscreen view has no player to look away from it: focus never changes there.
            case SDL_WINDOWEVENT_FOCUS_LOST: if (!impl_->options.offscreen) engine.setFocus(false); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: if (!impl_->options.offscreen) engine.setFocus(true); break;
            default: break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            engine.setFocus(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            // The context is restored before the engine regains focus, so work that resumes with
            // focus finds it usable.
            makeCurrent();
            engine.setFocus(true);
            break;
        case SDL_KEYDOWN:
            // Key repeats are ignored; otherwise holding the key down would flip the mode back and
            // forth.
            if (!ev.key.repeat && (ev.key.keysym.sym == SDLK_F11 ||
                                   (ev.key.keysym.sym == SDLK_RETURN && (ev.key.keysym.mod & KMOD_ALT))))
                setFullscreen(!impl_->fullscreen);
            break;
        default:
            break;
        }
        if (input) input->handleEvent(&ev);
    }
    // Done once after the queue is empty, so several resize events in one frame hand the engine
    // just the final size. The full-screen toggle is covered too, as setFullscreen() refreshes the
    // same fields.
    engine.setWindowSize(impl_->drawableW, impl_->drawableH);
}

ScreenArea Window::screenArea() const { return ScreenArea::inWindow(impl_->drawableW, impl_->drawableH); }

// The renderer writes into the back buffer, which the swap then shows, so the copy has to come
// first.
void Window::present() {
    if (!impl_->window) return;
    if (impl_->renderer) impl_->renderer->presentToWindow(screenArea());
    SDL_GL_SwapWindow(impl_->window);
}

// Reads the frame back from the renderer, not from the window, so it also works when the window is
// hidden.
bool Window::screenshot(const std::string& pngPath, std::string& error) {
    if (!impl_->renderer) {
        error = "no renderer draws into this window";
        return false;
    }
    std::vector<unsigned char> rgba;
    int w = 0, h = 0;
    if (!impl_->renderer->readFrame(rgba, w, h)) {
        error = "no frame has been drawn yet";
        return false;
    }
    // The picture as the window shows it: a letterboxed screen between its bars.
    const ScreenArea area = screenArea();
    // Bars are added only when the frame is exactly as large as the screen area; a frame of
    // another size is saved as it is, since its rows would not fit the copy below.
    if (area.letterboxed() && w == area.width && h == area.height) {
        std::vector<unsigned char> shown(size_t(area.windowWidth) * size_t(area.windowHeight) * 4);
        // Fills the whole picture with the bar colour at full opacity; the frame is then copied
        // over the middle.
        for (size_t i = 0; i < shown.size(); i += 4) {
            std::copy_n(ScreenArea::barRgb, 3, shown.data() + i);
            shown[i + 3] = 255;
        }
        // Copies row by row because the two pictures differ in width or height. In a 1000 x 1000
        // window with the area at x 0 and y 125, the first row starts at byte 125 * 1000 * 4 =
        // 500000.
        for (int row = 0; row < h; ++row)
            std::copy_n(rgba.data() + size_t(row) * size_t(w) * 4, size_t(w) * 4,
                        shown.data() + (size_t(area.y + row) * size_t(area.windowWidth) + size_t(area.x)) * 4);
        rgba = std::move(shown);
        w = area.windowWidth;
        h = area.windowHeight;
    }
    // The surface uses rgba's memory without copying it, at four bytes per pixel. The vector must
    // therefore stay alive and unchanged until the surface is freed, which in turn leaves the
    // pixels alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    const int rc = IMG_SavePNG(s, pngPath.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        error = "cannot write " + pngPath + ": " + IMG_GetError();
        return false;
    }
    return true;
}

} // namespace tk
