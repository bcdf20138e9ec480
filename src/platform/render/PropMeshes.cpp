/*
 * Builds prop meshes out of transformed primitives and flat quads, and looks up a prop's builder
 * by its kind. A builder reads its parameters, with a default for each, and gathers the parts in a
 * local mesh. It moves that mesh to the caller only at the end, so a failed build leaves `out` as
 * it was and puts the reason in `error`. Tree and building draw their variety from one seeded
 * generator, so adding, removing or reordering a draw changes the look of every later part for the
 * same seed.
 */
#include "platform/render/PropMeshes.h"

#include "platform/render/MeshParams.h"
#include "platform/render/Primitives.h"
#include "platform/render/PropKit.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <map>

namespace tk::props {

// The scale acts first, then the rotation, then the move, so sizes are given along the primitive's
// own axes before it is turned.
Mat4 trs(const Vec3& t, const Quat& r, const Vec3& s) {
    return glm::translate(Mat4(1), t) * glm::mat4_cast(r) * glm::scale(Mat4(1), s);
}

// Clamping lets a factor above 1 brighten without leaving the colour range: 0.95 times 1.1 stops
// at 1. Alpha is not scaled.
Color shade(const Color& c, float k) { return Color(glm::clamp(Vec3(c) * k, Vec3(0), Vec3(1)), c.a); }

bool checkPositive(std::initializer_list<std::pair<const char*, float>> values, std::string& error) {
    // The test is "not above 0" rather than "at most 0", so a NaN is refused as well. The first
    // bad value ends the check, and `error` is untouched when all pass.
    for (auto& [name, v] : values)
        if (!(v > 0)) {
            error = std::string(name) + ": must be above 0";
            return false;
        }
    return true;
}

// The cube is centred on the origin with sides of 1, so the middle of the corners places it and
// their difference sizes it. Keep `lo` below `hi` on each axis: a negative size would mirror the
// cube and turn its faces round.
void box(MeshData& m, const Vec3& lo, const Vec3& hi, const Color& c) {
    m.append(primitives::cube(c), trs((lo + hi) * 0.5f, Quat(1, 0, 0, 0), hi - lo));
}

void post(MeshData& m, const Vec3& base, float radius, float height, const Color& c, int segments) {
    // The cylinder has a diameter of 1 and reaches from -1 to 1 in y, hence twice the radius but
    // half the height, and a centre raised by half the height to put the foot on `base`.
    m.append(primitives::cylinder(segments, c, false), trs(base + Vec3(0, height * 0.5f, 0), Quat(1, 0, 0, 0), {radius * 2, height * 0.5f, radius * 2}));
}

void rod(MeshData& m, const Vec3& a, const Vec3& b, float radius, const Color& c, int segments) {
    const Vec3 d = b - a;
    const float len = glm::length(d);
    // Points that all but coincide give no direction, and dividing by their distance would spoil
    // the rotation, so nothing is added.
    if (len < 1e-5f) return;
    const Quat q = glm::rotation(kUp, d / len);
    m.append(primitives::cylinder(segments, c, false), trs((a + b) * 0.5f, q, {radius * 2, len * 0.5f, radius * 2}));
}

void disc(MeshData& m, const Vec3& centre, const Vec3& normal, float radius, const Color& c, int segments) {
    const Quat q = glm::rotation(kUp, glm::normalize(normal));
    // The flat scale of 0.01 is half the thickness, so the disc reaches 0.01 to either side of
    // `centre`. The normal may have any length but zero.
    m.append(primitives::cylinder(segments, c, false), trs(centre, q, {radius * 2, 0.01f, radius * 2}));
}

bool tree(MeshParams& p, MeshData& out, std::string& error) {
    Rng rng(p.integer("seed", 1));
    const std::string kind = p.text("kind", "pine");
    const float height = p.number("height", kind == "pine" ? 7.0f : 6.0f);
    if (!checkPositive({{"height", height}}, error)) return false;
    const Color bark{0.40f, 0.27f, 0.16f, 1};
    MeshData m;
    const float trunkH = kind == "pine" ? height * 0.3f : height * 0.45f;
    const float trunkR = height * 0.045f;
    m.append(primitives::cylinder(7, bark, false), trs({0, trunkH * 0.5f, 0}, Quat(1, 0, 0, 0), {trunkR * 2, trunkH * 0.5f, trunkR * 2}));
    if (kind == "pine") {
        const Color green{0.16f, 0.42f, 0.22f, 1};
        const int tiers = 3;
        float y = trunkH * 0.8f;
        // Three tiers, each 0.45 of a tier above the last, span 0.45 + 0.45 + 1 = 1.9 tiers, so
        // the top tip lands on `height`. For 7 m: y starts at 1.68, a tier is 2.8 high, and the
        // last runs from 4.2 to 7. Another tier count or step needs another divisor.
        const float tierH = (height - y) / 1.9f;
        for (int t = 0; t < tiers; ++t) {
            // The tiers narrow from 0.32 to 0.24 to 0.16 of the height, each varied by up to a
            // tenth.
            const float r = height * (0.32f - 0.08f * float(t)) * rng.range(0.9f, 1.1f);
            const Quat turn = glm::angleAxis(rng.range(0, 6.28f), kUp);
            m.append(primitives::cone(8, shade(green, rng.range(0.85f, 1.15f))), trs({0, y, 0}, turn, {r * 2, tierH, r * 2}));
            y += tierH * 0.45f;
        }
    } else if (kind == "round") {
        const Color green{0.30f, 0.55f, 0.22f, 1};
        const float r = height * 0.33f;
        for (int k = 0; k < 3; ++k) {
            // The middle ball of the three sits higher, at 0.9 r above the trunk against 0.55 r
            // for the others, so the crown is not level.
            const Vec3 off{rng.range(-0.25f, 0.25f) * r, trunkH + r * (0.55f + 0.35f * float(k % 2)), rng.range(-0.25f, 0.25f) * r};
            const float s = r * (k == 0 ? 2.0f : rng.range(1.2f, 1.6f));
            m.append(primitives::sphere(7, 5, shade(green, rng.range(0.85f, 1.15f))),
                     trs(off, glm::angleAxis(rng.range(0, 6.28f), kUp), {s, s * 0.85f, s}));
        }
    } else {
        error = "kind: expected pine or round, found \"" + kind + "\"";
        return false;
    }
    primitives::flatten(m);
    out = std::move(m);
    return true;
}

bool building(MeshParams& p, MeshData& out, std::string& error) {
    Rng rng(p.integer("seed", 1));
    const float w = p.number("w", 12), d = p.number("d", 10), h = p.number("h", 15);
    if (!checkPositive({{"w", w}, {"d", d}, {"h", h}}, error)) return false;
    static const Color palette[] = {{0.80f, 0.74f, 0.62f, 1}, {0.70f, 0.72f, 0.76f, 1}, {0.78f, 0.55f, 0.45f, 1},
                                    {0.62f, 0.66f, 0.58f, 1}, {0.88f, 0.85f, 0.78f, 1}, {0.55f, 0.60f, 0.70f, 1}};
    // `next()` can return exactly 1, and 5.99 keeps the index at 5, the last of the six colours.
    // The draw is made even when a colour is given, so setting one does not alter the windows.
    const Color wall = p.color("color", palette[int(rng.next() * 5.99f)]);
    const Color roof = p.color("roof", shade(wall, 0.55f));
    const Color glass{0.22f, 0.32f, 0.42f, 1}, frame = shade(wall, 0.8f), lit{0.95f, 0.85f, 0.55f, 1};
    MeshData m;
    box(m, {-w / 2, 0, -d / 2}, {w / 2, h, d / 2}, wall);
    box(m, {-w / 2 - 0.05f, 0, -d / 2 - 0.05f}, {w / 2 + 0.05f, 0.8f, d / 2 + 0.05f}, shade(wall, 0.7f));
    const std::string top = p.text("top", "flat");
    const bool shop = p.integer("shop", 0) != 0;
    if (top == "gable" || top == "hip") {
        // A pitched roof over the longer side, its ridge along x (a hipped one slopes at the ends too).
        const float pitch = std::min(w, d) * 0.35f, over = 0.35f, inset = top == "hip" ? std::min(w, d) * 0.45f : 0.0f;
        const Vec3 a{-w / 2 - over, h, -d / 2 - over}, b{w / 2 + over, h, -d / 2 - over};
        const Vec3 c{w / 2 + over, h, d / 2 + over}, e{-w / 2 - over, h, d / 2 + over};
        // A hip pulls each ridge end in by 0.45 of the shorter side, so at least a tenth of w is
        // left and the ends never cross. With w 12 and d 10 the ridge runs from -1.5 to 1.5.
        const Vec3 r0{-w / 2 + inset, h + pitch, 0}, r1{w / 2 - inset, h + pitch, 0};
        m.addFlatQuad(a, r0, r1, b, roof);
        m.addFlatQuad(c, r1, r0, e, shade(roof, 0.9f));
        // Repeating the last corner folds the quad into the triangle that closes the roof's end.
        m.addFlatQuad(e, r0, a, a, shade(roof, 0.8f));
        m.addFlatQuad(b, r1, c, c, shade(roof, 0.8f));
        m.addFlatQuad(a, b, c, e, shade(roof, 0.5f)); // the eaves' underside
    } else if (top == "flat") {
        // Roof: a rim and a flat top, with a small plant room.
        box(m, {-w / 2 - 0.15f, h, -d / 2 - 0.15f}, {w / 2 + 0.15f, h + 0.5f, d / 2 + 0.15f}, roof);
    } else {
        error = "top: expected flat, gable or hip, found \"" + top + "\"";
        return false;
    }
    if (top == "flat" && h > 8) {
        const float bw = w * rng.range(0.2f, 0.35f), bd = d * rng.range(0.2f, 0.35f);
        // The room stays on the roof: its centre is at most w/4 out and its half width at most
        // 0.175 w, which makes 0.425 w against the wall's 0.5 w. The same holds along z.
        const float bx = rng.range(-w / 4, w / 4), bz = rng.range(-d / 4, d / 4);
        box(m, {bx - bw / 2, h + 0.5f, bz - bd / 2}, {bx + bw / 2, h + 2.2f, bz + bd / 2}, shade(wall, 0.75f));
    }
    // Windows on the four faces: rows per floor, columns about every three metres.
    const float floorH = 3.2f;
    // For h = 15 this gives int(13.8 / 3.2) = 4 rows, the highest window ending at 12.6. A low
    // building still gets one row.
    const int floors = std::max(1, int((h - 1.2f) / floorH));
    // `origin` is the face's bottom corner where `along` starts. `along` crossed with straight
    // down must give `normal`, or the quads would face into the wall.
    auto face = [&](const Vec3& origin, const Vec3& along, const Vec3& normal, float length) {
        const int cols = std::max(1, int(length / 3.0f));
        const float cell = length / float(cols);
        // A shop leaves out the ground row on all four faces, so one with a single floor has no
        // windows here.
        for (int f = shop ? 1 : 0; f < floors; ++f)
            for (int c = 0; c < cols; ++c) {
                const float y0 = 1.3f + float(f) * floorH, y1 = y0 + 1.7f;
                // The glass takes the middle 56% of its cell: in a 3 m cell it runs from 0.66 to
                // 2.34.
                const float a0 = float(c) * cell + cell * 0.22f, a1 = float(c + 1) * cell - cell * 0.22f;
                const Vec3 base = origin + normal * 0.04f;
                const bool on = rng.next() < 0.18f;
                const Color g = on ? lit : shade(glass, rng.range(0.85f, 1.2f));
                // The frame lies 0.05 off the wall and the glass 0.07, so the glass covers the
                // frame's middle and the layers do not flicker through each other.
                const Vec3 fa = base + normal * 0.01f;
                m.addFlatQuad(fa + along * (a0 - 0.12f) + kUp * (y1 + 0.12f), fa + along * (a1 + 0.12f) + kUp * (y1 + 0.12f),
                              fa + along * (a1 + 0.12f) + kUp * (y0 - 0.12f), fa + along * (a0 - 0.12f) + kUp * (y0 - 0.12f), frame);
                const Vec3 gb = base + normal * 0.03f;
                m.addFlatQuad(gb + along * a0 + kUp * y1, gb + along * a1 + kUp * y1, gb + along * a1 + kUp * y0,
                              gb + along * a0 + kUp * y0, g);
            }
    };
    // Corners listed so that `along` runs left to right as seen from outside.
    face({-w / 2, 0, -d / 2}, kRight, -kForward, w);
    face({w / 2, 0, d / 2}, -kRight, kForward, w);
    face({w / 2, 0, -d / 2}, kForward, kRight, d);
    face({-w / 2, 0, d / 2}, -kForward, -kRight, d);
    if (shop) {
        // A shop front on the -z face: a wide window, a fascia with the shop's colour and an awning.
        const Color awning = p.color("awning", {0.75f, 0.2f, 0.15f, 1});
        const float z = -d / 2 - 0.05f, x0 = -w / 2 + 0.6f, x1 = w / 2 - 0.6f;
        m.addFlatQuad({x0, 2.8f, z}, {x1, 2.8f, z}, {x1, 0.5f, z}, {x0, 0.5f, z}, {0.35f, 0.45f, 0.5f, 1});
        box(m, {-w / 2, 2.9f, z - 0.12f}, {w / 2, 3.5f, z}, awning);
        const Vec3 a{x0 - 0.3f, 3.0f, z}, b{x1 + 0.3f, 3.0f, z}, c{x1 + 0.3f, 2.5f, z - 1.4f}, e{x0 - 0.3f, 2.5f, z - 1.4f};
        m.addFlatQuad(a, b, c, e, shade(awning, 1.1f));
        // The same quad in reverse order, darker, so the awning can be seen from below too.
        m.addFlatQuad(e, c, b, a, shade(awning, 0.6f));
    }
    // A door in the middle of the -z face.
    m.addFlatQuad({-0.8f, 2.3f, -d / 2 - 0.06f}, {0.8f, 2.3f, -d / 2 - 0.06f}, {0.8f, 0, -d / 2 - 0.06f},
                  {-0.8f, 0, -d / 2 - 0.06f}, {0.30f, 0.22f, 0.16f, 1});
    out = std::move(m);
    return true;
}

bool wheel(MeshParams& p, MeshData& out, std::string& error) {
    const float radius = p.number("radius", 0.5f), width = p.number("width", 0.35f);
    if (!checkPositive({{"radius", radius}, {"width", width}}, error)) return false;
    // A quarter turn about z lays the upright cylinder along x.
    const Quat alongX = glm::angleAxis(glm::radians(90.0f), kForward);
    MeshData m;
    m.append(primitives::cylinder(16, {0.10f, 0.10f, 0.11f, 1}, false), trs({0, 0, 0}, alongX, {radius * 2, width * 0.5f, radius * 2}));
    for (float side : {-1.0f, 1.0f}) {
        m.append(primitives::cylinder(12, {0.72f, 0.74f, 0.76f, 1}, false),
                 trs({side * width * 0.5f, 0, 0}, alongX, {radius * 1.2f, 0.02f, radius * 1.2f}));
        // The hub starts at the tyre's side and stands out 0.06, past the rim's 0.02. At the
        // default width of 0.35 the tyre ends at 0.175, the rim at 0.195 and the hub at 0.235, so
        // the mesh is wider than `width`.
        m.append(primitives::cylinder(8, {0.45f, 0.46f, 0.48f, 1}, false),
                 trs({side * (width * 0.5f + 0.03f), 0, 0}, alongX, {radius * 0.4f, 0.03f, radius * 0.4f}));
    }
    out = std::move(m);
    return true;
}

bool arrow3d(MeshParams& p, MeshData& out, std::string&) {
    const Color c = p.color("color", {0.98f, 0.80f, 0.12f, 1});
    MeshData m;
    box(m, {-0.2f, 0, -0.6f}, {0.2f, 0.15f, 0.2f}, c);
    // The head: a flat triangle prism.
    const float y0 = 0, y1 = 0.15f;
    const Vec3 l{-0.55f, 0, 0.2f}, r{0.55f, 0, 0.2f}, tip{0, 0, 0.9f};
    // The corner order sets which way a face looks: l, tip, r faces up, and the underside below
    // lists them the other way round.
    m.addFlatQuad(l + Vec3(0, y1, 0), tip + Vec3(0, y1, 0), r + Vec3(0, y1, 0), r + Vec3(0, y1, 0), c);
    m.addFlatQuad(r + Vec3(0, y0, 0), tip + Vec3(0, y0, 0), l + Vec3(0, y0, 0), l + Vec3(0, y0, 0), shade(c, 0.7f));
    m.addFlatQuad(l + Vec3(0, y0, 0), l + Vec3(0, y1, 0), r + Vec3(0, y1, 0), r + Vec3(0, y0, 0), shade(c, 0.8f));
    m.addFlatQuad(tip + Vec3(0, y1, 0), l + Vec3(0, y1, 0), l + Vec3(0, y0, 0), tip + Vec3(0, y0, 0), shade(c, 0.85f));
    m.addFlatQuad(r + Vec3(0, y1, 0), tip + Vec3(0, y1, 0), tip + Vec3(0, y0, 0), r + Vec3(0, y0, 0), shade(c, 0.85f));
    out = std::move(m);
    return true;
}

Builder find(const std::string& kind) {
    static const std::map<std::string, Builder> table = {
        {"tree", tree}, {"building", building}, {"truckcab", truckCab}, {"tank", tank}, {"wheel", wheel},
        {"arrow3d", arrow3d}, {"streetlight", streetLight}, {"trafficlight", trafficLight}, {"roadsign", roadSign},
        {"bench", bench}, {"bin", bin}, {"fence", fence}, {"hedge", hedge}, {"rock", rock}, {"field", field},
        {"crossing", crossing}, {"car", car}, {"canopy", canopy}, {"pump", pump}, {"hose", hose}, {"pylon", pylon},
        {"storagetank", storageTank}, {"gantry", gantry},
    };
    // Kinds match exactly, in lower case, and an unknown one gives a null pointer, which the
    // caller must test before calling it.
    auto it = table.find(kind);
    return it == table.end() ? nullptr : it->second;
}

} // namespace tk::props
