/*
 * Paints a fixed set of named white images from formulas, with the shape held in the alpha channel
 * alone. An icon is a function giving the signed distance from a point of the unit square to the
 * shape's edge, built from a few primitives that are joined by taking minima and maxima. paint
 * samples such a function at the pixel centres and turns distance into edge coverage.
 * builtinSprite tries the panel names first, then the table in icons(), and paints a new image on
 * each successful call. An icon added to the table shows up in both public functions, but a panel
 * has to be added to each by hand.
 */
#include "platform/render/BuiltinSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace tk {

namespace {

constexpr float kPi = 3.14159265358979f;

// Signed distances in a unit square (0..1, y down): negative inside.
using Sdf = std::function<float(Vec2)>;

float circle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }
// half is the full outer half-size, rounding included: the corners are cut by r instead of the box
// growing by it. So r should stay within the smaller half extent, as with half 0.16 and r 0.14.
float box(Vec2 p, Vec2 c, Vec2 half, float r = 0) {
    const Vec2 q = glm::abs(p - c) - half + Vec2(r);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
// r is half the line's width, and the clamp on h makes the ends round. a and b must differ, or the
// division is 0 by 0.
float segment(Vec2 p, Vec2 a, Vec2 b, float r) {
    const Vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}
// Keeps the smallest squared distance to an edge and takes the root once at the end, while s flips
// for each edge crossed, so an odd count means inside. Either winding order works. The list must
// not be empty, and neighbouring points must differ because each edge's squared length is a
// divisor.
float polygon(Vec2 p, const std::vector<Vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vec2 e = v[j] - v[i], w = p - v[i];
        const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // All three true or all three false means the edge crosses p's row on the side being
        // counted. Pairing >= with < gives a vertex lying exactly on that row to one edge only,
        // and makes a horizontal edge count for nothing.
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}
// thickness is the full width, centred on r: radius 0.42 with thickness 0.1 covers 0.37 to 0.47.
float ring(Vec2 p, Vec2 c, float r, float thickness) { return std::abs(glm::length(p - c) - r) - thickness * 0.5f; }
// A ring between two angles (radians, clockwise from the top, y down).
float arc(Vec2 p, Vec2 c, float r, float thickness, float from, float to) {
    const Vec2 d = p - c;
    // Swapping the arguments and negating y puts 0 at the top and pi/2 at the right. The left half
    // comes out negative and is shifted, so a lies in 0..2 pi. An arc therefore needs from <= to
    // within that range and can't run across the top.
    float a = std::atan2(d.x, -d.y);
    if (a < 0) a += 2 * kPi;
    const float rd = ring(p, c, r, thickness);
    if (a >= from && a <= to) return rd;
    // Outside the angular range: distance to the nearer end cap.
    auto endPoint = [&](float t) { return c + Vec2(std::sin(t), -std::cos(t)) * r; };
    // Measuring to the ends of the centre line and taking off half the thickness gives the arc
    // round caps.
    return std::min(glm::length(p - endPoint(from)), glm::length(p - endPoint(to))) - thickness * 0.5f;
}
float unite(float a, float b) { return std::min(a, b); }
// Negating b turns it inside out, so the result is negative only inside a and outside b.
float subtract(float a, float b) { return std::max(a, -b); }
float intersect(float a, float b) { return std::max(a, b); }

// Outer and inner points alternate, starting with an outer one straight up; five points give ten
// vertices, 36 degrees apart.
std::vector<Vec2> starPoints(Vec2 c, float outer, float inner, int points = 5) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float a = kPi * float(i) / float(points);
        const float r = (i % 2) ? inner : outer;
        v.push_back(c + Vec2(std::sin(a), -std::cos(a)) * r);
    }
    return v;
}

// With y down, a positive angle turns the point clockwise on screen.
Vec2 rotate(Vec2 p, Vec2 c, float a) {
    const float s = std::sin(a), co = std::cos(a);
    const Vec2 d = p - c;
    return c + Vec2(d.x * co - d.y * s, d.x * s + d.y * co);
}

PixelImage paint(int size, const Sdf& shape) {
    PixelImage img;
    img.width = img.height = size;
    // Every channel starts at 255 and only alpha is written below, so even fully clear pixels stay
    // white.
    img.rgba.assign(size_t(size * size * 4), 255);
    const float px = 1.0f / float(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Vec2 p{(float(x) + 0.5f) * px, (float(y) + 0.5f) * px};
            const float d = shape(p) / px; // in pixels
            // Coverage falls from 1 at half a pixel inside to 0 at half a pixel outside, so the
            // edge is one pixel soft at any size. A centre exactly on the edge gets 0.5, stored as
            // 128.
            const float a = std::clamp(0.5f - d, 0.0f, 1.0f);
            img.rgba[size_t((y * size + x) * 4 + 3)] = uint8_t(std::lround(a * 255));
        }
    return img;
}

