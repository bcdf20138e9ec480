/*
 * Turns widgets and immediate-mode GUI commands into textured quads and sends them to OpenGL in
 * batches. draw() sets the blend state, program and uniforms, then walks the draw list; the
 * helpers it calls compute corners in screen pixels and hand quads to add(). add() gathers
 * vertices until the texture changes, when flush() uploads and draws what has piled up, so
 * submission order is also paint order. The batch, the current texture and the index buffer's
 * capacity are shared by these steps. init() has to succeed in the current context before draw()
 * runs, and again after forget() or release().
 */
#include "platform/render/UiRenderer.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/GlUtil.h"
#include "platform/render/Shaders.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

#include "platform/render/Gl.h"

#include <algorithm>
#include <cmath>

namespace tk {

namespace {
// The third coordinate is 1, so the matrix's translation applies to p as a point and not just its
// turn and scale.
Vec2 apply(const glm::mat3& m, Vec2 p) { return Vec2(m * glm::vec3(p, 1)); }
// Size of one quad unit on screen, in pixels.
float unitPixels(const glm::mat3& m) { return std::sqrt(std::abs(m[0][0] * m[1][1] - m[0][1] * m[1][0])); }
} // namespace

// Builds the program and one vertex array that remembers the attribute layout and the index
// buffer, so flush() only has to bind the array and refill the buffers. When the program cannot be
// built it returns false before any buffer is created.
bool UiRenderer::init(std::string& error) {
    program_ = gl::buildProgram("ui", shaders::kUiVertex, shaders::kUiFragment, error);
    if (!program_) return false;
    screenUniform_ = gl::uniform(program_, "uScreen");
    textureUniform_ = gl::uniform(program_, "uTexture");
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    // glVertexAttribPointer records the array buffer bound at the time of the call, so vbo_ must
    // be bound before the attribute loop below.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glGenBuffers(1, &ibo_);
    // The index buffer binding is part of the vertex array's state: it has to be made while vao_
    // is bound, and it comes back with vao_ in flush().
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const GLsizei stride = sizeof(Vertex);
    // Float counts of pos, uv, color, local and params, in the order Vertex declares them. They
    // give float offsets 0, 2, 4, 8 and 12; a change to Vertex needs the same change here and in
    // the shader's inputs.
    const int sizes[5] = {2, 2, 4, 4, 4};
    size_t offset = 0;
    for (GLuint a = 0; a < 5; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset * sizeof(float)));
        offset += size_t(sizes[a]);
    }
    // Unbound so that index buffer bindings made elsewhere do not land in this vertex array.
    glBindVertexArray(0);
    iboQuads_ = 0;
    return true;
}

// Drops the GL names without a GL call, for when the context that owned them is gone. Zeroing
// iboQuads_ makes the next flush() fill the new index buffer, and quads still waiting are
// discarded.
void UiRenderer::forget() {
    program_ = vao_ = vbo_ = ibo_ = 0;
    iboQuads_ = 0;
    vertices_.clear();
}

