/*
 * Builds the ground as a square grid of facets and answers height queries for single points from
 * the same formula. Named parameters and road files are gathered into a TerrainDesc, which is
 * checked and then sampled once per grid vertex. The height is layered in a fixed order: noise
 * hills, flat centre, gentle swells, roads, level rectangles; a later layer overrides or adds to
 * the earlier ones. The roads' extents are computed beforehand and matched to the roads by order
 * alone.
 */
#include "platform/render/TerrainMesh.h"

#include "platform/render/MeshParams.h"
#include "platform/render/Primitives.h"
#include "platform/render/RoadMesh.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace tk {

namespace {

// Turns a grid corner and a seed into a repeatable value from 0 to 1. The arithmetic is unsigned
// so that overflow wraps, which signed integers do not guarantee.
float hash(int x, int z, int seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(z) * 668265263u + uint32_t(seed) * 2147483647u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Only 24 bits are kept, as many as a float holds exactly.
    return float((h ^ (h >> 16)) & 0xffffff) / float(0xffffff);
}

float valueNoise(float x, float z, int seed) {
    // Floor, not truncation, keeps cells even below zero: x -0.25 falls in cell -1 with fx 0.75.
    const int xi = int(std::floor(x)), zi = int(std::floor(z));
    const float fx = x - float(xi), fz = z - float(zi);
    // The smoothed weights have zero slope at both ends, so neighbouring cells join without a
    // crease.
    const float u = fx * fx * (3 - 2 * fx), v = fz * fz * (3 - 2 * fz);
    const float a = hash(xi, zi, seed), b = hash(xi + 1, zi, seed);
    const float c = hash(xi, zi + 1, seed), d = hash(xi + 1, zi + 1, seed);
    return glm::mix(glm::mix(a, b, u), glm::mix(c, d, u), v);
}

float fbm(float x, float z, int seed) {
    float sum = 0, amp = 0.5f, freq = 1;
    for (int o = 0; o < 4; ++o) {
        sum += amp * valueNoise(x * freq, z * freq, seed + o * 17);
        amp *= 0.5f;
        freq *= 2.03f;
    }
    // The four amplitudes 0.5, 0.25, 0.125 and 0.0625 add up to 0.9375, so this brings the sum
    // back to 0..1.
    return sum / 0.9375f;
}

// Measures in plan, ignoring height, and returns through yOnLine the line's height at the nearest
// point. A line of fewer than two points gives 1e30 and height 0.
float distanceToLine(const std::vector<Vec3>& line, float x, float z, float& yOnLine) {
    float best = 1e30f;
    yOnLine = 0;
    const Vec2 p{x, z};
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const Vec2 a{line[i].x, line[i].z}, b{line[i + 1].x, line[i + 1].z};
        const Vec2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        // The clamp keeps the nearest point on the segment: from (0,0) to (10,0), the point (13,4)
        // gives 1.3, cut to 1, and distance 5. A segment of no length uses its start instead of
        // dividing by zero.
        const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0;
        const float dist = glm::length(p - (a + ab * t));
        if (dist < best) {
            best = dist;
            yOnLine = glm::mix(line[i].y, line[i + 1].y, t);
        }
    }
    return best;
}

// A road's extent on the ground, widened by the reach of its blend into the hills.
struct RoadReach {
    // The bounds start inside out, so the first point sets all four.
    float x0 = 1e30f, x1 = -1e30f, z0 = 1e30f, z1 = -1e30f;
    bool outside(float x, float z) const { return x < x0 || x > x1 || z < z0 || z > z1; }
};

RoadReach roadReach(const std::vector<Vec3>& line, float halfWidth) {
    RoadReach r;
    for (const Vec3& p : line) {
        r.x0 = std::min(r.x0, p.x), r.x1 = std::max(r.x1, p.x);
        r.z0 = std::min(r.z0, p.z), r.z1 = std::max(r.z1, p.z);
    }
    // The blend ends 14 m past the road's edge; a metre more keeps rounding on the safe side.
    const float reach = halfWidth + 14.0f + 1.0f;
    r.x0 -= reach, r.x1 += reach, r.z0 -= reach, r.z1 += reach;
    return r;
}

