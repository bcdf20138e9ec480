#include "platform/render/Renderer.h"

#include "platform/core/ContentFile.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/GlUtil.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiRenderer.h"
#include "platform/render/Window.h"

#include "platform/render/Gl.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>

namespace tk {

namespace {
// Inside the content root: the build copies the font in from its Debian package.
const char* const kDefaultFont = "fonts/DejaVuSans.ttf";

// A relative font path is inside the content root. Content without fonts (a test's own
// fixtures) falls back to the desktop's copy of the same font.
std::string resolveFont(const std::filesystem::path& contentDir, const std::string& font) {
    const std::filesystem::path p(font);
    if (p.is_absolute()) return font;
    const std::string inContent = (contentDir / p).string();
#if defined(__linux__) && !defined(__ANDROID__)
    if (!contentFileExists(inContent)) {
        const std::string desktop = "/usr/share/fonts/truetype/dejavu/" + p.filename().string();
        if (contentFileExists(desktop)) return desktop;
    }
#endif
    return inContent;
}
}

struct Renderer::Impl {
    Window* window = nullptr;
    RendererOptions options;
    Engine* engine = nullptr;
    SceneRenderer scene;
    UiRenderer ui;
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<TextCache> texts;
    bool ready = false;
    bool failed = false;
    bool frameDrawn = false;
    Stats stats;
    RenderQuality quality;
    // Frame number at which each texture camera's picture was last drawn.
    std::unordered_map<std::string, long> textureDrawnAt;
    // The frame and its interface are drawn into the multisampled buffer when there is one,
    // else into the plain one; the window gets it in one blit (which also resolves the
    // samples). A screenshot resolves into the plain buffer first.
    bool resolved = false;
    // At a render scale below 1 the 3D view is drawn smaller into its own buffer and
    // stretched over the frame before the interface is drawn at full size.
    int width = 0, height = 0, samples = 0;
    int sceneWidth = 0, sceneHeight = 0;
    unsigned msFbo = 0, msColor = 0, msDepth = 0;
    unsigned scaledFbo = 0, scaledColor = 0, scaledDepth = 0;
    unsigned fbo = 0, color = 0, depth = 0;

    void log(const std::string& text) {
        if (engine) engine->log().write(text);
    }

    bool init(Engine& e) {
        engine = &e;
        // Software rasterisers pay for every pixel on the CPU: they start at the low quality.
        const std::string rendererName = gl::rendererName();
        std::string problem;
        quality = RenderQuality::choose(e.setting("quality"), e.setting("msaa"), e.setting("shadowMapSize"),
                                        RenderQuality::isSoftwareRasteriser(rendererName), problem);
        if (!problem.empty()) log("Renderer: settings: " + problem + "; using the " + quality.name() + " quality");
        if (options.msaaSamples >= 0) quality.msaaSamples = options.msaaSamples;
        if (options.shadowMapSize >= 0) quality.shadowMapSize = options.shadowMapSize;
        log(std::string("Drawing at the ") + quality.name() + " quality (" +
            (quality.msaaSamples > 1 ? std::to_string(quality.msaaSamples) + "x multisampling" : "no multisampling") + ") on " + rendererName);
        std::string error;
        if (!scene.init(quality.shadowMapSize, quality.shadowTaps, quality.perVertexLight, error) || !ui.init(error)) {
            log("Renderer: " + error);
            failed = true;
            return false;
        }
        auto logFn = [this](const std::string& t) { log(t); };
        if (!textures) textures = std::make_unique<TextureCache>(e.contentDir(), logFn);
        if (!texts) {
            const std::string font = options.fontPath.empty() ? e.setting("fontPath", kDefaultFont) : options.fontPath;
            texts = std::make_unique<TextCache>(resolveFont(e.contentDir(), font), logFn);
        }
        // Every shader is built by now: the driver may drop its compiler's tables (Mesa's
        // software renderer otherwise keeps about 6 MiB of built-in functions for the next one).
        // After a lost context the shaders are built again, and the tables with them.
#ifdef __EMSCRIPTEN__
        glReleaseShaderCompiler();
#else
        if (gl::isGles() || gl::version() >= 41 || epoxy_has_gl_extension("GL_ARB_ES2_compatibility")) glReleaseShaderCompiler();
#endif
        ready = true;
        return true;
    }

    void resolve() {
        if (resolved || !msFbo) return;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        resolved = true;
    }

