/*
 * Turns a road description, taken from a JSON file, from mesh-name keys or from both, into one
 * coloured triangle mesh. buildRoadMesh runs the whole path: the file first, then the keys that
 * override it, then checkRoad, and roadMesh last. roadMesh smooths the points into a centre line,
 * gives each sample a banked frame and a running distance, and lays strips between lateral offsets
 * over those frames. All strips share the same samples, so surfaces side by side meet along their
 * edges. roadMesh itself tests only for fewer than two points, so the limits must be checked
 * before it. Failures return false with a message in error.
 */
#include "platform/render/RoadMesh.h"

#include "platform/core/ContentFile.h"

#include "platform/render/MeshParams.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <sstream>

namespace tk {

namespace {

const Color kAsphalt{0.23f, 0.24f, 0.26f, 1};
const Color kPaint{0.93f, 0.93f, 0.90f, 1};
const Color kPaintYellow{0.95f, 0.78f, 0.20f, 1};
const Color kKerb{0.72f, 0.71f, 0.68f, 1};
const Color kPavement{0.6f, 0.59f, 0.56f, 1};
const Color kShoulder{0.42f, 0.38f, 0.32f, 1};

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the tangents, so consecutive segments
// join without a kink. Halfway the weights are -1/16, 9/16, 9/16 and -1/16.
Vec3 catmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

// A cross-section of the road. The three axes are unit vectors at right angles, with the banking
// already in right and up; dist is the metres along the centre line from the first sample.
struct Sample {
    Vec3 pos, forward, right, up;
    float dist = 0;
};

// Needs a centre line of at least two samples, which roadMesh makes sure of. The direction at a
// sample runs from the one before to the one after. A closed line ends on a copy of its first
// sample, so the neighbours across the seam are n - 2 and 1.
std::vector<Sample> samples(const RoadDesc& d) {
    std::vector<float> segmentOf;
    const std::vector<Vec3> line = roadCentreLine(d, &segmentOf);
    const size_t n = line.size();
    std::vector<Sample> out(n);
    float dist = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vec3 prev = (i > 0) ? line[i - 1] : (d.closed ? line[n - 2] : line[i]);
        const Vec3 next = (i + 1 < n) ? line[i + 1] : (d.closed ? line[1] : line[i]);
        Vec3 f = next - prev;
        // Neighbours that coincide give no direction, and normalising a zero vector would spread
        // NaN through the mesh. The next step guards a vertical direction in the same way, as its
        // cross product with up is zero.
        if (glm::length(f) < 1e-6f) f = kForward;
        f = glm::normalize(f);
        Vec3 r = glm::cross(kUp, f);
        r = glm::length(r) < 1e-6f ? kRight : glm::normalize(r);
        // Banking: interpolate the control points' angles along the samples.
        float bank = 0;
        if (!d.bank.empty()) {
            const float k = i < segmentOf.size() ? segmentOf[i] : 0.0f;
            // The whole part of k picks the control point and its fraction blends towards the
            // next: with angles 0 and 5, k = 0.25 gives 1.25 degrees. Both indices are clamped, so
            // a list shorter than the points holds its last angle from there on.
            const size_t a = std::min(size_t(k), d.bank.size() - 1), b = std::min(a + 1, d.bank.size() - 1);
            bank = glm::mix(d.bank[a], d.bank[b], k - float(size_t(k)));
        }
        // Turning by the negative angle about the forward axis dips the right side, so a positive
        // bank lifts the left edge.
        const Quat q = glm::angleAxis(glm::radians(-bank), f);
        r = q * r;
        if (i > 0) dist += glm::length(line[i] - line[i - 1]);
        out[i] = {line[i], f, r, glm::normalize(glm::cross(f, r)), dist};
    }
    return out;
}

// One strip along the road between two lateral offsets (metres from the centre, + right).
// Samples inside a junction's clear area get no kerbs, pavement or paint.
using Skip = std::vector<bool>;

// Lays one quad per pair of samples, from offset `from` at height lift0 to offset `to` at height
// lift1. `from` must be the smaller offset: the corner order follows it, while the normal is
// turned upwards either way. A dashLen of 0 means an unbroken strip, and a null skip leaves
// nothing out.
void strip(MeshData& m, const std::vector<Sample>& s, float from, float to, float lift0, float lift1,
           const std::function<Color(size_t, float)>& color, float dashLen = 0, float gapLen = 0,
           const Skip* skip = nullptr) {
    for (size_t i = 0; i + 1 < s.size(); ++i) {
        // One marked end is enough to drop the segment, so nothing drawn reaches into the marked
        // samples.
        if (skip && ((*skip)[i] || (*skip)[i + 1])) continue;
        float d0 = s[i].dist, d1 = s[i + 1].dist;
        if (dashLen > 0) {
            const float period = dashLen + gapLen;
            // Draw only the part of this segment that lies inside a dash.
            const float phase = std::fmod(d0, period);
            if (phase >= dashLen) continue;
            // With 3 m dashes and 4 m gaps, a segment from 9 to 11.5 m starts 2 m into its dash.
            // It is cut at 10 m, and t1 below becomes 0.4.
            d1 = std::min(d1, d0 + (dashLen - phase));
        }
        // Samples at the same place would divide by zero; such a segment counts as whole.
        const float t1 = (s[i + 1].dist - s[i].dist) > 1e-6f ? (d1 - s[i].dist) / (s[i + 1].dist - s[i].dist) : 1;
        auto at = [&](float t, float off, float lift) {
            const Vec3 p = glm::mix(s[i].pos, s[i + 1].pos, t);
            // A blend of two unit vectors is shorter than one, so it is normalised again or the
            // offsets would shrink between samples.
            const Vec3 r = glm::normalize(glm::mix(s[i].right, s[i + 1].right, t));
            const Vec3 u = glm::normalize(glm::mix(s[i].up, s[i + 1].up, t));
            return p + r * off + u * lift;
        };
        const Vec3 a = at(0, from, lift0), b = at(0, to, lift1), c = at(t1, to, lift1), e = at(t1, from, lift0);
        // The flat normal of the quad, flipped where needed to the side the road's up axis points
        // to.
        const Vec3 n = glm::normalize(glm::cross(b - a, e - a)) * (glm::dot(glm::cross(b - a, e - a), s[i].up) >= 0 ? 1.0f : -1.0f);
        const Color col = color(i, d0);
        const float w = std::abs(to - from);
        // Each quad has its own four vertices, so its colour and normal stay flat. The second
        // texture coordinate is distance divided by strip width, which keeps a texture's
        // proportions on wide and narrow strips alike.
        const uint32_t i0 = m.addVertex(a, n, {0, d0 / std::max(w, 0.01f)}, col);
        const uint32_t i1 = m.addVertex(b, n, {1, d0 / std::max(w, 0.01f)}, col);
        const uint32_t i2 = m.addVertex(c, n, {1, d1 / std::max(w, 0.01f)}, col);
        const uint32_t i3 = m.addVertex(e, n, {0, d1 / std::max(w, 0.01f)}, col);
        m.addQuad(i0, i1, i2, i3);
    }
}

} // namespace