// The reach of d.road first (if any), then of each of d.roads.
std::vector<RoadReach> roadReaches(const TerrainDesc& d) {
    std::vector<RoadReach> out;
    // The test for two points and the order must match heightAt, which takes these entries by
    // position.
    if (d.road.size() >= 2) out.push_back(roadReach(d.road, d.roadHalfWidth));
    for (const TerrainDesc::Road& r : d.roads)
        if (r.line.size() >= 2) out.push_back(roadReach(r.line, r.halfWidth));
    return out;
}

// The reaches must come from roadReaches for the same d.
float heightAt(const TerrainDesc& d, const std::vector<RoadReach>& reaches, float x, float z) {
    const float scale = 1.0f / 90.0f;
    float h = d.base + d.height * (fbm(x * scale, z * scale, d.seed) - 0.35f);
    // Hollows are cut off at 0.15 of the height below base: with base 0 and height 20, noise of
    // 0.1 gives -5, raised to -3.
    h = std::max(h, d.base - d.height * 0.15f);
    // Keep the centre flat, and blend into the hills over a ring.
    if (d.flatRadius > 0) {
        const float r = std::sqrt(x * x + z * z);
        // The ring is 0.8 of the radius plus 10 wide: a flat radius of 50 blends from 50 to 100,
        // and is halfway at 75.
        const float t = std::clamp((r - d.flatRadius) / (d.flatRadius * 0.8f + 10), 0.0f, 1.0f);
        h = glm::mix(d.base, h, t * t * (3 - 2 * t));
    }
    if (d.gentle > 0) {
        // Swells rise only where the noise exceeds 0.45 and are full at 0.85. Added after the flat
        // centre, they can lift that too.
        const float m = std::clamp((fbm(x / 70.0f, z / 70.0f, d.seed + 5) - 0.45f) / 0.4f, 0.0f, 1.0f);
        h += d.gentle * m * m * (3 - 2 * m);
    }
    // Counts followRoad calls; it advances even when a road is skipped as out of reach, which
    // keeps roads and reaches paired.
    size_t road = 0;
    auto followRoad = [&](const std::vector<Vec3>& line, float halfWidth) {
        // Beyond a road's reach the blend is all hills (mix(a, b, 1) is b): the same height
        // without measuring the distance to each of its segments.
        if (reaches[road++].outside(x, z)) return;
        float roadY = 0;
        const float dist = distanceToLine(line, x, z, roadY);
        const float t = std::clamp((dist - halfWidth) / 14.0f, 0.0f, 1.0f);
        // Up to halfWidth the ground lies 0.25 below the road's centre line, leaving room for the
        // road's own surface; at 7 m past that it is midway to the hills.
        h = glm::mix(roadY - 0.25f, h, t * t * (3 - 2 * t));
    };
    if (d.road.size() >= 2) followRoad(d.road, d.roadHalfWidth);
    for (const TerrainDesc::Road& r : d.roads)
        if (r.line.size() >= 2) followRoad(r.line, r.halfWidth);
    // Each flat holds its centre in x and y and its size in z and w. Coming last, flats win over
    // roads, and they level to base.
    for (const Vec4& f : d.flats) {
        // Level inside the rectangle, blending back over 12 m around it.
        const float ox = std::max(0.0f, std::abs(x - f.x) - f.z * 0.5f), oz = std::max(0.0f, std::abs(z - f.y) - f.w * 0.5f);
        const float t = std::clamp(std::sqrt(ox * ox + oz * oz) / 12.0f, 0.0f, 1.0f);
        h = glm::mix(d.base, h, t * t * (3 - 2 * t));
    }
    return h;
}

} // namespace

// Works out the road reaches anew on each call, whereas terrainMesh does so once for the whole
// grid.
float terrainHeight(const TerrainDesc& d, float x, float z) { return heightAt(d, roadReaches(d), x, z); }