// Deletes the GL objects, so the context they belong to must be current, then resets the same
// fields as forget(). A second call finds zero names and deletes nothing.
void UiRenderer::release() {
    if (program_) glDeleteProgram(program_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    forget();
}

// Queues one quad. Quads that share a texture in a row become one draw call: textures 5, 5, 7 give
// two calls, while 5, 7, 5 give three, because sorting them would change what covers what.
void UiRenderer::add(const Quad& q, unsigned texture) {
    if (texture != currentTexture_) {
        // The waiting quads belong to the old texture, so they must go out before currentTexture_
        // changes.
        flush();
        currentTexture_ = texture;
    }
    // Both arrays run in the order of Quad::corners: top-left, top-right, bottom-right,
    // bottom-left. The index pattern in flush() relies on four vertices per quad in this order.
    const Vec2 uvs[4] = {{q.uv0.x, q.uv0.y}, {q.uv1.x, q.uv0.y}, {q.uv1.x, q.uv1.y}, {q.uv0.x, q.uv1.y}};
    const Vec2 locals[4] = {{q.localMin.x, q.localMin.y}, {q.localMax.x, q.localMin.y},
                            {q.localMax.x, q.localMax.y}, {q.localMin.x, q.localMax.y}};
    for (int i = 0; i < 4; ++i)
        vertices_.push_back({q.corners[i], uvs[i], q.color, Vec4(locals[i], q.halfSize),
                             Vec4(q.radius, q.pixel, q.radial, q.origin)});
    ++quadCount_;
}

// Draws the waiting quads with currentTexture_ and empties the batch. An empty batch returns at
// once, which is why draw() and add() can call it freely.
void UiRenderer::flush() {
    if (vertices_.empty()) return;
    const size_t quads = vertices_.size() / 4;
    glBindVertexArray(vao_);
    if (quads > iboQuads_) {
        // Grows ahead of need so that the indices are seldom rebuilt: 10 quads at first give room
        // for 64, and 65 quads later give max(65, 64 * 2 + 64) = 192.
        iboQuads_ = std::max(quads, iboQuads_ * 2 + 64);
        std::vector<uint32_t> idx;
        idx.reserve(iboQuads_ * 6);
        // Two triangles per quad, 0-1-2 and 0-2-3, shifted by four vertices for each further quad.
        // The pattern never depends on the vertices, so the buffer stays valid until a larger
        // batch comes.
        for (uint32_t i = 0; i < iboQuads_; ++i) idx.insert(idx.end(), {i * 4, i * 4 + 1, i * 4 + 2, i * 4, i * 4 + 2, i * 4 + 3});
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Passing the whole size again gives the buffer a fresh store, so the driver need not wait for
    // an earlier draw that still reads the old one.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    glBindTexture(GL_TEXTURE_2D, currentTexture_);
    glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_INT, nullptr);
    vertices_.clear();
}

void UiRenderer::drawRect(const glm::mat3& m, const Rect& r, const GpuTexture& tex, const Color& color, float radius,
                          float pixel) {
    Quad q;
    q.corners[0] = apply(m, {r.x, r.y});
    q.corners[1] = apply(m, {r.x + r.width, r.y});
    q.corners[2] = apply(m, {r.x + r.width, r.y + r.height});
    q.corners[3] = apply(m, {r.x, r.y + r.height});
    // A texture with flipY set gets its v coordinates swapped, so its picture still stands
    // upright.
    q.uv0 = {0, tex.flipY ? 1.0f : 0.0f};
    q.uv1 = {1, tex.flipY ? 0.0f : 1.0f};
    q.color = color;
    q.halfSize = {r.width * 0.5f, r.height * 0.5f};
    q.localMin = -q.halfSize;
    q.localMax = q.halfSize;
    // A radius is cut to half the shorter side: 30 on a 100 x 40 rectangle becomes 20.
    q.radius = std::min({radius, q.halfSize.x, q.halfSize.y});
    q.pixel = pixel;
    add(q, tex.id);
}

// Draws an image as nine patches or as one quad, which may show just a filled share. Images that
// are nearly transparent, have no texture or have an empty rectangle add nothing.
void UiRenderer::drawImage(Image& image, TextureCache& textures) {
    auto* rt = image.gameObject().getComponent<RectTransform>();
    Color color = image.color;
    if (auto* button = image.gameObject().getComponent<Button>()) color *= button->tint();
    if (color.a <= 0.001f) return;
    const GpuTexture* tex = textures.get(image.sprite.empty() ? "white" : image.sprite.name);
    if (!tex) return;
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    const glm::mat3 m = rt->localToScreen();
    // The length of one screen pixel in the image's own units, taken from the square root of the
    // matrix's area scale: scales of 2 and 8 average to 4, so pixel is 0.25. The lower bound
    // prevents a division by zero when the matrix is squashed flat.
    const float pixel = 1.0f / std::max(unitPixels(m), 1e-4f);
    const float texAspect = tex->height > 0 ? float(tex->width) / float(tex->height) : 1;
    if (image.preserveAspect && image.type != Image::Type::Sliced) {
        const float rectAspect = r.width / r.height;
        // The rectangle shrinks on its longer side and stays centred: a square texture in a 200 x
        // 100 box gets w = 100 and moves right by 50.
        if (rectAspect > texAspect) {
            const float w = r.height * texAspect;
            r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
        } else {
            const float h = r.width / texAspect;
            r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
        }
    }

    // Nine patches need borders and square corners. With a corner radius or no borders, a sliced
    // image takes the single-quad path below and is stretched over its rectangle.
    const bool sliced = image.type == Image::Type::Sliced && image.cornerRadius <= 0 &&
                        (tex->border.x + tex->border.y + tex->border.z + tex->border.w) > 0;
    if (sliced) {
        const Vec4 b = tex->border; // left, top, right, bottom in texture pixels, one canvas unit each
        // Borders shrink together when the box is too small for them: left and right borders of 20
        // in a box 30 wide give f = 0.75, so each takes 15. The small floor avoids dividing by
        // zero when an axis has no borders.
        const float f = std::min({1.0f, r.width / std::max(b.x + b.z, 1e-3f), r.height / std::max(b.y + b.w, 1e-3f)});
        const float xs[4] = {r.x, r.x + b.x * f, r.x + r.width - b.z * f, r.x + r.width};
        const float ys[4] = {r.y, r.y + b.y * f, r.y + r.height - b.w * f, r.y + r.height};
        // The texture cuts use the full borders, not those scaled by f, so a shrunken corner still
        // shows its whole picture.
        const float us[4] = {0, b.x / float(tex->width), 1 - b.z / float(tex->width), 1};
        float vs[4] = {0, b.y / float(tex->height), 1 - b.w / float(tex->height), 1};
        if (tex->flipY) for (float& v : vs) v = 1 - v;
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                // Skips patches without area, such as the middle column when the borders meet, or
                // the edge of a border that is zero.
                if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
                Quad q;
                q.corners[0] = apply(m, {xs[i], ys[j]});
                q.corners[1] = apply(m, {xs[i + 1], ys[j]});
                q.corners[2] = apply(m, {xs[i + 1], ys[j + 1]});
                q.corners[3] = apply(m, {xs[i], ys[j + 1]});
                q.uv0 = {us[i], vs[j]};
                q.uv1 = {us[i + 1], vs[j + 1]};
                q.color = color;
                q.pixel = pixel;
                add(q, tex->id);
            }
        return;
    }

    Quad q;
    q.color = color;
    // The half size is that of the whole rectangle even when only a share is drawn, so the corner
    // rounding belongs to the full box and not to the cut edge.
    q.halfSize = {r.width * 0.5f, r.height * 0.5f};
    q.radius = std::min({image.cornerRadius, q.halfSize.x, q.halfSize.y});
    q.pixel = pixel;
    // The part of the rectangle shown: all of it, or the filled share.
    float x0 = 0, x1 = 1, y0 = 0, y1 = 1;
    const float fill = image.fillAmount();
    if (image.type == Image::Type::Filled) {
        if (fill <= 0) return;
        switch (image.fillMethod) {
        case Image::FillMethod::Horizontal:
            // At a fill of 0.25, origin 1 keeps x from 0.75 to 1, the right end; other origins
            // keep 0 to 0.25.
            if (image.fillOrigin == 1) x0 = 1 - fill; else x1 = fill;
            break;
        case Image::FillMethod::Vertical: // origin 0 fills from the bottom up
            if (image.fillOrigin == 1) y1 = fill; else y0 = 1 - fill;
            break;
        case Image::FillMethod::Radial360:
            // A radial fill leaves the quad whole and passes the share on in the vertices. Other
            // images keep the default -1, which stands for no radial fill.
            q.radial = fill;
            q.origin = float(image.fillOrigin);
            break;
        }
    }
    // Position, texture and local coordinates are all cut by the same shares, so the picture is
    // uncovered and not squeezed. For a box 200 wide filled to 0.25 from the left, the part is 50
    // wide, u runs from 0 to 0.25 and local x from -100 to -50.
    const Rect part{r.x + r.width * x0, r.y + r.height * y0, r.width * (x1 - x0), r.height * (y1 - y0)};
    q.corners[0] = apply(m, {part.x, part.y});
    q.corners[1] = apply(m, {part.x + part.width, part.y});
    q.corners[2] = apply(m, {part.x + part.width, part.y + part.height});
    q.corners[3] = apply(m, {part.x, part.y + part.height});
    q.uv0 = {x0, tex->flipY ? 1 - y0 : y0};
    q.uv1 = {x1, tex->flipY ? 1 - y1 : y1};
    q.localMin = Vec2(-q.halfSize.x + r.width * x0, -q.halfSize.y + r.height * y0);
    q.localMax = Vec2(-q.halfSize.x + r.width * x1, -q.halfSize.y + r.height * y1);
    add(q, tex->id);
}

