// The town's street furniture and the countryside's small props (see PropMeshes.h).
#include "platform/render/MeshParams.h"
#include "platform/render/Primitives.h"
#include "platform/render/PropKit.h"
#include "platform/render/PropMeshes.h"

#include <algorithm>
#include <cmath>

namespace tk::props {

namespace {
const Color kSteel{0.42f, 0.44f, 0.47f, 1};
const Color kDark{0.13f, 0.13f, 0.14f, 1};
const Color kWood{0.52f, 0.36f, 0.22f, 1};
const Color kWhite{0.94f, 0.94f, 0.92f, 1};
} // namespace

// The mesh grows in a local and moves to out as the last step, so a refused size returns with out
// untouched. The other builders here also leave out alone until they succeed.
bool streetLight(MeshParams& p, MeshData& out, std::string& error) {
    const float h = p.number("height", 8), arm = p.number("arm", 1.8f);
    if (!checkPositive({{"height", h}, {"arm", arm}}, error)) return false;
    MeshData m;
    post(m, {0, 0, 0}, 0.22f, 0.6f, shade(kSteel, 0.8f));
    post(m, {0, 0, 0}, 0.1f, h, kSteel);
    // The arm leans out over the road (+z) and carries the lamp housing with its glass below.
    rod(m, {0, h - 0.1f, 0}, {0, h + 0.15f, arm}, 0.06f, kSteel, 6);
    // The housing wraps the arm's tip: with the default arm of 1.8 it spans z 1.45 to 2.25.
    box(m, {-0.22f, h, arm - 0.35f}, {0.22f, h + 0.22f, arm + 0.45f}, shade(kSteel, 0.7f));
    // The glass reaches 0.01 up into the housing, so no gap opens between them, and hangs 0.05
    // below it.
    box(m, {-0.17f, h - 0.05f, arm - 0.28f}, {0.17f, h + 0.01f, arm + 0.38f}, {1.0f, 0.93f, 0.7f, 1});
    out = std::move(m);
    return true;
}

bool trafficLight(MeshParams& p, MeshData& out, std::string& error) {
    // A pole with a signal head of three dark lamps facing +z; the lit lamp is an object of its own.
    const float h = p.number("height", 3.2f);
    if (!checkPositive({{"height", h}}, error)) return false;
    MeshData m;
    post(m, {0, 0, 0}, 0.08f, h, kDark);
    // The head encloses the top of the pole, which ends at h: at the default 3.2 the head runs
    // from 2.85 to 3.95.
    box(m, {-0.22f, h - 0.35f, -0.18f}, {0.22f, h + 0.75f, 0.12f}, kDark);
    box(m, {-0.3f, h - 0.45f, -0.2f}, {0.3f, h + 0.85f, -0.16f}, shade(kDark, 1.4f)); // backplate
    const Color off[3] = {{0.3f, 0.06f, 0.05f, 1}, {0.32f, 0.22f, 0.04f, 1}, {0.05f, 0.22f, 0.08f, 1}};
    for (int i = 0; i < 3; ++i) {
        // Red is on top, and the lamps step down by 0.35: at the default height they sit at y
        // 3.75, 3.4 and 3.05. An object that shows a lit lamp has to be placed at these same
        // heights.
        const float y = h + 0.55f - 0.35f * float(i);
        // The discs stand 0.005 in front of the head's face at z 0.12; in the same plane the two
        // would flicker.
        disc(m, {0, y, 0.125f}, kForward, 0.12f, off[i], 10);
        box(m, {-0.15f, y + 0.12f, 0.12f}, {0.15f, y + 0.15f, 0.3f}, kDark); // visor
    }
    out = std::move(m);
    return true;
}

// The kind picks the plate, and each plate is built up in thin layers towards +z, every layer
// slightly in front of the one it covers. An unknown kind sets error and returns before out is
// written.
bool roadSign(MeshParams& p, MeshData& out, std::string& error) {
    const std::string kind = p.text("kind", "speed");
    MeshData m;
    post(m, {0, 0, 0}, 0.05f, 2.6f, kSteel, 6);
    // The plate's centre is 0.07 in front of the pole's axis, which clears the pole's radius of
    // 0.05.
    const Vec3 c{0, 2.35f, 0.07f};
    if (kind == "speed" || kind == "noentry") {
        disc(m, c, kForward, 0.42f, {0.8f, 0.1f, 0.08f, 1}, 16);
        // For "noentry" this inner disc has the rim's own red, so the sign reads as one red disc
        // behind the white bar; for "speed" it leaves a red ring 0.09 wide.
        disc(m, c + Vec3(0, 0, 0.012f), kForward, 0.33f, kind == "speed" ? kWhite : Color(0.8f, 0.1f, 0.08f, 1), 16);
        if (kind == "noentry") box(m, c + Vec3(-0.26f, -0.06f, 0.015f), c + Vec3(0.26f, 0.06f, 0.03f), kWhite);
        else {
            // "50" as two bold blocks of paint.
            box(m, c + Vec3(-0.17f, -0.14f, 0.015f), c + Vec3(-0.03f, 0.14f, 0.03f), kDark);
            box(m, c + Vec3(0.03f, -0.14f, 0.015f), c + Vec3(0.17f, 0.14f, 0.03f), kDark);
        }
    } else if (kind == "warning") {
        const Color red{0.8f, 0.1f, 0.08f, 1};
        const Vec3 a = c + Vec3(0, 0.45f, 0.02f), l = c + Vec3(-0.48f, -0.36f, 0.02f), r = c + Vec3(0.48f, -0.36f, 0.02f);
        // A triangle is passed as a quad with its last corner repeated, so the second half has no
        // area. The corners run counter-clockwise seen from +z, the side the sign faces.
        m.addFlatQuad(a, l, r, r, red);
        const Vec3 ia = c + Vec3(0, 0.3f, 0.03f), il = c + Vec3(-0.32f, -0.27f, 0.03f), ir = c + Vec3(0.32f, -0.27f, 0.03f);
        m.addFlatQuad(ia, il, ir, ir, kWhite);
        box(m, c + Vec3(-0.03f, -0.15f, 0.035f), c + Vec3(0.03f, 0.12f, 0.045f), kDark);
    } else if (kind == "direction") {
        const Color blue{0.1f, 0.3f, 0.7f, 1};
        box(m, c + Vec3(-0.9f, -0.35f, 0), c + Vec3(0.9f, 0.35f, 0.05f), blue);
        box(m, c + Vec3(-0.7f, -0.04f, 0.05f), c + Vec3(0.45f, 0.04f, 0.06f), kWhite);
        // The arrow's head starts at x 0.45, where the shaft ends, and lies level with the shaft's
        // front face.
        m.addFlatQuad(c + Vec3(0.45f, 0.2f, 0.06f), c + Vec3(0.45f, -0.2f, 0.06f), c + Vec3(0.75f, 0, 0.06f),
                      c + Vec3(0.75f, 0, 0.06f), kWhite);
    } else {
        error = "kind: expected speed, noentry, warning or direction, found \"" + kind + "\"";
        return false;
    }
    out = std::move(m);
    return true;
}

// Takes no parameters. The back rest is on the -z side, so a sitter looks towards +z.
bool bench(MeshParams&, MeshData& out, std::string&) {
    MeshData m;
    for (float x : {-0.8f, 0.8f}) {
        box(m, {x - 0.05f, 0, -0.25f}, {x + 0.05f, 0.45f, 0.2f}, kDark);
        box(m, {x - 0.05f, 0.45f, -0.28f}, {x + 0.05f, 0.95f, -0.22f}, kDark);
    }
    // Each seat slat is 0.12 deep on a 0.15 step, which leaves gaps of 0.03. Their tops at 0.47
    // stand just above the legs, which end at 0.45.
    for (int i = 0; i < 3; ++i) box(m, {-1, 0.42f, -0.22f + 0.15f * float(i)}, {1, 0.47f, -0.1f + 0.15f * float(i)}, kWood);
    for (int i = 0; i < 2; ++i) box(m, {-1, 0.6f + 0.18f * float(i), -0.3f}, {1, 0.72f + 0.18f * float(i), -0.25f}, kWood);
    out = std::move(m);
    return true;
}

bool bin(MeshParams& p, MeshData& out, std::string&) {
    const Color c = p.color("color", {0.2f, 0.42f, 0.25f, 1});
    MeshData m;
    post(m, {0, 0, 0}, 0.28f, 0.85f, c, 10);
    // The lid is wider than the body by 0.03 all round and starts exactly where the body ends.
    post(m, {0, 0.85f, 0}, 0.31f, 0.08f, shade(c, 0.7f), 10);
    post(m, {0, 0, 0}, 0.05f, 0.15f, kDark, 6);
    out = std::move(m);
    return true;
}

bool fence(MeshParams& p, MeshData& out, std::string& error) {
    // Posts along +x from 0 to `length`, with rails between them.
    const float length = p.number("length", 10), h = p.number("height", 1.1f);
    const std::string kind = p.text("kind", "wood");
    if (!checkPositive({{"length", length}, {"height", h}}, error)) return false;
    // The kind is checked before anything is chosen by it, since the code below treats whatever is
    // not wood as metal.
    if (kind != "wood" && kind != "metal") {
        error = "kind: expected wood or metal, found \"" + kind + "\"";
        return false;
    }
    const bool wood = kind == "wood";
    const Color c = p.color("color", wood ? kWood : Color(0.3f, 0.34f, 0.32f, 1));
    MeshData m;
    // Rounding up keeps the gap between posts at 2.5 or less: a length of 10 gives 5 posts 2.5
    // apart, a length of 11 gives 6 posts 2.2 apart. With at least two posts, the division by
    // posts - 1 below cannot be by zero.
    const int posts = std::max(2, int(std::ceil(length / 2.5f)) + 1);
    // Posts and rails only, in boxes: a long railing stays a few triangles a metre.
    const float pw = wood ? 0.07f : 0.035f;
    for (int i = 0; i < posts; ++i) {
        // The first post stands at 0 and the last at length, so the spacing stretches to fit and
        // no short bay is left at the end.
        const float x = length * float(i) / float(posts - 1);
        box(m, {x - pw, 0, -pw}, {x + pw, h, pw}, wood ? shade(c, 0.85f) : c);
    }
    // The third height is used for metal only. At the default height of 1.1, wood has rails at
    // 0.44 and 0.935, metal at 0.165, 0.605 and 1.045.
    const float rails[3] = {h * (wood ? 0.4f : 0.15f), h * (wood ? 0.85f : 0.55f), h * 0.95f};
    for (int r = 0; r < (wood ? 2 : 3); ++r) {
        const float y = rails[r], t = wood ? 0.05f : 0.025f;
        // One box runs the whole length instead of one per bay. Its half depth of 0.03 is less
        // than that of either kind of post, so the posts stand proud of the rails.
        box(m, {0, y - t, -0.03f}, {length, y + t, 0.03f}, c);
    }
    out = std::move(m);
    return true;
}

bool hedge(MeshParams& p, MeshData& out, std::string& error) {
    // A clipped hedge along +x from 0 to `length`, a lumpy top.
    const float length = p.number("length", 12), h = p.number("height", 1.4f);
    if (!checkPositive({{"length", length}, {"height", h}}, error)) return false;
    Rng rng(p.integer("seed", 1));
    const Color green = p.color("color", {0.22f, 0.42f, 0.18f, 1});
    MeshData m;
    // The box stops at 0.8 of the height, and the lumps are centred on its top face, so their
    // lower halves are buried in it.
    box(m, {0, 0, -0.5f}, {length, h * 0.8f, 0.5f}, green);
    // Lumps along the top, one every few metres, coarse enough that a field's hedges stay cheap.
    for (float x = 2.0f; x < length; x += 4.5f) {
        // At the default length of 12 there are three lumps, at x 2, 6.5 and 11; a hedge of 2 or
        // shorter gets none.
        const float s = rng.range(3.6f, 4.6f);
        m.append(primitives::sphere(5, 3, shade(green, rng.range(0.85f, 1.15f))),
                 trs({x, h * 0.8f, rng.range(-0.1f, 0.1f)}, Quat(1, 0, 0, 0), {s, h * 0.5f, 1.05f}));
    }
    // Flattening comes after the last append, so that box and lumps are faceted alike.
    primitives::flatten(m);
    out = std::move(m);
    return true;
}

bool rock(MeshParams& p, MeshData& out, std::string& error) {
    const float size = p.number("size", 1.5f);
    if (!checkPositive({{"size", size}}, error)) return false;
    Rng rng(p.integer("seed", 1));
    const Color grey = p.color("color", {0.5f, 0.49f, 0.46f, 1});
    MeshData m = primitives::sphere(7, 5, grey);
    // Push each vertex in or out so the boulder is lumpy; the poles and the seam move together.
    for (auto& v : m.positions) {
        // The factor lies between 0.75 and 1.25 and depends on the vertex's position and the seed
        // alone, which is why vertices sharing a spot stay together. Drawing from rng inside this
        // loop would change rng.s between them and tear the seam open.
        const float k = 0.75f + 0.5f * std::fabs(std::sin(v.x * 13.1f + v.z * 7.7f + float(rng.s % 97)));
        v = Vec3(v.x * k, v.y * 0.7f * k, v.z * k) * size;
        v.y += size * 0.18f;
    }
    primitives::flatten(m);
    // After flattening, each triangle owns three vertices in a row, so stepping by 3 gives every
    // facet one shade. Before flattening, this would colour unrelated vertices.
    for (size_t i = 0; i < m.colors.size(); i += 3) {
        const Color c = shade(grey, rng.range(0.85f, 1.1f));
        m.colors[i] = m.colors[i + 1] = m.colors[i + 2] = c;
    }
    out = std::move(m);
    return true;
}

bool field(MeshParams& p, MeshData& out, std::string& error) {
    // A ploughed or growing field w x d on the ground, its rows along z.
    const float w = p.number("w", 40), d = p.number("d", 30);
    if (!checkPositive({{"w", w}, {"d", d}}, error)) return false;
    const Color a = p.color("color", {0.62f, 0.55f, 0.25f, 1});
    const Color b = p.color("color2", shade(a, 0.8f));
    MeshData m;
    // Rows are about 2.2 wide and stretch to fill the field: w 40 gives 18 rows of 2.22. A narrow
    // field still gets two, so both colours show.
    const int rows = std::max(2, int(w / 2.2f));
    for (int i = 0; i < rows; ++i) {
        // A row's right edge comes from the same formula as the next row's left edge, so rows meet
        // without cracks.
        const float x0 = -w / 2 + w * float(i) / float(rows), x1 = -w / 2 + w * float(i + 1) / float(rows);
        m.addFlatQuad({x0, 0, d / 2}, {x1, 0, d / 2}, {x1, 0, -d / 2}, {x0, 0, -d / 2}, i % 2 ? b : a);
    }
    out = std::move(m);
    return true;
}

bool crossing(MeshParams& p, MeshData& out, std::string& error) {
    // Zebra stripes across a road `width` wide (along x), `depth` deep (along z), with a stop
    // line on the -z side; lies flat just above the asphalt.
    const float width = p.number("width", 10), depth = p.number("depth", 3.5f);
    if (!checkPositive({{"width", width}, {"depth", depth}}, error)) return false;
    MeshData m;
    const float y = 0.015f;
    // A stripe 0.5 wide starts at each metre and is left out if it would end within 0.3 of the
    // road's edge. A width of 10 gives nine stripes, starting from x -4.5 to 3.5.
    for (float x = -width / 2 + 0.5f; x + 0.5f <= width / 2 - 0.3f; x += 1.0f)
        m.addFlatQuad({x, y, depth / 2}, {x + 0.5f, y, depth / 2}, {x + 0.5f, y, -depth / 2}, {x, y, -depth / 2}, kWhite);
    // The stop line covers only the +x half of the road, for one direction of traffic. It is 0.4
    // thick and begins 0.8 before the stripes.
    m.addFlatQuad({0.3f, y, -depth / 2 - 0.8f}, {width / 2 - 0.4f, y, -depth / 2 - 0.8f}, {width / 2 - 0.4f, y, -depth / 2 - 1.2f},
                  {0.3f, y, -depth / 2 - 1.2f}, kWhite);
    out = std::move(m);
    return true;
}

// The car points to +z, with pale lamps at that end and red ones at -z. An unknown kind is refused
// with error set.
bool car(MeshParams& p, MeshData& out, std::string& error) {
    // A parked saloon or van in one mesh: body, cabin glass, wheels, lamps. 4.2 (van 4.8) long.
    const Color paint = p.color("color", {0.2f, 0.4f, 0.7f, 1});
    const std::string kind = p.text("kind", "sedan");
    if (kind != "sedan" && kind != "van") {
        error = "kind: expected sedan or van, found \"" + kind + "\"";
        return false;
    }
    const bool van = kind == "van";
    // This is half the length, as the body runs from -l to l.
    const float l = van ? 2.4f : 2.1f;
    const Color glass{0.15f, 0.2f, 0.24f, 1};
    MeshData m;
    box(m, {-0.9f, 0.35f, -l}, {0.9f, 0.95f, l}, paint);
    if (van) {
        box(m, {-0.88f, 0.95f, -l}, {0.88f, 2.0f, l - 0.9f}, paint);
        // The windscreen straddles the front of the van's box at l - 0.9, so it shows 0.05 in
        // front of it.
        box(m, {-0.86f, 1.2f, l - 0.95f}, {0.86f, 1.8f, l - 0.85f}, glass);
    } else {
        box(m, {-0.8f, 0.95f, -1.2f}, {0.8f, 1.4f, 0.7f}, glass);
        // The roof overlaps the top 0.02 of the glass block, which leaves the glass visible as a
        // band around the cabin.
        box(m, {-0.82f, 1.38f, -1.1f}, {0.82f, 1.46f, 0.6f}, paint);
    }
    // The wheels' centres are as high as their radius, 0.34, so they just touch y 0. They stick
    // out 0.07 beyond the body's sides.
    for (float x : {-0.85f, 0.85f})
        for (float z : {-l + 0.7f, l - 0.7f}) rod(m, {x - 0.12f, 0.34f, z}, {x + 0.12f, 0.34f, z}, 0.34f, kDark, 10);
    for (float x : {-0.6f, 0.6f}) {
        box(m, {x - 0.2f, 0.65f, l}, {x + 0.2f, 0.8f, l + 0.03f}, {1, 0.95f, 0.8f, 1});
        box(m, {x - 0.2f, 0.65f, -l - 0.03f}, {x + 0.2f, 0.8f, -l}, {0.8f, 0.1f, 0.08f, 1});
    }
    out = std::move(m);
    return true;
}

} // namespace tk::props
