/*
 * Renders strings with SDL_ttf and keeps the result as white GL textures, looked up by text and
 * every setting that changes the picture. A miss opens a font handle if none fits, draws to an SDL
 * surface, packs its rows and uploads them. Fonts, fitted layouts and textures live in separate
 * tables, and the fonts stay open until destruction. The destructor makes no GL calls, so
 * release() has to come first, while the context is still current.
 */
#include "platform/render/TextCache.h"

#include "platform/core/ContentFile.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include "platform/render/Gl.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

namespace tk {

struct TextCache::Font {
    TTF_Font* ttf = nullptr;
};

TextCache::TextCache(std::string fontPath, LogFn log) : fontPath_(std::move(fontPath)), log_(std::move(log)) {
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            fontOk_ = false;
            if (log_) log_(std::string("Cannot start the text renderer: ") + TTF_GetError());
            return;
        }
        // Set only when this object started SDL_ttf, so the destructor won't shut it down under
        // another user.
        ttfStarted_ = true;
    }
    // The bold face sits next to the regular one ("DejaVuSans.ttf" -> "DejaVuSans-Bold.ttf").
    std::filesystem::path p(fontPath_);
    std::filesystem::path bold = p.parent_path() / (p.stem().string() + "-Bold" + p.extension().string());
    // An empty boldPath_ tells font() to embolden the regular face instead.
    if (contentFileExists(bold)) boldPath_ = bold.string();
}

TextCache::~TextCache() {
    for (auto& [k, f] : fonts_) {
        if (f->ttf) TTF_CloseFont(f->ttf);
        delete f;
    }
    if (ttfStarted_) TTF_Quit();
}

// Style and outline are settings of the handle itself, so each combination gets its own. One
// failed open clears fontOk_, after which every call returns null without another try or log line.
TextCache::Font* TextCache::font(int px, bool bold, int outline) {
    if (!fontOk_) return nullptr;
    const auto key = std::make_tuple(px, bold, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    auto* f = new Font;
    const bool ownBold = bold && !boldPath_.empty();
    f->ttf = TTF_OpenFont((ownBold ? boldPath_ : fontPath_).c_str(), px);
    if (!f->ttf) {
        fontOk_ = false;
        if (log_) log_("Cannot open the font " + fontPath_ + ": " + TTF_GetError());
        delete f;
        return nullptr;
    }
    if (bold && !ownBold) TTF_SetFontStyle(f->ttf, TTF_STYLE_BOLD);
    if (outline > 0) TTF_SetFontOutline(f->ttf, outline);
    TTF_SetFontHinting(f->ttf, TTF_HINTING_LIGHT);
    fonts_[key] = f;
    return f;
}

bool TextCache::measure(const std::string& text, int px, bool bold, int& w, int& h) {
    Font* f = font(px, bold, 0);
    if (!f) return false;
    return TTF_SizeUTF8(f->ttf, text.c_str(), &w, &h) == 0;
}

// The reference points into fits_, so use it before the next call, which may clear the table.
const TextFit& TextCache::fit(const std::string& text, int px, bool bold, int boxW, int boxH) {
    const auto key = std::make_tuple(text, px, bold, boxW, boxH);
    if (auto it = fits_.find(key); it != fits_.end()) return it->second;
    // Labels that change every frame (a clock) would fill the table: it starts over now and then.
    if (fits_.size() > 2000) fits_.clear();
    const MeasureLine m = [&](const std::string& line, int p, int& w, int& h) { return measure(line, p, bold, w, h); };
    return fits_[key] = fitText(text, px, float(boxW), float(boxH), m);
}

namespace {
// Takes ownership of the surface and frees it even when conversion fails; a null surface or failed
// conversion gives id 0.
GpuTexture toTexture(SDL_Surface* s) {
    GpuTexture t;
    if (!s) return t;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return t;
    // SDL may pad rows, so pitch can exceed width * 4, while the upload reads them back to back.
    std::vector<unsigned char> pixels(size_t(rgba->w * rgba->h * 4));
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pixels.data() + size_t(y * rgba->w * 4), static_cast<unsigned char*>(rgba->pixels) + y * rgba->pitch,
                    size_t(rgba->w * 4));
    t.width = rgba->w;
    t.height = rgba->h;
    t.id = uploadTexture(pixels.data(), rgba->w, rgba->h, false);
    SDL_FreeSurface(rgba);
    return t;
}

SDL_Surface* renderText(TTF_Font* f, const std::string& text, int wrapPx, int align) {
    const SDL_Color white{255, 255, 255, 255};
    if (wrapPx > 0) {
        TTF_SetFontWrappedAlign(f, align == 0 ? TTF_WRAPPED_ALIGN_LEFT : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER);
        return TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, Uint32(wrapPx));
    }
    return TTF_RenderUTF8_Blended(f, text.c_str(), white);
}
} // namespace

const TextTexture* TextCache::get(const std::string& text, int px, bool bold, int wrapPx, int align, int outlinePx, long frame) {
    if (text.empty() || px <= 0) return nullptr;
    // Clamped before the key is built, so sizes 600 and 512 share one entry.
    px = std::min(px, 512);
    const auto key = std::make_tuple(text, px, bold, wrapPx, align, outlinePx);
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame;
        return &it->second;
    }
    Font* f = font(px, bold, 0);
    if (!f) return nullptr;
    TextTexture t;
    t.fill = toTexture(renderText(f->ttf, text, wrapPx, align));
    if (!t.fill.id) return nullptr;
    if (outlinePx > 0)
        if (Font* o = font(px, bold, outlinePx)) {
            // The outline adds outlinePx on both sides, so the wrap width grows to match: 200 with
            // an outline of 3 wraps at 206.
            t.outline = toTexture(renderText(o->ttf, text, wrapPx > 0 ? wrapPx + 2 * outlinePx : 0, align));
            t.outlinePx = outlinePx;
        }
    t.lastUsed = frame;
    // Map nodes don't move on insertion, so the pointer holds until collect(), forget() or
    // release() drops the entry.
    return &(texts_[key] = t);
}

void TextCache::collect(long frame, long keepFrames) {
    for (auto it = texts_.begin(); it != texts_.end();) {
        // With 180 frames kept, a label last used at frame 100 survives frame 280 and goes at 281.
        if (frame - it->second.lastUsed > keepFrames) {
            glDeleteTextures(1, &it->second.fill.id);
            if (it->second.outline.id) glDeleteTextures(1, &it->second.outline.id);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

// For a lost context: the old ids mean nothing in a new one, so they are dropped without deletion.
void TextCache::forget() {
    texts_.clear();
    fits_.clear();
}

void TextCache::release() {
    for (auto& [k, t] : texts_) {
        glDeleteTextures(1, &t.fill.id);
        if (t.outline.id) glDeleteTextures(1, &t.outline.id);
    }
    texts_.clear();
}

} // namespace tk
