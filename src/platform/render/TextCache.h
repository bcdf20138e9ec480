#pragma once
// Text drawn with SDL_ttf into textures, one per distinct label at a pixel size. Labels are
// rendered at the size they appear on screen, so they are sharp at every canvas scale; ones not
// drawn for a while are let go.
#include "platform/render/TextureCache.h"
#include "platform/ui/TextFit.h"

#include <functional>
#include <map>
#include <string>
#include <tuple>

namespace tk {

struct TextTexture {
    GpuTexture fill;     // white glyphs: tinted by the text colour
    GpuTexture outline;  // white, wider glyphs: tinted by the outline colour (id 0 if none)
    int outlinePx = 0;
    long lastUsed = 0;
};

class TextCache {
public:
    using LogFn = std::function<void(const std::string&)>;
    TextCache(std::string fontPath, LogFn log);
    ~TextCache();

    // align: 0 left, 1 centre, 2 right (lines of wrapped text); wrapPx 0: one line.
    const TextTexture* get(const std::string& text, int px, bool bold, int wrapPx, int align, int outlinePx, long frame);
    // Width and height in pixels of one line of text.
    bool measure(const std::string& text, int px, bool bold, int& w, int& h);
    // How the label fits a box of that many pixels (see TextFit.h); remembered per label and box.
    const TextFit& fit(const std::string& text, int px, bool bold, int boxW, int boxH);
    // Drops labels not drawn since `frame - keepFrames`.
    void collect(long frame, long keepFrames = 180);

    void forget();
    void release();
    bool fontOk() const { return fontOk_; }

private:
    struct Font;
    Font* font(int px, bool bold, int outline);
    std::string fontPath_;
    std::string boldPath_;
    LogFn log_;
    bool fontOk_ = true;
    bool ttfStarted_ = false;
    std::map<std::tuple<int, bool, int>, Font*> fonts_;
    std::map<std::tuple<std::string, int, bool, int, int, int>, TextTexture> texts_;
    std::map<std::tuple<std::string, int, bool, int, int>, TextFit> fits_;
};

} // namespace tk
