/*
 * Resolves names to GL textures and owns the render targets that can be sampled under an "rt:"
 * name. A lookup tries loaded textures, then targets, then known failures, and only then a
 * built-in sprite or an image file, uploading what it finds. Targets come into being through
 * renderTarget(), so an "rt:" name gives null until that has run. Uploads and releases need a
 * current GL context, and the destructor deletes nothing, so release() must be called before the
 * context goes.
 */
#include "platform/render/TextureCache.h"

#include "platform/core/ContentFile.h"
#include "platform/render/BuiltinSprites.h"

#include <SDL.h>
#include <SDL_image.h>
#include "platform/render/Gl.h"

#include <cstring>
#include <vector>

namespace tk {

// Leaves the new texture bound and the unpack alignment at 1; the caller owns the returned id.
unsigned uploadTexture(const unsigned char* rgba, int width, int height, bool mipmaps) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // A mipmap filter on a texture with only level 0 would make it incomplete, and it would not
    // sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    return id;
}

TextureCache::TextureCache(std::filesystem::path contentDir, LogFn log)
    : contentDir_(std::move(contentDir)), log_(std::move(log)) {}

TextureCache::~TextureCache() = default;

// The first path that exists decides: "arrow" is tried as given, then under textures, then there
// with ".png". If that file can't be decoded the search ends, without trying the later paths.
bool TextureCache::loadFile(const std::string& name, GpuTexture& out) {
    namespace fs = std::filesystem;
    const fs::path candidates[] = {contentDir_ / name, contentDir_ / "textures" / name,
                                   contentDir_ / "textures" / (name + ".png")};
    for (const fs::path& p : candidates) {
        if (!contentFileExists(p)) continue;
        SDL_Surface* loaded = IMG_Load(p.string().c_str());
        if (!loaded) {
            if (log_) log_("Cannot read the texture " + p.string() + ": " + IMG_GetError());
            return false;
        }
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!rgba) return false;
        // Rows may be padded; copy them tight.
        std::vector<unsigned char> pixels(size_t(rgba->w * rgba->h * 4));
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(pixels.data() + size_t(y * rgba->w * 4), static_cast<unsigned char*>(rgba->pixels) + y * rgba->pitch,
                        size_t(rgba->w * 4));
        out.width = rgba->w;
        out.height = rgba->h;
        out.id = uploadTexture(pixels.data(), rgba->w, rgba->h, true);
        SDL_FreeSurface(rgba);
        return true;
    }
    return false;
}

const GpuTexture* TextureCache::get(const std::string& requested) {
    // The conditional yields a temporary string, which the const reference keeps alive to the end
    // of the function.
    const std::string& name = requested.empty() ? std::string("white") : requested;
    if (auto it = textures_.find(name); it != textures_.end()) return &it->second;
    if (name.rfind("rt:", 0) == 0) {
        // Drops the three characters of the prefix, so "rt:minimap" looks up "minimap". A target
        // not made yet isn't put in missing_, so a later call can still find it.
        auto t = targets_.find(name.substr(3));
        return t == targets_.end() ? nullptr : &t->second.texture;
    }
    // A failed name is not searched for or logged again until forget() or release() empties the
    // set.
    if (missing_.count(name)) return nullptr;
    GpuTexture tex;
    PixelImage img;
    if (builtinSprite(name, img)) {
        tex.width = img.width;
        tex.height = img.height;
        tex.border = img.border;
        // Sprites up to 4 pixels wide are uploaded without mipmaps.
        tex.id = uploadTexture(img.rgba.data(), img.width, img.height, img.width > 4);
    } else if (!loadFile(name, tex)) {
        missing_.insert(name);
        if (log_) log_("Missing texture \"" + name + "\"");
        return nullptr;
    }
    return &(textures_[name] = tex);
}

RenderTarget& TextureCache::renderTarget(const std::string& name, int width, int height) {
    RenderTarget& rt = targets_[name];
    if (rt.fbo && rt.texture.width == width && rt.texture.height == height) return rt;
    // A new size rebuilds all three GL objects but keeps the map entry, so pointers from get()
    // stay valid and see the new id.
    if (rt.fbo) {
        glDeleteFramebuffers(1, &rt.fbo);
        glDeleteTextures(1, &rt.texture.id);
        glDeleteRenderbuffers(1, &rt.depth);
    }
    rt.texture.width = width;
    rt.texture.height = height;
    rt.texture.flipY = true;
    glGenTextures(1, &rt.texture.id);
    glBindTexture(GL_TEXTURE_2D, rt.texture.id);
    // Null data only reserves storage; the contents are undefined until something is drawn or
    // cleared.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &rt.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, rt.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &rt.fbo);
    // A rebuild leaves this framebuffer bound, whereas the early return above touches no binding,
    // so callers must bind what they need themselves.
    glBindFramebuffer(GL_FRAMEBUFFER, rt.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, rt.texture.id, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rt.depth);
    return rt;
}

void TextureCache::forget() {
    textures_.clear();
    targets_.clear();
    // Names that failed before get another try after this.
    missing_.clear();
}

void TextureCache::release() {
    for (auto& [n, t] : textures_) glDeleteTextures(1, &t.id);
    for (auto& [n, rt] : targets_) {
        glDeleteFramebuffers(1, &rt.fbo);
        glDeleteTextures(1, &rt.texture.id);
        glDeleteRenderbuffers(1, &rt.depth);
    }
    // Clearing the tables keeps the deleted ids from being handed out or deleted twice; later
    // requests load afresh.
    forget();
}

} // namespace tk