// Built on the first call and kept for the life of the program, so references and iterators into
// it stay valid.
const std::map<std::string, Sdf>& icons() {
    static const std::map<std::string, Sdf> table = {
        {"circle", [](Vec2 p) { return circle(p, {0.5f, 0.5f}, 0.48f); }},
        {"ring", [](Vec2 p) { return ring(p, {0.5f, 0.5f}, 0.42f, 0.1f); }},
        {"arrow-right", [](Vec2 p) {
             // Taking 0.02 off a distance grows the shape by that much and rounds its corners: the
             // tip at 0.86 reaches 0.88. The shaft ends at 0.56, inside the head, so no seam
             // shows.
             return unite(box(p, {0.36f, 0.5f}, {0.2f, 0.09f}, 0.03f),
                          polygon(p, {{0.5f, 0.2f}, {0.86f, 0.5f}, {0.5f, 0.8f}}) - 0.02f);
         }},
        {"arrow-left", [](Vec2 p) {
             return unite(box(p, {0.64f, 0.5f}, {0.2f, 0.09f}, 0.03f),
                          polygon(p, {{0.5f, 0.2f}, {0.5f, 0.8f}, {0.14f, 0.5f}}) - 0.02f);
         }},
        {"arrow-up", [](Vec2 p) {
             return unite(box(p, {0.5f, 0.64f}, {0.09f, 0.2f}, 0.03f),
                          polygon(p, {{0.2f, 0.5f}, {0.5f, 0.14f}, {0.8f, 0.5f}}) - 0.02f);
         }},
        {"arrow-down", [](Vec2 p) {
             return unite(box(p, {0.5f, 0.36f}, {0.09f, 0.2f}, 0.03f),
                          polygon(p, {{0.2f, 0.5f}, {0.8f, 0.5f}, {0.5f, 0.86f}}) - 0.02f);
         }},
        {"chevron-right", [](Vec2 p) {
             return unite(segment(p, {0.36f, 0.2f}, {0.66f, 0.5f}, 0.07f), segment(p, {0.66f, 0.5f}, {0.36f, 0.8f}, 0.07f));
         }},
        {"chevron-left", [](Vec2 p) {
             return unite(segment(p, {0.64f, 0.2f}, {0.34f, 0.5f}, 0.07f), segment(p, {0.34f, 0.5f}, {0.64f, 0.8f}, 0.07f));
         }},
        {"pause", [](Vec2 p) {
             return unite(box(p, {0.35f, 0.5f}, {0.09f, 0.3f}, 0.04f), box(p, {0.65f, 0.5f}, {0.09f, 0.3f}, 0.04f));
         }},
        {"play", [](Vec2 p) { return polygon(p, {{0.3f, 0.18f}, {0.82f, 0.5f}, {0.3f, 0.82f}}) - 0.03f; }},
        {"lock", [](Vec2 p) {
             const float body = box(p, {0.5f, 0.64f}, {0.3f, 0.22f}, 0.06f);
             // Keeps only the part of the ring above y = 0.45. The legs carry it on down into the
             // body: their centres at 0.32 and 0.68 and their half-width of 0.045 match the ring's
             // radius and half thickness.
             const float shackle = intersect(ring(p, {0.5f, 0.4f}, 0.18f, 0.09f), p.y - 0.45f);
             const float legs = unite(box(p, {0.32f, 0.45f}, {0.045f, 0.06f}), box(p, {0.68f, 0.45f}, {0.045f, 0.06f}));
             const float hole = unite(circle(p, {0.5f, 0.6f}, 0.06f), box(p, {0.5f, 0.7f}, {0.025f, 0.08f}));
             return subtract(unite(unite(body, shackle), legs), hole);
         }},
        {"star", [](Vec2 p) { return polygon(p, starPoints({0.5f, 0.53f}, 0.47f, 0.2f)) - 0.015f; }},
        {"star-outline", [](Vec2 p) {
             const float outer = polygon(p, starPoints({0.5f, 0.53f}, 0.47f, 0.2f)) - 0.015f;
             // Turns the solid star into a band from its edge to 0.06 inside, so the outline has
             // the same outer edge as "star".
             return std::abs(outer + 0.03f) - 0.03f;
         }},
        {"trophy", [](Vec2 p) {
             // A bowl (the lower half of a circle), handles, a stem and a two-step base.
             const float bowl = intersect(circle(p, {0.5f, 0.16f}, 0.32f), 0.16f - p.y);
             const float rim = box(p, {0.5f, 0.16f}, {0.34f, 0.045f}, 0.02f);
             // The clip keeps only what is at least 0.27 from the middle, x up to 0.23 or from
             // 0.77, which drops the parts of the rings nearest the cup.
             const float handles = intersect(unite(ring(p, {0.19f, 0.3f}, 0.11f, 0.055f), ring(p, {0.81f, 0.3f}, 0.11f, 0.055f)),
                                             0.27f - std::abs(p.x - 0.5f));
             const float stem = box(p, {0.5f, 0.6f}, {0.055f, 0.12f});
             const float base = unite(box(p, {0.5f, 0.84f}, {0.22f, 0.055f}, 0.02f), box(p, {0.5f, 0.75f}, {0.13f, 0.04f}, 0.02f));
             const float star = polygon(p, starPoints({0.5f, 0.3f}, 0.12f, 0.055f));
             return subtract(unite(unite(unite(bowl, rim), handles), unite(stem, base)), star);
         }},
        {"steering", [](Vec2 p) {
             const Vec2 c{0.5f, 0.5f};
             const float rim = ring(p, c, 0.4f, 0.09f);
             const float hub = circle(p, c, 0.11f);
             const float spokes = unite(segment(p, {0.12f, 0.5f}, {0.88f, 0.5f}, 0.045f), segment(p, c, {0.5f, 0.9f}, 0.045f));
             // The centre hole is cut last; cut from the hub alone, it would be filled again by
             // the spokes.
             return subtract(unite(unite(rim, hub), spokes), circle(p, c, 0.04f));
         }},
        {"pedal-gas", [](Vec2 p) {
             float d = box(p, {0.5f, 0.5f}, {0.24f, 0.44f}, 0.08f);
             // Five slots, centred at y 0.2, 0.35, 0.5, 0.65 and 0.8.
             for (int i = 0; i < 5; ++i) d = subtract(d, box(p, {0.5f, 0.2f + 0.15f * float(i)}, {0.15f, 0.025f}, 0.02f));
             return d;
         }},
        {"pedal-brake", [](Vec2 p) {
             float d = box(p, {0.5f, 0.5f}, {0.42f, 0.3f}, 0.1f);
             for (int i = 0; i < 4; ++i) d = subtract(d, box(p, {0.5f, 0.32f + 0.12f * float(i)}, {0.3f, 0.025f}, 0.02f));
             return d;
         }},
        {"fuel", [](Vec2 p) {
             const float body = box(p, {0.4f, 0.55f}, {0.2f, 0.33f}, 0.05f);
             const float window = box(p, {0.4f, 0.4f}, {0.12f, 0.09f}, 0.02f);
             const float base = box(p, {0.4f, 0.9f}, {0.26f, 0.04f}, 0.02f);
             const float hose = unite(unite(segment(p, {0.6f, 0.32f}, {0.76f, 0.42f}, 0.035f), segment(p, {0.76f, 0.42f}, {0.76f, 0.72f}, 0.035f)),
                                      segment(p, {0.76f, 0.72f}, {0.66f, 0.76f}, 0.035f));
             const float nozzle = box(p, {0.78f, 0.26f}, {0.05f, 0.08f}, 0.02f);
             return unite(unite(subtract(body, window), base), unite(hose, nozzle));
         }},
        {"home", [](Vec2 p) {
             const float roof = polygon(p, {{0.5f, 0.12f}, {0.9f, 0.48f}, {0.1f, 0.48f}}) - 0.02f;
             const float walls = box(p, {0.5f, 0.66f}, {0.27f, 0.22f}, 0.02f);
             // The door reaches down to 0.89, just past the walls' 0.88, so the opening runs out
             // through the bottom.
             const float door = box(p, {0.5f, 0.76f}, {0.08f, 0.13f}, 0.02f);
             return subtract(unite(roof, walls), door);
         }},
        {"restart", [](Vec2 p) {
             const float a = arc(p, {0.5f, 0.52f}, 0.3f, 0.1f, 0.55f, 2 * kPi - 0.15f);
             // The arc's starting point, worked out again with the same centre, radius and 0.55
             // angle. Change these together with the arc, or the arrowhead comes away from it.
             const Vec2 tip = Vec2(0.5f, 0.52f) + Vec2(std::sin(0.55f), -std::cos(0.55f)) * 0.3f;
             const float head = polygon(p, {tip + Vec2(-0.16f, -0.12f), tip + Vec2(0.08f, 0.14f), tip + Vec2(-0.2f, 0.14f)});
             return unite(a, head);
         }},
        {"settings", [](Vec2 p) {
             const Vec2 c{0.5f, 0.5f};
             float d = circle(p, c, 0.3f);
             for (int i = 0; i < 8; ++i) {
                 // Turning the sample point back by i eighths of a turn makes the one tooth
                 // defined at the top appear i eighths clockwise. For i = 2, a point at the right
                 // edge is tested against the top tooth.
                 const Vec2 q = rotate(p, c, -float(i) * kPi / 4);
                 d = unite(d, box(q, {0.5f, 0.14f}, {0.075f, 0.1f}, 0.02f));
             }
             return subtract(d, circle(p, c, 0.13f));
         }},
        {"sound-on", [](Vec2 p) {
             const float speaker = unite(box(p, {0.22f, 0.5f}, {0.08f, 0.12f}, 0.02f),
                                         polygon(p, {{0.24f, 0.38f}, {0.48f, 0.18f}, {0.48f, 0.82f}, {0.24f, 0.62f}}));
             // Each pair of angles adds up to about pi, which keeps the waves symmetric about the
             // horizontal and open towards the speaker.
             const float waves = unite(arc(p, {0.5f, 0.5f}, 0.16f, 0.07f, 0.7f, 2.44f), arc(p, {0.5f, 0.5f}, 0.32f, 0.07f, 0.8f, 2.34f));
             return unite(speaker, waves);
         }},
        {"sound-off", [](Vec2 p) {
             const float speaker = unite(box(p, {0.22f, 0.5f}, {0.08f, 0.12f}, 0.02f),
                                         polygon(p, {{0.24f, 0.38f}, {0.48f, 0.18f}, {0.48f, 0.82f}, {0.24f, 0.62f}}));
             const float cross = unite(segment(p, {0.6f, 0.36f}, {0.86f, 0.64f}, 0.045f), segment(p, {0.86f, 0.36f}, {0.6f, 0.64f}, 0.045f));
             return unite(speaker, cross);
         }},
        {"music", [](Vec2 p) {
             const float notes = unite(circle(p, {0.3f, 0.76f}, 0.11f), circle(p, {0.74f, 0.66f}, 0.11f));
             const float stems = unite(box(p, {0.385f, 0.46f}, {0.03f, 0.3f}), box(p, {0.825f, 0.38f}, {0.03f, 0.28f}));
             // Runs from 0.355 to 0.855, the outer edges of the two stems, so moving a stem means
             // moving the beam.
             const float beam = polygon(p, {{0.355f, 0.16f}, {0.855f, 0.08f}, {0.855f, 0.2f}, {0.355f, 0.28f}});
             return unite(unite(notes, stems), beam);
         }},
        {"check", [](Vec2 p) { return unite(segment(p, {0.2f, 0.52f}, {0.42f, 0.74f}, 0.07f), segment(p, {0.42f, 0.74f}, {0.82f, 0.28f}, 0.07f)); }},
        {"close", [](Vec2 p) { return unite(segment(p, {0.24f, 0.24f}, {0.76f, 0.76f}, 0.07f), segment(p, {0.76f, 0.24f}, {0.24f, 0.76f}, 0.07f)); }},
        {"heart", [](Vec2 p) {
             const float lobes = unite(circle(p, {0.32f, 0.36f}, 0.2f), circle(p, {0.68f, 0.36f}, 0.2f));
             return unite(lobes, polygon(p, {{0.13f, 0.42f}, {0.87f, 0.42f}, {0.5f, 0.86f}}));
         }},
        {"clock", [](Vec2 p) {
             const Vec2 c{0.5f, 0.5f};
             const float face = ring(p, c, 0.38f, 0.08f);
             const float hands = unite(segment(p, c, {0.5f, 0.26f}, 0.04f), segment(p, c, {0.68f, 0.56f}, 0.04f));
             return unite(face, hands);
         }},
        {"camera", [](Vec2 p) {
             const float body = box(p, {0.5f, 0.56f}, {0.38f, 0.24f}, 0.06f);
             const float top = box(p, {0.5f, 0.3f}, {0.13f, 0.06f}, 0.03f);
             // Cutting a ring rather than a disc leaves a solid lens of radius 0.1 in the middle.
             return subtract(unite(body, top), ring(p, {0.5f, 0.56f}, 0.13f, 0.06f));
         }},
        {"menu", [](Vec2 p) {
             float d = 1;
             for (int i = 0; i < 3; ++i) d = unite(d, box(p, {0.5f, 0.28f + 0.22f * float(i)}, {0.32f, 0.05f}, 0.04f));
             return d;
         }},
        {"video", [](Vec2 p) {
             const float screen = box(p, {0.5f, 0.5f}, {0.4f, 0.28f}, 0.08f);
             return subtract(screen, polygon(p, {{0.42f, 0.36f}, {0.64f, 0.5f}, {0.42f, 0.64f}}));
         }},
        {"info", [](Vec2 p) {
             return subtract(circle(p, {0.5f, 0.5f}, 0.46f),
                             unite(circle(p, {0.5f, 0.28f}, 0.06f), box(p, {0.5f, 0.6f}, {0.05f, 0.16f}, 0.02f)));
         }},
        {"truck", [](Vec2 p) {
             const float tank = box(p, {0.36f, 0.48f}, {0.28f, 0.16f}, 0.14f);
             const float cab = box(p, {0.8f, 0.5f}, {0.12f, 0.17f}, 0.04f);
             const float window = box(p, {0.84f, 0.43f}, {0.05f, 0.06f}, 0.01f);
             const float chassis = box(p, {0.5f, 0.66f}, {0.42f, 0.03f});
             const float wheels = unite(unite(circle(p, {0.2f, 0.72f}, 0.08f), circle(p, {0.42f, 0.72f}, 0.08f)), circle(p, {0.8f, 0.72f}, 0.08f));
             return unite(unite(tank, subtract(cab, window)), unite(chassis, wheels));
         }},
    };
    return table;
}