// Rasterises the text at its size in screen pixels, then converts the texture's size back to
// canvas units to align it in the box. The box and its offsets are in canvas units until the
// matrix maps them.
void UiRenderer::drawText(Text& text, float scale, TextCache& texts, long frame) {
    if (text.text.empty() || text.color.a <= 0.001f) return;
    auto* rt = text.gameObject().getComponent<RectTransform>();
    const Rect r = rt->rect();
    const glm::mat3 m = rt->localToScreen();
    const int px = int(std::lround(float(text.fontSize) * scale));
    if (px < 1) return;
    // Alignment counts through a 3 x 3 grid by rows: 5 gives column 2 and row 1, which is right
    // and middle.
    const int col = int(text.alignment) % 3, row = int(text.alignment) / 3;
    // Shrunk or wrapped to its box (TextFit.h); wrapped lines are drawn as they were fitted.
    const TextFit& fit = texts.fit(text.text, px, text.bold, int(r.width * scale), int(r.height * scale));
    std::string shown;
    for (size_t i = 0; i < fit.lines.size(); ++i) shown += (i ? "\n" : "") + fit.lines[i];
    if (shown.empty()) return;
    // The lines are broken already; the wrap width only has to be wide enough that the font's
    // own wrapping never breaks one again (its measure of a line can differ by a few pixels).
    const int wrap = fit.lines.size() > 1 ? int(std::max(float(fit.width), r.width * scale) * 1.1f) + 4 : 0;
    // The outline follows the fitted size, not the requested one: 40 pixels give 2.8, rounded to
    // 3, and small text keeps at least 1.
    const int outline = text.outlineColor.a > 0.001f ? std::max(1, int(std::lround(float(fit.px) * 0.07f))) : 0;
    const TextTexture* t = texts.get(shown, fit.px, text.bold, wrap, col, outline, frame);
    if (!t) return;
    const float tw = float(t->fill.width) / scale, th = float(t->fill.height) / scale;
    const float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - tw) * 0.5f : r.x + r.width - tw;
    const float y = row == 0 ? r.y : row == 1 ? r.y + (r.height - th) * 0.5f : r.y + r.height - th;

    // At rest (no turn, no extra scale) each texel lands on one pixel: sharp text.
    const bool upright = std::abs(m[1][0]) < 1e-4f && std::abs(m[0][1]) < 1e-4f && std::abs(m[0][0] - scale) < 1e-3f &&
                         std::abs(m[1][1] - scale) < 1e-3f;
    auto place = [&](const GpuTexture& tex, float ox, float oy, const Color& c) {
        Quad q;
        if (upright) {
            // Only the top-left corner goes through the matrix and is rounded; the size comes
            // straight from the texture. Rounding all corners separately could stretch the text by
            // a pixel and blur it.
            const Vec2 tl = glm::round(apply(m, {x + ox, y + oy}));
            const Vec2 sz{float(tex.width), float(tex.height)};
            q.corners[0] = tl;
            q.corners[1] = tl + Vec2(sz.x, 0);
            q.corners[2] = tl + sz;
            q.corners[3] = tl + Vec2(0, sz.y);
        } else {
            const float ww = float(tex.width) / scale, hh = float(tex.height) / scale;
            q.corners[0] = apply(m, {x + ox, y + oy});
            q.corners[1] = apply(m, {x + ox + ww, y + oy});
            q.corners[2] = apply(m, {x + ox + ww, y + oy + hh});
            q.corners[3] = apply(m, {x + ox, y + oy + hh});
        }
        q.color = c;
        add(q, tex.id);
    };
    // The outline goes in first so that the fill covers its inner part. It starts outlinePx
    // further up and left, divided by scale because place() works in canvas units.
    if (t->outline.id) {
        const float o = float(t->outlinePx) / scale;
        place(t->outline, -o, -o, text.outlineColor);
    }
    place(t->fill, 0, 0, text.color);
}

