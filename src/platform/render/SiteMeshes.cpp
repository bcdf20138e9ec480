// The oil station's and the depot's buildings and machines (see PropMeshes.h).
#include "platform/render/MeshParams.h"
#include "platform/render/Primitives.h"
#include "platform/render/PropKit.h"
#include "platform/render/PropMeshes.h"

#include <algorithm>
#include <cmath>

namespace tk::props {

namespace {
const Color kSteel{0.55f, 0.57f, 0.6f, 1};
const Color kDark{0.14f, 0.14f, 0.15f, 1};
const Color kWhite{0.93f, 0.93f, 0.9f, 1};
} // namespace

bool canopy(MeshParams& p, MeshData& out, std::string& error) {
    // A forecourt roof w x d at height h on four columns, a coloured fascia round its edge and
    // light panels underneath (the panels glow when given an emissive material of their own).
    const float w = p.number("w", 16), d = p.number("d", 12), h = p.number("h", 5.4f);
    if (!checkPositive({{"w", w}, {"d", d}, {"h", h}}, error)) return false;
    const Color brand = p.color("color", {0.85f, 0.16f, 0.12f, 1});
    MeshData m;
    box(m, {-w / 2, h, -d / 2}, {w / 2, h + 0.35f, d / 2}, kWhite);
    box(m, {-w / 2 - 0.05f, h + 0.35f, -d / 2 - 0.05f}, {w / 2 + 0.05f, h + 1.05f, d / 2 + 0.05f}, brand);
    box(m, {-w / 2 - 0.06f, h + 0.8f, -d / 2 - 0.06f}, {w / 2 + 0.06f, h + 0.9f, d / 2 + 0.06f}, kWhite);
    for (float x : {-w / 2 + 1.0f, w / 2 - 1.0f})
        for (float z : {-d / 2 + 1.0f, d / 2 - 1.0f}) {
            box(m, {x - 0.25f, 0, z - 0.25f}, {x + 0.25f, h, z + 0.25f}, kWhite);
            box(m, {x - 0.3f, 0, z - 0.3f}, {x + 0.3f, 0.8f, z + 0.3f}, brand);
        }
    out = std::move(m);
    return true;
}

bool pump(MeshParams& p, MeshData& out, std::string&) {
    // A fuel dispenser on its island, facing +z and -z; the hose is a mesh of its own.
    const Color brand = p.color("color", {0.85f, 0.16f, 0.12f, 1});
    MeshData m;
    box(m, {-0.75f, 0, -1.6f}, {0.75f, 0.22f, 1.6f}, {0.7f, 0.7f, 0.68f, 1});       // island kerb
    box(m, {-0.45f, 0.22f, -0.55f}, {0.45f, 1.85f, 0.55f}, kWhite);                 // body
    box(m, {-0.47f, 1.85f, -0.57f}, {0.47f, 2.25f, 0.57f}, brand);                  // header
    for (float side : {-1.0f, 1.0f}) {
        const float z = side * 0.56f;
        box(m, {-0.3f, 1.25f, std::min(z, z + side * 0.02f)}, {0.3f, 1.7f, std::max(z, z + side * 0.02f)}, {0.08f, 0.1f, 0.12f, 1});
        box(m, {-0.22f, 1.5f, std::min(z, z + side * 0.03f)}, {0.22f, 1.62f, std::max(z, z + side * 0.03f)}, {0.2f, 0.9f, 0.4f, 1});
        box(m, {0.22f, 0.7f, std::min(z, z + side * 0.12f)}, {0.4f, 1.05f, std::max(z, z + side * 0.12f)}, kDark); // nozzle holder
    }
    for (float z : {-1.35f, 1.35f}) post(m, {0, 0.22f, z}, 0.1f, 0.9f, {0.95f, 0.75f, 0.1f, 1}, 8); // bollards
    out = std::move(m);
    return true;
}

bool hose(MeshParams& p, MeshData& out, std::string& error) {
    // A hose hanging from the top of the pump (its origin) down to the nozzle holder `drop` below
    // and `reach` to the side, sagging on the way; the nozzle at its end.
    const float drop = p.number("drop", 1.0f), reach = p.number("reach", 0.35f);
    if (!checkPositive({{"drop", drop}, {"reach", reach}}, error)) return false;
    MeshData m;
    const int n = 8;
    Vec3 prev{0, 0, 0};
    for (int i = 1; i <= n; ++i) {
        const float t = float(i) / float(n);
        const Vec3 q{reach * t, -drop * t - 0.45f * std::sin(t * 3.14159f), 0.12f * std::sin(t * 3.14159f)};
        rod(m, prev, q, 0.035f, kDark, 6);
        prev = q;
    }
    box(m, prev + Vec3(-0.05f, -0.05f, -0.05f), prev + Vec3(0.05f, 0.18f, 0.05f), {0.1f, 0.5f, 0.2f, 1});
    out = std::move(m);
    return true;
}

bool pylon(MeshParams& p, MeshData& out, std::string& error) {
    // The station's tall sign: two legs and a panel with a fuel drop and price rows, readable from
    // far off down the road. Faces +z and -z.
    const float h = p.number("height", 12);
    if (!checkPositive({{"height", h}}, error)) return false;
    const Color brand = p.color("color", {0.85f, 0.16f, 0.12f, 1});
    MeshData m;
    for (float x : {-1.1f, 1.1f}) box(m, {x - 0.18f, 0, -0.18f}, {x + 0.18f, h - 3.5f, 0.18f}, kSteel);
    box(m, {-1.7f, h - 6.0f, -0.3f}, {1.7f, h, 0.3f}, brand);
    for (float side : {-1.0f, 1.0f}) {
        const float z = side * 0.31f;
        auto at = [&](float x, float y) { return Vec3(x * -side, y, z); };
        // The drop: a circle and a triangle above it, in white.
        disc(m, at(0, h - 2.0f), {0, 0, side}, 0.85f, kWhite, 14);
        m.addFlatQuad(at(-0.72f, h - 1.6f), at(0, h - 0.35f), at(0.72f, h - 1.6f), at(0.72f, h - 1.6f), kWhite);
        for (int row = 0; row < 2; ++row) {
            const float y = h - 3.6f - 1.0f * float(row);
            const Vec3 lo = at(-1.45f, y - 0.38f), hi = at(1.45f, y + 0.38f);
            box(m, glm::min(lo, hi) + Vec3(0, 0, side > 0 ? 0 : -0.04f), glm::max(lo, hi) + Vec3(0, 0, side > 0 ? 0.04f : 0), kDark);
            for (int dgt = 0; dgt < 3; ++dgt) {
                const float x = 0.1f + 0.42f * float(dgt);
                const Vec3 a = at(x, y - 0.25f), b = at(x + 0.28f, y + 0.25f);
                box(m, glm::min(a, b) + Vec3(0, 0, side > 0 ? 0.04f : -0.06f), glm::max(a, b) + Vec3(0, 0, side > 0 ? 0.06f : -0.04f),
                    {1.0f, 0.8f, 0.15f, 1});
            }
        }
    }
    out = std::move(m);
    return true;
}

bool storageTank(MeshParams& p, MeshData& out, std::string& error) {
    // An upright storage tank of radius r and height h with a low cone roof, a spiral-less
    // ladder and a railing ring on top.
    const float r = p.number("radius", 5), h = p.number("height", 8);
    if (!checkPositive({{"radius", r}, {"height", h}}, error)) return false;
    const Color c = p.color("color", {0.88f, 0.88f, 0.84f, 1});
    MeshData m;
    post(m, {0, 0, 0}, r + 0.3f, 0.4f, {0.55f, 0.54f, 0.5f, 1}, 20);
    m.append(primitives::cylinder(20, c), trs({0, h * 0.5f + 0.4f, 0}, Quat(1, 0, 0, 0), {r * 2, h * 0.5f, r * 2}));
    m.append(primitives::cone(20, shade(c, 0.9f)), trs({0, h + 0.4f, 0}, Quat(1, 0, 0, 0), {r * 2.02f, r * 0.22f, r * 2.02f}));
    for (int i = 1; i < 4; ++i)
        m.append(primitives::cylinder(20, shade(c, 0.75f), false), trs({0, 0.4f + h * float(i) / 4, 0}, Quat(1, 0, 0, 0), {r * 2.03f, 0.06f, r * 2.03f}));
    // The ladder up the +z side.
    for (float x : {-0.25f, 0.25f}) box(m, {x - 0.03f, 0.4f, r + 0.05f}, {x + 0.03f, h + 1.4f, r + 0.11f}, kSteel);
    for (float y = 0.8f; y < h + 1.2f; y += 0.45f) box(m, {-0.25f, y, r + 0.06f}, {0.25f, y + 0.04f, r + 0.1f}, kSteel);
    for (int k = 0; k < 12; ++k) {
        const float a = 6.2832f * float(k) / 12;
        post(m, {std::sin(a) * r * 0.9f, h + 0.4f + r * 0.02f, std::cos(a) * r * 0.9f}, 0.03f, 1.0f, kSteel, 4);
    }
    out = std::move(m);
    return true;
}

bool gantry(MeshParams& p, MeshData& out, std::string& error) {
    // A loading bay's portal frame across a lane `w` wide, `h` high, with lamp housings under its
    // beam and a filling arm folded up (the lamps glow through an emissive object of their own).
    const float w = p.number("w", 12), h = p.number("h", 6);
    if (!checkPositive({{"w", w}, {"h", h}}, error)) return false;
    const Color c = p.color("color", {0.95f, 0.72f, 0.1f, 1});
    MeshData m;
    for (float x : {-w / 2, w / 2}) {
        box(m, {x - 0.25f, 0, -0.25f}, {x + 0.25f, h, 0.25f}, c);
        box(m, {x - 0.4f, 0, -0.4f}, {x + 0.4f, 0.5f, 0.4f}, {0.6f, 0.6f, 0.58f, 1});
    }
    box(m, {-w / 2 - 0.3f, h, -0.35f}, {w / 2 + 0.3f, h + 0.7f, 0.35f}, c);
    // Hazard stripes on the beam's faces.
    for (float x = -w / 2; x < w / 2; x += 1.2f)
        for (float z : {-0.36f, 0.36f}) {
            const float a = z < 0 ? x : x + 0.6f, b = z < 0 ? x + 0.6f : x; // clockwise seen from outside
            m.addFlatQuad({a, h + 0.7f, z}, {b, h + 0.7f, z}, {b, h, z}, {a, h, z}, kDark);
        }
    rod(m, {w / 2 - 0.5f, h - 0.6f, 0}, {w / 2 - 2.8f, h - 0.2f, 0}, 0.12f, kSteel, 8);
    rod(m, {w / 2 - 2.8f, h - 0.2f, 0}, {w / 2 - 3.0f, h - 2.0f, 0}, 0.1f, kDark, 8);
    out = std::move(m);
    return true;
}

} // namespace tk::props