// Appends to out, so callers clear it first, and after an error the points read so far stay in it.
// The length test bounds the parsing work; the exact count is left to checkRoad. A trailing
// semicolon is accepted, but an empty item between two is an error.
bool readPoints(const std::string& key, const std::string& text, std::vector<Vec3>& out, std::string& error) {
    if (text.size() > kRoadMaxPoints * 64) {
        error = key + ": longer than " + std::to_string(kRoadMaxPoints) + " points could be";
        return false;
    }
    std::stringstream all(text);
    std::string item;
    while (std::getline(all, item, ';')) {
        std::stringstream one(item);
        std::vector<float> v;
        float f;
        while (one >> f) v.push_back(f);
        // The number loop also stops at text that is no number. Only reaching the end of the item
        // shows that all of it was read, so "1 2 x" is refused.
        if (!one.eof() || (v.size() != 2 && v.size() != 3)) {
            error = key + ": expected \"x y z;x y z;...\" (or \"x z\"), found \"" + item + "\"";
            return false;
        }
        out.push_back(v.size() == 3 ? Vec3(v[0], v[1], v[2]) : Vec3(v[0], 0, v[1]));
    }
    return true;
}

// Fewer than two points come back unchanged, with segmentOf untouched. Otherwise segmentOf gets
// one entry per sample, appended: 2.5 is halfway between points 2 and 3.
std::vector<Vec3> roadCentreLine(const RoadDesc& d, std::vector<float>* segmentOf) {
    std::vector<Vec3> p = d.points;
    if (p.size() < 2) return p;
    // At least one sample a segment, so the division by count below is never by zero.
    const size_t per = size_t(std::max(1, d.smooth));
    const size_t n = p.size();
    const size_t segments = d.closed ? n : n - 1;
    // The spline needs a point beyond each end. A closed road wraps around; n is added because the
    // remainder of a negative number is negative in C++, so with four points -1 becomes 3. An open
    // road mirrors the neighbour: ends at 0 and 10 give -10 and 20.
    auto pt = [&](long i) {
        if (d.closed) return p[size_t((i % long(n) + long(n)) % long(n))];
        if (i < 0) return p[0] * 2.0f - p[1];
        if (i >= long(n)) return p[n - 1] * 2.0f - p[n - 2];
        return p[size_t(i)];
    };
    std::vector<Vec3> out;
    for (size_t s = 0; s < segments; ++s) {
        // At least `smooth` samples a segment, and no more than 2.5 m apart: curves stay round
        // and the kerbs can change colour every sample.
        const float len = glm::length(pt(long(s) + 1) - pt(long(s)));
        // With smooth at 6, a 10 m segment gets 6 samples, since 4 would do for the spacing, and
        // an 80 m one gets 32.
        const size_t count = std::max(per, size_t(std::ceil(len / 2.5f)));
        for (size_t k = 0; k < count; ++k)
        {
            // t stops short of 1, because the next segment starts with that same point; the last
            // one is added after the loop.
            out.push_back(catmullRom(pt(long(s) - 1), pt(long(s)), pt(long(s) + 1), pt(long(s) + 2), float(k) / float(count)));
            if (segmentOf) segmentOf->push_back(float(s) + float(k) / float(count));
        }
    }
    out.push_back(d.closed ? out.front() : p.back());
    if (segmentOf) segmentOf->push_back(float(segments));
    return out;
}