// A soft drop shadow: a blurred rounded rectangle, nine-sliced.
PixelImage softShadow() {
    // Used only to get an opaque white 128 by 128 buffer; the loop replaces each alpha.
    PixelImage img = paint(128, [](Vec2) { return -1.0f; });
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const Vec2 p{(float(x) + 0.5f) / 128, (float(y) + 0.5f) / 128};
            const float d = box(p, {0.5f, 0.5f}, {0.25f, 0.25f}, 0.05f);
            // Full strength up to 0.02 inside the box's edge, zero from 0.2 outside it. The box
            // ends 0.25 from the image's border, so the fade is over before it. Squaring softens
            // the tail, and 160 caps the alpha: on the edge itself a is 0.909, stored as 132.
            const float a = std::clamp(1.0f - (d + 0.02f) / 0.22f, 0.0f, 1.0f);
            img.rgba[size_t((y * 128 + x) * 4 + 3)] = uint8_t(std::lround(a * a * 160));
        }
    img.border = Vec4(48);
    return img;
}

} // namespace

// Returns false for an unknown name and then leaves out untouched.
bool builtinSprite(const std::string& name, PixelImage& out) {
    if (name == "white") {
        out = paint(4, [](Vec2) { return -1.0f; });
        return true;
    }
    if (name == "rounded") { // a panel with rounded corners, nine-sliced
        // The corner radius is 32 pixels and the margin about 1.3, so the whole curve fits in the
        // 40 pixel border and only straight parts stretch.
        out = paint(128, [](Vec2 p) { return box(p, {0.5f, 0.5f}, {0.49f, 0.49f}, 0.25f); });
        out.border = Vec4(40);
        return true;
    }
    if (name == "rounded-outline") {
        // A band 0.05 wide centred on the box's edge, about 6.4 pixels, reaching out to 0.495 and
        // so staying within the image.
        out = paint(128, [](Vec2 p) { return std::abs(box(p, {0.5f, 0.5f}, {0.47f, 0.47f}, 0.23f)) - 0.025f; });
        out.border = Vec4(40);
        return true;
    }
    if (name == "gradient") { // white at the top fading to clear at the bottom
        out = paint(4, [](Vec2) { return -1.0f; });
        out.width = 4;
        out.height = 64;
        // The buffer is sized again to match the new height; paint made it for 4 by 4.
        out.rgba.assign(size_t(4 * 64 * 4), 255);
        // Alpha drops by 4 a row, from 255 in row 0 to 3 in row 63, so it can't go below zero with
        // this height.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 4; ++x) out.rgba[size_t((y * 4 + x) * 4 + 3)] = uint8_t(255 - y * 4);
        return true;
    }
    if (name == "shadow") {
        out = softShadow();
        return true;
    }
    auto it = icons().find(name);
    if (it == icons().end()) return false;
    out = paint(256, it->second);
    return true;
}

const std::vector<std::string>& builtinSpriteNames() {
    static const std::vector<std::string> names = [] {
        // These must match the names tested in builtinSprite. The icons follow them in the map's
        // sorted order.
        std::vector<std::string> n = {"white", "rounded", "rounded-outline", "gradient", "shadow"};
        for (auto& [k, v] : icons()) n.push_back(k);
        return n;
    }();
    return names;
}

} // namespace tk