    void releaseTargets() {
        if (scaledFbo) glDeleteFramebuffers(1, &scaledFbo);
        if (scaledColor) glDeleteRenderbuffers(1, &scaledColor);
        if (scaledDepth) glDeleteRenderbuffers(1, &scaledDepth);
        scaledFbo = scaledColor = scaledDepth = 0;
        if (msFbo) glDeleteFramebuffers(1, &msFbo);
        if (msColor) glDeleteRenderbuffers(1, &msColor);
        if (msDepth) glDeleteRenderbuffers(1, &msDepth);
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (color) glDeleteTextures(1, &color);
        if (depth) glDeleteRenderbuffers(1, &depth);
        msFbo = msColor = msDepth = fbo = color = depth = 0;
        width = height = 0;
    }

    void ensureTargets(int w, int h) {
        if (w == width && h == height && fbo) return;
        releaseTargets();
        width = w;
        height = h;
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        samples = std::min(quality.msaaSamples, int(maxSamples));
        // Multisampled pixels cannot be stretched: a multisampled frame is drawn at full size.
        const float scale = samples > 1 ? 1.0f : std::clamp(quality.renderScale, 0.25f, 1.0f);
        sceneWidth = std::max(1, int(std::lround(float(w) * scale)));
        sceneHeight = std::max(1, int(std::lround(float(h) * scale)));
        if (sceneWidth != w || sceneHeight != h) {
            glGenRenderbuffers(1, &scaledColor);
            glBindRenderbuffer(GL_RENDERBUFFER, scaledColor);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, sceneWidth, sceneHeight);
            glGenRenderbuffers(1, &scaledDepth);
            glBindRenderbuffer(GL_RENDERBUFFER, scaledDepth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, sceneWidth, sceneHeight);
            glGenFramebuffers(1, &scaledFbo);
            glBindFramebuffer(GL_FRAMEBUFFER, scaledFbo);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, scaledColor);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, scaledDepth);
        }
        if (samples > 1) {
            glGenRenderbuffers(1, &msColor);
            glBindRenderbuffer(GL_RENDERBUFFER, msColor);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
            glGenRenderbuffers(1, &msDepth);
            glBindRenderbuffer(GL_RENDERBUFFER, msDepth);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
            glGenFramebuffers(1, &msFbo);
            glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth);
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
                log("Renderer: multisampling is not available here; drawing without it");
                glDeleteFramebuffers(1, &msFbo);
                msFbo = 0;
                samples = 0;
            }
        }
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        // The 3D view is drawn here only when it is neither scaled nor multisampled; the
        // interface on top needs no depth.
        if (!scaledFbo && !msFbo) {
            glGenRenderbuffers(1, &depth);
            glBindRenderbuffer(GL_RENDERBUFFER, depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        }
    }

    void forgetAll() {
        scene.forget();
        ui.forget();
        if (textures) textures->forget();
        if (texts) texts->forget();
        msFbo = msColor = msDepth = fbo = color = depth = 0;
        scaledFbo = scaledColor = scaledDepth = 0;
        width = height = 0;
        ready = false;
        frameDrawn = false;
        textureDrawnAt.clear();
    }

    void releaseAll() {
        // Nothing was built, or it has been forgotten or released already, so there is nothing to
        // delete.
        if (!ready && !fbo) return;
        scene.release();
        ui.release();
        if (textures) textures->release();
        if (texts) texts->release();
        releaseTargets();
        ready = false;
    }
};

Renderer::Renderer(Window& window, RendererOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->window = &window;
    impl_->options = options;
    // The window is handed a plain pointer to this renderer, which the destructor takes back.
    window.attach(this);
}

Renderer::~Renderer() {
    // The window is null after windowClosing, which has already released everything, and must not
    // be touched again.
    if (impl_->window) {
        impl_->releaseAll();
        impl_->window->attach(nullptr);
    }
}

const Renderer::Stats& Renderer::stats() const { return impl_->stats; }

const RenderQuality& Renderer::quality() const { return impl_->quality; }

