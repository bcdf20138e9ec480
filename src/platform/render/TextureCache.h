#pragma once
// Textures by content name: built-in pictures ("white", "star", ...), PNG files under the
// content folder ("textures/arrow.png", or just "arrow"), and render targets ("rt:minimap")
// that cameras draw into.
#include "platform/core/Math.h"

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace tk {

struct GpuTexture {
    unsigned id = 0;
    int width = 0;
    int height = 0;
    bool flipY = false;       // drawn by the GPU: its first row is the bottom of the picture
    Vec4 border{0, 0, 0, 0};  // nine-slice borders in pixels
};

struct RenderTarget {
    unsigned fbo = 0;
    unsigned depth = 0;
    GpuTexture texture;
};

class TextureCache {
public:
    using LogFn = std::function<void(const std::string&)>;
    TextureCache(std::filesystem::path contentDir, LogFn log);
    ~TextureCache();

    // The texture for a name; null (and logged once) when there is no such picture.
    const GpuTexture* get(const std::string& name);
    // The render target of a camera, made or resized as needed.
    RenderTarget& renderTarget(const std::string& name, int width, int height);

    // The context went away: forget every texture without deleting it.
    void forget();
    void release();

private:
    bool loadFile(const std::string& name, GpuTexture& out);
    std::filesystem::path contentDir_;
    LogFn log_;
    std::map<std::string, GpuTexture> textures_;
    std::map<std::string, RenderTarget> targets_;
    std::set<std::string> missing_;
};

// Uploads RGBA pixels (rows from the top) as a mip-mapped texture.
unsigned uploadTexture(const unsigned char* rgba, int width, int height, bool mipmaps);

} // namespace tk
