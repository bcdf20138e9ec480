// The tanker trucks' cabs, chassis and tanks (see PropMeshes.h). The wheels stay where the truck's
// physics has them (front axle at z = 0.6, rear axles at -5.8 and -7.2); cab, chassis and tank
// change around them.
#include "platform/render/MeshParams.h"
#include "platform/render/Primitives.h"
#include "platform/render/PropKit.h"
#include "platform/render/PropMeshes.h"

#include <algorithm>
#include <cmath>

namespace tk::props {

namespace {
const Color kDark{0.12f, 0.12f, 0.13f, 1};
const Color kGlass{0.16f, 0.22f, 0.30f, 1};
const Color kChrome{0.78f, 0.80f, 0.82f, 1};
const Color kLamp{1.0f, 0.95f, 0.75f, 1};
constexpr float kHalfWidth = 1.25f;

// A cab-over cab: a flat face at `front`, windows on three sides, `roof` high.
void flatCab(MeshData& m, const Color& paint, float front, float back, float roof, float screenLow) {
    const float hw = kHalfWidth;
    box(m, {-hw, 0.95f, back}, {hw, 2.2f, front}, paint);
    box(m, {-hw, 2.2f, back}, {hw, roof, front - 0.4f}, paint);
    m.addFlatQuad({hw - 0.12f, roof - 0.15f, front - 0.39f}, {-hw + 0.12f, roof - 0.15f, front - 0.39f},
                  {-hw + 0.12f, screenLow, front - 0.39f}, {hw - 0.12f, screenLow, front - 0.39f}, kGlass);
    m.addFlatQuad({hw + 0.01f, roof - 0.2f, front - 1.6f}, {hw + 0.01f, roof - 0.2f, front - 0.6f},
                  {hw + 0.01f, screenLow, front - 0.6f}, {hw + 0.01f, screenLow, front - 1.6f}, kGlass);
    m.addFlatQuad({-hw - 0.01f, roof - 0.2f, front - 0.6f}, {-hw - 0.01f, roof - 0.2f, front - 1.6f},
                  {-hw - 0.01f, screenLow, front - 1.6f}, {-hw - 0.01f, screenLow, front - 0.6f}, kGlass);
    // Grille on the face.
    for (int i = 0; i < 4; ++i) {
        const float y = 1.25f + 0.2f * float(i);
        box(m, {-0.75f, y, front}, {0.75f, y + 0.1f, front + 0.02f}, kChrome);
    }
}

// A long-nose cab: the engine under a bonnet in front of the windscreen.
void bonnetCab(MeshData& m, const Color& paint, float roof) {
    const float hw = kHalfWidth, front = 1.95f, screen = 0.1f;
    box(m, {-hw, 0.95f, -1.0f}, {hw, 2.3f, screen}, paint);
    box(m, {-hw, 2.3f, -1.0f}, {hw, roof, screen - 0.25f}, paint);
    box(m, {-0.95f, 1.0f, screen}, {0.95f, 2.05f, front}, paint);        // bonnet
    box(m, {-hw, 1.0f, screen}, {hw, 1.25f, front - 0.3f}, shade(paint, 0.8f)); // wings
    m.addFlatQuad({hw - 0.12f, roof - 0.12f, screen - 0.24f}, {-hw + 0.12f, roof - 0.12f, screen - 0.24f},
                  {-hw + 0.12f, 2.35f, screen - 0.24f}, {hw - 0.12f, 2.35f, screen - 0.24f}, kGlass);
    for (float side : {-1.0f, 1.0f})
        m.addFlatQuad({side * (hw + 0.01f), roof - 0.2f, side > 0 ? -0.9f : -0.1f}, {side * (hw + 0.01f), roof - 0.2f, side > 0 ? -0.1f : -0.9f},
                      {side * (hw + 0.01f), 2.4f, side > 0 ? -0.1f : -0.9f}, {side * (hw + 0.01f), 2.4f, side > 0 ? -0.9f : -0.1f}, kGlass);
    // A tall chrome grille and round lamps on the wings.
    box(m, {-0.7f, 1.05f, front}, {0.7f, 2.0f, front + 0.05f}, kChrome);
    for (int i = 0; i < 5; ++i) box(m, {-0.6f, 1.15f + 0.17f * float(i), front + 0.05f}, {0.6f, 1.22f + 0.17f * float(i), front + 0.07f}, kDark);
    for (float x : {-1.05f, 1.05f}) disc(m, {x, 1.45f, front - 0.29f}, kForward, 0.16f, kLamp, 10);
    // Twin exhaust stacks behind the cab.
    for (float x : {-hw + 0.1f, hw - 0.1f}) rod(m, {x, 1.2f, -1.15f}, {x, roof + 0.7f, -1.15f}, 0.1f, kChrome, 8);
}

void chassis(MeshData& m, const std::string& kind, const Color& paint) {
    const float hw = kHalfWidth;
    box(m, {-0.55f, 0.55f, -8.6f}, {0.55f, 0.95f, 1.5f}, kDark);
    if (kind == "skirts") {
        // Aerodynamic side skirts between the axles, in the cab's colour.
        for (float side : {-1.0f, 1.0f}) box(m, {side * hw - 0.04f, 0.35f, -5.1f}, {side * hw + 0.04f, 1.05f, -1.2f}, shade(paint, 0.9f));
    } else if (kind == "boxes") {
        // Fuel tanks and a toolbox hung on the rails.
        for (float side : {-1.0f, 1.0f}) {
            rod(m, {side * 0.95f, 0.75f, -1.3f}, {side * 0.95f, 0.75f, -3.1f}, 0.33f, kChrome, 12);
            box(m, {side * 1.2f - 0.3f, 0.45f, -4.9f}, {side * 1.2f + 0.3f, 1.0f, -3.5f}, {0.3f, 0.31f, 0.33f, 1});
        }
    } else {
        // Open rails: a battery box and steps.
        box(m, {-hw, 0.5f, -2.2f}, {-hw + 0.55f, 0.95f, -1.3f}, {0.25f, 0.26f, 0.28f, 1});
        box(m, {hw - 0.55f, 0.6f, -1.9f}, {hw, 0.68f, -1.3f}, kChrome);
    }
}

} // namespace

bool truckCab(MeshParams& p, MeshData& out, std::string& error) {
    const Color paint = p.color("color", {0.82f, 0.16f, 0.12f, 1});
    const std::string style = p.text("style", "cabover"), chassisKind = p.text("chassis", "rails");
    if (chassisKind != "rails" && chassisKind != "skirts" && chassisKind != "boxes") {
        error = "chassis: expected rails, skirts or boxes, found \"" + chassisKind + "\"";
        return false;
    }
    const float hw = kHalfWidth;
    MeshData m;
    chassis(m, chassisKind, paint);
    if (style == "cabover") {
        flatCab(m, paint, 1.45f, -0.9f, 3.3f, 2.35f);
        box(m, {-hw + 0.05f, 3.3f, -0.85f}, {hw - 0.05f, 3.55f, 0.7f}, shade(paint, 0.85f)); // roof fairing
    } else if (style == "sleeper") {
        // A tall cab with a sleeper behind and a wind deflector sloping over the roof.
        flatCab(m, paint, 1.45f, -1.9f, 3.7f, 2.35f);
        const Vec3 a{-hw, 3.7f, 0.9f}, b{hw, 3.7f, 0.9f}, c{hw, 4.35f, -0.6f}, d{-hw, 4.35f, -0.6f};
        m.addFlatQuad(a, b, c, d, shade(paint, 0.85f));
        box(m, {-hw, 3.7f, -1.9f}, {hw, 4.35f, -0.6f}, shade(paint, 0.85f));
        box(m, {-hw + 0.2f, 3.75f, 0.95f}, {hw - 0.2f, 3.9f, 1.1f}, kLamp); // roof lamps
    } else if (style == "low") {
        // A low, wide cab with a deep windscreen and a bull bar.
        flatCab(m, paint, 1.45f, -0.9f, 3.0f, 2.0f);
        for (float y : {1.0f, 1.45f}) rod(m, {-hw, y, 1.75f}, {hw, y, 1.75f}, 0.06f, kChrome, 8);
        for (float x : {-0.9f, -0.3f, 0.3f, 0.9f}) rod(m, {x, 0.8f, 1.75f}, {x, 1.6f, 1.75f}, 0.05f, kChrome, 6);
    } else if (style == "bonnet") {
        bonnetCab(m, paint, 3.35f);
    } else if (style == "bonnetsleeper") {
        bonnetCab(m, paint, 3.5f);
        box(m, {-hw, 1.0f, -2.3f}, {hw, 3.9f, -1.0f}, shade(paint, 0.9f));
        box(m, {-hw + 0.1f, 3.5f, -1.0f}, {hw - 0.1f, 3.9f, -0.3f}, shade(paint, 0.9f));
    } else {
        error = "style: expected cabover, sleeper, low, bonnet or bonnetsleeper, found \"" + style + "\"";
        return false;
    }
    const float nose = (style == "bonnet" || style == "bonnetsleeper") ? 2.0f : 1.45f;
    box(m, {-hw - 0.05f, 0.75f, nose}, {hw + 0.05f, 1.1f, nose + 0.2f}, kDark); // bumper
    if (nose < 1.5f) {
        box(m, {-hw + 0.1f, 1.35f, nose}, {-hw + 0.45f, 1.65f, nose + 0.05f}, kLamp);
        box(m, {hw - 0.45f, 1.35f, nose}, {hw - 0.1f, 1.65f, nose + 0.05f}, kLamp);
        m.append(primitives::cylinder(8, kChrome, false), trs({hw - 0.15f, 3.2f, -1.05f}, Quat(1, 0, 0, 0), {0.22f, 0.9f, 0.22f}));
    }
    // Mirrors and mudguards over the front wheels.
    box(m, {-hw - 0.35f, 2.6f, 0.9f}, {-hw - 0.25f, 3.0f, 1.0f}, kDark);
    box(m, {hw + 0.25f, 2.6f, 0.9f}, {hw + 0.35f, 3.0f, 1.0f}, kDark);
    box(m, {-hw - 0.02f, 1.05f, 0.0f}, {-hw + 0.35f, 1.15f, 1.2f}, kDark);
    box(m, {hw - 0.35f, 1.05f, 0.0f}, {hw + 0.02f, 1.15f, 1.2f}, kDark);
    out = std::move(m);
    return true;
}

bool tank(MeshParams& p, MeshData& out, std::string& error) {
    const Color metal = p.color("color", {0.80f, 0.82f, 0.85f, 1});
    const float length = p.number("length", 7.0f), radius = p.number("radius", 1.1f);
    const std::string shape = p.text("shape", "round");
    if (!checkPositive({{"length", length}, {"radius", radius}}, error)) return false;
    const Quat alongZ = glm::angleAxis(glm::radians(90.0f), kRight);
    const float straight = length - radius * 0.8f;
    // The cross-section: round, or an oval wider than high, or a squared box.
    Vec3 section{radius * 2, 1, radius * 2};
    if (shape == "oval") section = {radius * 2.5f, 1, radius * 1.7f};
    const float top = shape == "oval" ? radius * 1.7f : radius * 2;
    const float cy = top * 0.5f;
    MeshData m;
    auto barrel = [&](float z0, float z1, const Color& c) {
        const float half = (z1 - z0) * 0.5f;
        m.append(primitives::cylinder(20, c), trs({0, cy, (z0 + z1) * 0.5f}, alongZ, {section.x, half, section.z}));
        for (float end : {z0, z1})
            m.append(primitives::sphere(20, 10, shade(c, 0.95f)), trs({0, cy, end}, alongZ, {section.x, radius * 0.6f, section.z}));
    };
    if (shape == "round" || shape == "oval") {
        barrel(-straight * 0.5f, straight * 0.5f, metal);
        for (int i = 0; i < 4; ++i) {
            const float z = -straight * 0.5f + straight * (0.125f + 0.25f * float(i));
            m.append(primitives::cylinder(20, shade(metal, 0.7f)), trs({0, cy, z}, alongZ, {section.x * 1.02f, 0.06f, section.z * 1.02f}));
        }
    } else if (shape == "segmented") {
        // Three compartments, each domed, with a gap and a saddle between them.
        const float gap = 0.35f, part = (straight - 2 * gap) / 3;
        for (int i = 0; i < 3; ++i) {
            const float z0 = -straight * 0.5f + float(i) * (part + gap);
            barrel(z0 + radius * 0.3f, z0 + part - radius * 0.3f, i % 2 ? shade(metal, 0.93f) : metal);
            if (i < 2) box(m, {-radius * 0.8f, 0, z0 + part - 0.1f}, {radius * 0.8f, cy, z0 + part + gap + 0.1f}, kDark);
        }
    } else if (shape == "box") {
        // An insulated tank with a squared, chamfered section and ribbed sides.
        const float w = radius * 1.05f, h = radius * 2;
        box(m, {-w, 0.15f, -straight * 0.5f - 0.3f}, {w, h - 0.15f, straight * 0.5f + 0.3f}, metal);
        box(m, {-w + 0.15f, 0, -straight * 0.5f - 0.3f}, {w - 0.15f, h, straight * 0.5f + 0.3f}, metal);
        for (float z = -straight * 0.5f; z <= straight * 0.5f + 0.01f; z += straight / 6)
            box(m, {-w - 0.04f, 0.2f, z - 0.06f}, {w + 0.04f, h - 0.2f, z + 0.06f}, shade(metal, 0.75f));
    } else {
        error = "shape: expected round, oval, segmented or box, found \"" + shape + "\"";
        return false;
    }
    // A walkway and hatches on top, and a hazard stripe along each side.
    box(m, {-0.3f, top - 0.02f, -straight * 0.45f}, {0.3f, top + 0.06f, straight * 0.45f}, {0.35f, 0.36f, 0.38f, 1});
    for (float z : {-straight * 0.3f, 0.0f, straight * 0.3f})
        m.append(primitives::cylinder(12, shade(metal, 0.8f), false), trs({0, top + 0.1f, z}, Quat(1, 0, 0, 0), {0.7f, 0.08f, 0.7f}));
    const Color stripe = p.color("stripe", {0.95f, 0.55f, 0.10f, 1});
    const float side = shape == "oval" ? radius * 1.25f : (shape == "box" ? radius * 1.05f : radius);
    for (float s : {-1.0f, 1.0f})
        box(m, {s * side - 0.03f, cy - 0.12f, -straight * 0.42f}, {s * side + 0.03f, cy + 0.12f, straight * 0.42f}, stripe);
    out = std::move(m);
    return true;
}

} // namespace tk::props