void Renderer::render(Engine& engine) {
    Impl& r = *impl_;
    if (!r.window || r.failed) return;
    if (!r.ready && !r.init(engine)) return;
    const int w = std::max(1, engine.screenWidth), h = std::max(1, engine.screenHeight);
    r.ensureTargets(w, h);
    const int rebuilds = r.stats.gpuRebuilds;
    r.stats = {};
    r.stats.gpuRebuilds = rebuilds;
    SceneRenderer::Counters counters;

    r.scene.beginFrame(engine);
    const std::vector<Camera*> cameras = Camera::allCameras(engine);
    // Cameras that draw into textures go first, so the screen's cameras and the interface can
    // show what they drew in the same frame.
    // A texture keeps its picture between redraws: on the lower qualities the minimap is
    // drawn every few frames, the markers over it still move every frame.
    const long frame = long(engine.time().frameCount);
    const SceneRenderer::Pass texturePass{false, r.quality.smallestPixels, false, 0, r.quality.coarseTextureCameras};
    for (Camera* cam : cameras) {
        if (cam->targetTexture.empty()) continue;
        const int tw = std::clamp(cam->targetWidth, 1, 4096), th = std::clamp(cam->targetHeight, 1, 4096);
        const std::string key = cam->targetTexture + "@" + std::to_string(tw) + "x" + std::to_string(th);
        const auto drawn = r.textureDrawnAt.find(key);
        if (drawn != r.textureDrawnAt.end() && frame - drawn->second < r.quality.textureCameraInterval && frame >= drawn->second) continue;
        r.textureDrawnAt[key] = frame;
        RenderTarget& target = r.textures->renderTarget(cam->targetTexture, tw, th);
        glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
        r.scene.drawCamera(engine, *cam, 0, 0, tw, th, texturePass, *r.textures, counters);
    }
    r.stats.textureDrawCalls = counters.drawCalls;
    r.stats.textureTriangles = counters.triangles;

    const int sw = r.scaledFbo ? r.sceneWidth : w, sh = r.scaledFbo ? r.sceneHeight : h;
    glBindFramebuffer(GL_FRAMEBUFFER, r.scaledFbo ? r.scaledFbo : r.msFbo ? r.msFbo : r.fbo);
    glViewport(0, 0, sw, sh);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (Camera* cam : cameras) {
        if (!cam->targetTexture.empty()) continue;
        const int x = int(cam->rect.x * float(sw)), y = int(cam->rect.y * float(sh));
        const int cw = std::max(1, int(cam->rect.z * float(sw))), ch = std::max(1, int(cam->rect.w * float(sh)));
        r.scene.drawCamera(engine, *cam, x, y, cw, ch, SceneRenderer::Pass{true, r.quality.smallestPixels, r.quality.endAtFog, r.quality.detailDistance}, *r.textures, counters);
    }
    if (r.scaledFbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, r.scaledFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, r.fbo);
        glBlitFramebuffer(0, 0, sw, sh, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, r.msFbo ? r.msFbo : r.fbo);
    r.ui.draw(engine, w, h, *r.textures, *r.texts, r.stats.uiQuads);
    r.resolved = !r.msFbo;
    if (engine.time().frameCount % 60 == 0) r.texts->collect(engine.time().frameCount);

    r.stats.drawCalls = counters.drawCalls;
    r.stats.triangles = counters.triangles;
    r.stats.shadowTriangles = counters.shadowTriangles;
    r.stats.meshesDrawn = counters.drawn;
    r.stats.meshesCulled = counters.culled;
    r.frameDrawn = true;
}

void Renderer::sceneUnloading(Engine&) {
    // Labels of the old scene are not needed any more; the new scene's maps draw at once.
    if (impl_->texts && impl_->ready) impl_->texts->release();
    impl_->textureDrawnAt.clear();
}

bool Renderer::readFrame(std::vector<unsigned char>& rgba, int& width, int& height) {
    Impl& r = *impl_;
    if (!r.frameDrawn || !r.fbo) return false;
    width = r.width;
    height = r.height;
    std::vector<unsigned char> rows(size_t(width * height * 4));
    r.resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    rgba.resize(rows.size());
    const size_t stride = size_t(width * 4);
    for (int y = 0; y < height; ++y)
        std::copy_n(rows.data() + size_t(height - 1 - y) * stride, stride, rgba.data() + size_t(y) * stride);
    // The picture is opaque whatever the interface's blending left in the alpha channel.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

void Renderer::presentToWindow(const ScreenArea& area) {
    Impl& r = *impl_;
    if (!r.frameDrawn || !r.fbo) return;
    const bool same = area.width == r.width && area.height == r.height;
    // Multisampled pixels can only be resolved at their own size: a window of another size
    // (while it is being resized) gets the resolved picture scaled. OpenGL ES resolves only
    // into a buffer of the very same format, which the window's need not be.
    if (!same || gl::isGles()) r.resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r.resolved ? r.fbo : r.msFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    if (area.letterboxed()) {
        glClearColor(ScreenArea::barRgb[0] / 255.0f, ScreenArea::barRgb[1] / 255.0f, ScreenArea::barRgb[2] / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // The window's rows count from the bottom.
    const int x0 = area.x, y0 = area.windowHeight - area.y - area.height;
    glBlitFramebuffer(0, 0, r.width, r.height, x0, y0, x0 + area.width, y0 + area.height, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::finish() {
    if (impl_->ready) glFinish();
}

// Clearing ready makes the next render run init again, and the counter records the rebuild.
void Renderer::contextLost() {
    impl_->forgetAll();
    ++impl_->stats.gpuRebuilds;
}

// Needs the context still alive, because it deletes GPU objects. With the window null, later
// renders return at once.
void Renderer::windowClosing() {
    impl_->releaseAll();
    impl_->window = nullptr;
}

} // namespace tk