MeshData roadMesh(const RoadDesc& d) {
    MeshData m;
    if (d.points.size() < 2) return m;
    const std::vector<Sample> s = samples(d);
    const float h = d.width * 0.5f;
    auto solid = [](Color c) { return [c](size_t, float) { return c; }; };
    // The asphalt takes no skip list, so it runs on through junctions.
    strip(m, s, -h, h, 0, 0, [](size_t i, float) {
        // A faint variation along the road keeps the asphalt from looking like plastic.
        const float v = 0.97f + 0.03f * float((i * 7919) % 5) / 4.0f;
        return Color(kAsphalt.r * v, kAsphalt.g * v, kAsphalt.b * v, 1);
    });
    // A junction keeps x, z and radius in the vector's x, y and z, so j.y is a world z and j.z the
    // radius. Height plays no part in the distance.
    Skip skip(s.size(), false);
    for (size_t i = 0; i < s.size(); ++i)
        for (const Vec3& j : d.junctions)
            if (glm::length(Vec2(s[i].pos.x - j.x, s[i].pos.z - j.y)) < j.z) skip[i] = true;
    if (d.markings) {
        const float lift = 0.012f, line = 0.16f, inset = 0.35f;
        // The 12 mm lift keeps the paint out of the asphalt's plane, where the two would flicker
        // against each other. On a 9 m road the left line runs from -4.15 to -3.99 m.
        strip(m, s, -h + inset, -h + inset + line, lift, lift, solid(kPaint), 0, 0, &skip);
        strip(m, s, h - inset - line, h - inset, lift, lift, solid(kPaint), 0, 0, &skip);
        strip(m, s, -line * 0.6f, line * 0.6f, lift, lift, solid(kPaintYellow), 3.0f, 4.0f, &skip);
    }
    // Where the shoulders begin, to either side: 4.5 m on a 9 m road, or 7.75 m with kerbs and a 3
    // m pavement.
    float edge = h;
    const float kh = 0.14f;
    if (d.kerbs) {
        // A kerb stone's face, its top, then the pavement behind it at the same height.
        const float kw = 0.25f, pw = std::max(0.0f, d.pavement);
        auto stone = [](size_t i, float) {
            const float v = (i % 2) ? 1.0f : 0.93f;
            return Color(kKerb.r * v, kKerb.g * v, kKerb.b * v, 1);
        };
        // Without the 3 cm of lean the face would stand upright, and strip could not tell from the
        // up axis which way its normal should point.
        strip(m, s, -h - 0.03f, -h, kh, 0, stone, 0, 0, &skip); // the faces lean back a little
        strip(m, s, h, h + 0.03f, 0, kh, stone, 0, 0, &skip);
        strip(m, s, -h - kw, -h, kh, kh, stone, 0, 0, &skip);
        strip(m, s, h, h + kw, kh, kh, stone, 0, 0, &skip);
        // A strip of no width would have quads without area, and so without a normal.
        if (pw > 0) {
            auto slab = [](size_t i, float) {
                const float v = 0.96f + 0.04f * float((i * 31) % 3) / 2.0f;
                return Color(kPavement.r * v, kPavement.g * v, kPavement.b * v, 1);
            };
            strip(m, s, -h - kw - pw, -h - kw, kh, kh, slab, 0, 0, &skip);
            strip(m, s, h + kw, h + kw + pw, kh, kh, slab, 0, 0, &skip);
        }
        edge = h + kw + pw;
    }
    // Gravel shoulders sloping down, so the ribbon meets the ground without a visible gap (the
    // asphalt's own edge where a junction leaves out the kerbs).
    const float sh = 1.2f;
    // The reverse of skip: strips given this list are drawn inside the junctions' clear areas.
    Skip keep(s.size(), false);
    for (size_t i = 0; i < s.size(); ++i) keep[i] = !skip[i];
    // Without kerbs the shoulder starts at the asphalt's own edge and height, so it need not break
    // at junctions.
    const Skip* kerbed = d.kerbs ? &skip : nullptr;
    strip(m, s, -edge - sh, -edge, -d.skirt, d.kerbs ? kh : 0, solid(kShoulder), 0, 0, kerbed);
    strip(m, s, edge, edge + sh, d.kerbs ? kh : 0, -d.skirt, solid(kShoulder), 0, 0, kerbed);
    if (d.kerbs && !d.junctions.empty()) {
        strip(m, s, -h - sh, -h, -d.skirt, 0, solid(kShoulder), 0, 0, &keep);
        strip(m, s, h, h + sh, 0, -d.skirt, solid(kShoulder), 0, 0, &keep);
    }
    m.computeBounds();
    return m;
}

