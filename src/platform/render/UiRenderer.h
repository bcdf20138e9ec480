#pragma once
// The 2D part of a frame: the retained user interface (canvases, images, text labels, in tree
// order), then the immediate-mode GUI commands of the frame, in screen pixels.
#include "platform/core/Gui.h"
#include "platform/core/Math.h"

#include <string>
#include <vector>

namespace tk {

class Engine;
class Image;
class Text;
class Canvas;
class Button;
class TextCache;
class TextureCache;
struct GpuTexture;

class UiRenderer {
public:
    bool init(std::string& error);
    void forget();
    void release();

    // Draws into the bound framebuffer of `width` x `height` pixels.
    void draw(Engine& engine, int width, int height, TextureCache& textures, TextCache& texts, int& quads);

private:
    struct Vertex {
        Vec2 pos, uv;
        Color color;
        Vec4 local;   // position in the quad, centred, and its half size (quad units)
        Vec4 params;  // corner radius, one pixel in quad units, radial fill (-1 none), fill origin
    };
    // One quad: corners clockwise from the top-left on screen, and the matching texture corners.
    struct Quad {
        Vec2 corners[4];
        Vec2 uv0{0, 0}, uv1{1, 1};
        Color color{1, 1, 1, 1};
        Vec2 halfSize{0, 0};
        Vec2 localMin{0, 0}, localMax{0, 0}; // the part of the quad's own frame these corners span
        float radius = 0;
        float pixel = 1;
        float radial = -1;
        float origin = 0;
    };
    void add(const Quad& q, unsigned texture);
    void flush();
    void drawImage(Image& image, TextureCache& textures);
    void drawText(Text& text, float scale, TextCache& texts, long frame);
    void drawFocusRing(Button& button, int screenHeight, TextureCache& textures);
    void drawRect(const glm::mat3& toScreen, const Rect& r, const GpuTexture& tex, const Color& color, float radius,
                  float pixel);

    std::vector<Vertex> vertices_;
    unsigned currentTexture_ = 0;
    unsigned program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
    int screenUniform_ = -1, textureUniform_ = -1;
    int quadCount_ = 0;
    size_t iboQuads_ = 0;
};

} // namespace tk
