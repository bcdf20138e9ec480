#pragma once
// Small helpers shared by the generated props: placing primitives, shading colours, a seeded
// random source, and the check of positive sizes.
#include "platform/render/Mesh.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace tk::props {

// A small deterministic generator, so the same name always gives the same prop.
struct Rng {
    uint32_t s;
    explicit Rng(int seed) : s(uint32_t(seed) * 2654435761u + 12345u) {}
    float next() {
        s ^= s << 13; s ^= s >> 17; s ^= s << 5;
        return float(s & 0xffffff) / float(0xffffff);
    }
    float range(float a, float b) { return a + (b - a) * next(); }
};

Mat4 trs(const Vec3& t, const Quat& r, const Vec3& s);
Color shade(const Color& c, float k);
bool checkPositive(std::initializer_list<std::pair<const char*, float>> values, std::string& error);

// A box between two corners.
void box(MeshData& m, const Vec3& lo, const Vec3& hi, const Color& c);
// An upright cylinder (y axis) standing on `base`, faceted with `segments` sides.
void post(MeshData& m, const Vec3& base, float radius, float height, const Color& c, int segments = 8);
// A cylinder between two points.
void rod(MeshData& m, const Vec3& a, const Vec3& b, float radius, const Color& c, int segments = 8);
// A flat disc facing `normal`, centred on `centre`.
void disc(MeshData& m, const Vec3& centre, const Vec3& normal, float radius, const Color& c, int segments = 12);

} // namespace tk::props