// Only points is required; keys that are absent leave the values already in d. After a failure d
// may be partly filled, so it should not be used.
bool readRoadFile(const std::filesystem::path& file, RoadDesc& d, std::string& error) {
    std::string text;
    if (!readContentFile(file, text, error)) {
        error = file.string() + ": cannot open the road file";
        return false;
    }
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        error = file.string() + ": not valid JSON (" + e.what() + ")";
        return false;
    }
    // Always returns false, so a check can report and leave in one statement.
    auto bad = [&](const std::string& key, const std::string& what) {
        error = file.string() + ": " + key + ": " + what;
        return false;
    };
    // Beyond a float's range reads as its largest value, which the range check then refuses.
    auto real = [](const nlohmann::json& v) { return float(std::clamp(v.get<double>(), -double(FLT_MAX), double(FLT_MAX))); };
    // Types are tested before values are read: the library throws on a wrong type, and only the
    // parsing above is inside a try.
    if (!j.is_object()) return bad("(root)", "expected an object");
    if (!j.contains("points") || !j["points"].is_array()) return bad("points", "expected an array of [x, y, z]");
    d.points.clear();
    for (size_t i = 0; i < j["points"].size(); ++i) {
        const auto& p = j["points"][i];
        if (!p.is_array() || (p.size() != 3 && p.size() != 2)) return bad("points[" + std::to_string(i) + "]", "expected [x, y, z]");
        for (auto& v : p) if (!v.is_number()) return bad("points[" + std::to_string(i) + "]", "expected numbers");
        d.points.push_back(p.size() == 3 ? Vec3(real(p[0]), real(p[1]), real(p[2])) : Vec3(real(p[0]), 0, real(p[1])));
    }
    // An absent key counts as success and keeps the default; flag does the same.
    auto num = [&](const char* key, float& v) {
        if (!j.contains(key)) return true;
        if (!j[key].is_number()) return bad(key, "expected a number");
        v = real(j[key]);
        return true;
    };
    auto flag = [&](const char* key, bool& v) {
        if (!j.contains(key)) return true;
        if (!j[key].is_boolean()) return bad(key, "expected true or false");
        v = j[key].get<bool>();
        return true;
    };
    float smooth = float(d.smooth);
    if (!num("width", d.width) || !num("skirt", d.skirt) || !num("pavement", d.pavement) || !num("smooth", smooth) || !flag("kerbs", d.kerbs) ||
        !flag("closed", d.closed) || !flag("markings", d.markings))
        return false;
    d.smooth = int(smooth);
    if (j.contains("junctions")) {
        if (!j["junctions"].is_array()) return bad("junctions", "expected an array of [x, z, radius]");
        d.junctions.clear();
        for (size_t i = 0; i < j["junctions"].size(); ++i) {
            const auto& q = j["junctions"][i];
            if (!q.is_array() || q.size() != 3 || !q[0].is_number() || !q[1].is_number() || !q[2].is_number())
                return bad("junctions[" + std::to_string(i) + "]", "expected [x, z, radius]");
            d.junctions.push_back({q[0].get<float>(), q[1].get<float>(), q[2].get<float>()});
        }
    }
    if (j.contains("bank")) {
        if (!j["bank"].is_array()) return bad("bank", "expected an array of degrees");
        d.bank.clear();
        for (auto& v : j["bank"]) {
            if (!v.is_number()) return bad("bank", "expected numbers");
            d.bank.push_back(real(v));
        }
    }
    // The file has to be a valid road by itself, even when keys in the mesh name replace parts of
    // it later.
    if (!checkRoad(d, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

// out is written only on success. Points in the name replace the file's whole list but leave its
// bank angles, so a file with five angles and a name with three points is refused by checkRoad.
bool buildRoadMesh(MeshParams& p, const std::filesystem::path& contentDir, MeshData& out, std::string& error) {
    RoadDesc d;
    if (p.has("file") && !readRoadFile(contentDir / p.text("file"), d, error)) return false;
    if (p.has("points")) {
        d.points.clear();
        if (!readPoints("points", p.text("points"), d.points, error)) return false;
    }
    if (p.has("bank")) {
        std::stringstream in(p.text("bank"));
        d.bank.clear();
        float v;
        while (in >> v) d.bank.push_back(v);
        if (!in.eof()) {
            error = "bank: expected degrees separated by spaces, found \"" + p.text("bank") + "\"";
            return false;
        }
    }
    d.width = p.number("width", d.width);
    d.kerbs = p.integer("kerbs", d.kerbs ? 1 : 0) != 0;
    d.closed = p.integer("closed", d.closed ? 1 : 0) != 0;
    d.markings = p.integer("markings", d.markings ? 1 : 0) != 0;
    d.smooth = p.integer("smooth", d.smooth);
    d.skirt = p.number("skirt", d.skirt);
    // The readers above report through p's error, so one test after the last of them covers them
    // all.
    if (!p.error().empty()) {
        error = p.error();
        return false;
    }
    if (!checkRoad(d, error)) return false;
    out = roadMesh(d);
    return true;
}

// The float limits are written as a negated "within range", because a NaN fails every comparison
// and is refused that way; a plain "too large" test would let it through.
bool checkRoad(const RoadDesc& d, std::string& error) {
    auto bad = [&](const std::string& what) {
        error = what;
        return false;
    };
    if (d.points.size() < 2) return bad("a road needs at least two points (give file= or points=)");
    if (d.points.size() > kRoadMaxPoints) return bad("points: at most " + std::to_string(kRoadMaxPoints) + " points");
    float length = 0;
    for (size_t i = 0; i < d.points.size(); ++i) {
        const Vec3& q = d.points[i];
        for (int k = 0; k < 3; ++k)
            if (!(std::fabs(q[k]) <= kRoadMaxCoordinate))
                return bad("points[" + std::to_string(i) + "]: each coordinate must be within " +
                           std::to_string(int(kRoadMaxCoordinate)) + " m of the origin");
        if (i > 0) length += glm::length(q - d.points[i - 1]);
    }
    if (length > kRoadMaxLength) return bad("points: the road is longer than " + std::to_string(int(kRoadMaxLength / 1000)) + " km");
    if (!(d.width > 0 && d.width <= 100)) return bad("width: must be above 0 and at most 100 m");
    if (!(d.skirt >= 0 && d.skirt <= 50)) return bad("skirt: must be from 0 to 50 m");
    if (d.smooth < 1 || d.smooth > 64) return bad("smooth: must be from 1 to 64");
    // Fewer angles than points are fine, as samples holds the last one.
    if (d.bank.size() > d.points.size()) return bad("bank: more values than points");
    for (float b : d.bank)
        if (!(std::fabs(b) <= 60)) return bad("bank: each value must be within 60 degrees");
    return true;
}

} // namespace tk