// Frames the button with four bars in screen pixels, hence the identity matrix. At a height of
// 1080 a bar is 6.75 thick; the outer edge lies two thicknesses outside the button, which leaves a
// gap of one.
void UiRenderer::drawFocusRing(Button& button, int screenHeight, TextureCache& textures) {
    auto* rt = button.gameObject().getComponent<RectTransform>();
    const GpuTexture* white = textures.get("white");
    if (!rt || !white) return;
    // A bright frame a little outside the button, as thick as the screen is tall allows.
    const float t = std::max(3.0f, float(screenHeight) / 160.0f);
    const Rect r = rt->screenRect();
    const Rect o{r.x - 2 * t, r.y - 2 * t, r.width + 4 * t, r.height + 4 * t};
    const Color ring{1.0f, 0.86f, 0.2f, 1};
    const glm::mat3 id(1);
    drawRect(id, {o.x, o.y, o.width, t}, *white, ring, 0, 1);
    drawRect(id, {o.x, o.y + o.height - t, o.width, t}, *white, ring, 0, 1);
    // The side bars start below the top bar and end above the bottom one, so the corners are not
    // covered twice.
    drawRect(id, {o.x, o.y + t, t, o.height - 2 * t}, *white, ring, 0, 1);
    drawRect(id, {o.x + o.width - t, o.y + t, t, o.height - 2 * t}, *white, ring, 0, 1);
}

