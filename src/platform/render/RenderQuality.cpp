#include "platform/render/RenderQuality.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace tk {

RenderQuality RenderQuality::of(Level level) {
    RenderQuality q;
    q.level = level;
    switch (level) {
    case Level::Low:
        // No multisampling; the 3D view at three quarters of the size (a little over half the
        // pixels), lit once a vertex; a quarter of the shadow map's texels and one shadow
        // comparison; a map redrawn every fourth frame without the streets' small triangles;
        // no specks under two pixels, no small triangles of the streets beyond 150 m (under two
        // pixels there) and nothing past the fog's end.
        q.msaaSamples = 0;
        q.renderScale = 0.75f;
        q.shadowMapSize = 1024;
        q.shadowTaps = 1;
        q.perVertexLight = true;
        q.textureCameraInterval = 4;
        q.coarseTextureCameras = true;
        q.smallestPixels = 2.0f;
        q.endAtFog = true;
        q.detailDistance = 150;
        break;
    case Level::Medium:
        q.msaaSamples = 2;
        q.shadowMapSize = 2048;
        q.shadowTaps = 4;
        q.textureCameraInterval = 2;
        q.smallestPixels = 1.0f;
        break;
    case Level::High:
        break;
    }
    return q;
}

namespace {
bool readInt(const std::string& s, int lo, int hi, int& out) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}
} // namespace

RenderQuality RenderQuality::choose(const std::string& quality, const std::string& msaa, const std::string& shadowMapSize,
                                    bool softwareRasteriser, std::string& problem) {
    problem.clear();
    Level level = softwareRasteriser ? Level::Low : Level::High;
    if (quality == "low") level = Level::Low;
    else if (quality == "medium") level = Level::Medium;
    else if (quality == "high") level = Level::High;
    else if (!quality.empty()) problem = "quality must be low, medium or high, found \"" + quality + "\"";
    RenderQuality q = of(level);
    if (!msaa.empty() && !readInt(msaa, 0, 16, q.msaaSamples))
        problem = "msaa must be a number of samples from 0 to 16, found \"" + msaa + "\"";
    if (!shadowMapSize.empty() && !readInt(shadowMapSize, 256, 8192, q.shadowMapSize))
        problem = "shadowMapSize must be from 256 to 8192, found \"" + shadowMapSize + "\"";
    return q;
}

bool RenderQuality::isSoftwareRasteriser(const std::string& glRenderer) {
    std::string r = glRenderer;
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "swiftshader", "software"})
        if (r.find(name) != std::string::npos) return true;
    return false;
}

const char* RenderQuality::name() const {
    switch (level) {
    case Level::Low: return "low";
    case Level::Medium: return "medium";
    default: return "high";
    }
}

} // namespace tk