MeshData terrainMesh(const TerrainDesc& d) {
    const std::vector<RoadReach> reaches = roadReaches(d);
    MeshData grid;
    const int n = std::max(2, d.resolution);
    const float step = d.size / float(n), half = d.size * 0.5f;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const float x = -half + float(i) * step, z = -half + float(j) * step;
            const float y = heightAt(d, reaches, x, z);
            // Grass that darkens and browns with height, with a little noise per vertex.
            const float k = std::clamp((y - d.base) / std::max(d.height, 0.01f), 0.0f, 1.0f);
            const float jitter = 0.92f + 0.16f * valueNoise(x * 0.21f, z * 0.21f, d.seed + 99);
            Color c = glm::mix(d.grass, Color(0.45f, 0.47f, 0.30f, 1), k * 0.8f) * jitter;
            // The jitter scaled alpha as well, so it is set back to opaque.
            c.a = 1;
            grid.addVertex({x, y, z}, {0, 1, 0}, {x / 8, z / 8}, c);
        }
    const int row = n + 1;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // The corners go round the cell from a. Starting the same round at b keeps the winding
            // and moves the diagonal.
            const uint32_t a = uint32_t(j * row + i), b = a + 1, c = a + uint32_t(row) + 1, e = a + uint32_t(row);
            // Alternate the diagonal, so the facets do not all lean one way (the physics cuts its
            // height grid of the ground the same way).
            if ((i + j) % 2) grid.addQuad(a, b, c, e);
            else grid.addQuad(b, c, e, a);
        }
    // The grid shares vertices between cells, so it is flattened only once all quads are in.
    primitives::flatten(grid);
    return grid;
}

// Absent parameters keep the TerrainDesc defaults. On failure error is set and out is left as it
// was.
bool buildTerrainMesh(MeshParams& p, const std::filesystem::path& contentDir, MeshData& out, std::string& error) {
    TerrainDesc d;
    d.size = p.number("size", d.size);
    d.resolution = p.integer("res", d.resolution);
    d.height = p.number("height", d.height);
    d.seed = p.integer("seed", d.seed);
    d.flatRadius = p.number("flat", d.flatRadius);
    d.base = p.number("base", d.base);
    d.grass = p.color("colour", d.grass);
    if (p.has("road")) {
        RoadDesc road;
        if (!readRoadFile(contentDir / p.text("road"), road, error)) return false;
        d.road = roadCentreLine(road);
        // The levelled strip is 2.5 wider than the road on each side: a width of 8 gives 6.5.
        d.roadHalfWidth = road.width * 0.5f + 2.5f;
    }
    // This fills the same fields as "road", so it wins when both are given.
    if (p.has("roadpoints")) {
        RoadDesc road;
        if (!readPoints("roadpoints", p.text("roadpoints"), road.points, error)) return false;
        road.width = p.number("roadwidth", road.width);
        if (!checkRoad(road, error)) {
            error = "roadpoints: " + error;
            return false;
        }
        d.road = roadCentreLine(road);
        d.roadHalfWidth = road.width * 0.5f + 2.5f;
    }
    if (p.has("roads")) {
        std::stringstream files(p.text("roads"));
        std::string file;
        while (std::getline(files, file, ';')) {
            RoadDesc road;
            if (!readRoadFile(contentDir / file, road, error)) return false;
            d.roads.push_back({roadCentreLine(road), road.width * 0.5f + 2.5f});
        }
    }
    if (p.has("flats")) {
        std::stringstream all(p.text("flats"));
        std::string item;
        while (std::getline(all, item, ';')) {
            std::stringstream one(item);
            Vec4 f;
            // An item must be exactly four numbers: after them only white space may follow, so "0
            // 0 20 10 5" is refused.
            if (!(one >> f.x >> f.y >> f.z >> f.w) || !(one >> std::ws).eof() || f.z <= 0 || f.w <= 0) {
                error = "flats: expected \"x z width depth;...\" with sizes above 0, found \"" + item + "\"";
                return false;
            }
            d.flats.push_back(f);
        }
    }
    d.gentle = p.number("gentle", d.gentle);
    // This must precede terrainMesh, whose vertex count grows with the square of res: 1024 already
    // means 1025 x 1025 grid points.
    if (d.size <= 0 || d.resolution < 2 || d.resolution > 1024) {
        error = "size must be above 0 and res within 2..1024";
        return false;
    }
    out = terrainMesh(d);
    return true;
}

} // namespace tk