void UiRenderer::draw(Engine& engine, int width, int height, TextureCache& textures, TextCache& texts, int& quads) {
    quadCount_ = 0;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour blends by source alpha, while alpha itself is added with factor one, so the target's
    // alpha holds the coverage built up and not a squared value.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(screenUniform_, float(width), float(height));
    glUniform1i(textureUniform_, 0);
    glActiveTexture(GL_TEXTURE0);
    // Other code may have bound another texture since the last frame. The batch is empty here, so
    // the first add() just records its texture.
    currentTexture_ = 0;
    const long frame = engine.time().frameCount;

    // Stands in when the engine has no UISystem module. It is declared outside the test because ui
    // may point at it until the end of the function.
    UISystem fallback(engine);
    const UISystem* ui = engine.module<UISystem>();
    if (!ui) ui = &fallback;
    for (const UISystem::DrawItem& item : ui->drawList()) {
        // Graphics that are neither an Image nor a Text are passed over.
        if (auto* image = dynamic_cast<Image*>(item.graphic)) drawImage(*image, textures);
        else if (auto* text = dynamic_cast<Text*>(item.graphic)) drawText(*text, item.canvas->scaleFactor(), texts, frame);
    }
    // Comes after the whole list, so the ring lies above the widgets but below the GUI commands.
    if (Button* focused = ui->focused()) drawFocusRing(*focused, height, textures);
    flush();

    // The immediate-mode GUI of this frame, above the widgets; higher depth underneath.
    for (const GuiDrawCommand& cmd : engine.gui().sortedCommands()) {
        if (cmd.texture.empty()) continue;
        const GpuTexture* tex = textures.get(cmd.texture.name);
        if (!tex) continue;
        drawRect(cmd.matrix, cmd.rect, *tex, cmd.color, 0, 1);
    }
    flush();
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    quads = quadCount_;
}

} // namespace tk
