#pragma once
// How much the renderer spends on a frame. Software rasterisers (Mesa's llvmpipe on these
// machines, a browser without a GPU) pay for every pixel and every vertex on the CPU, so the
// game starts at "low" there and at "high" on a real GPU; the "quality" setting (low, medium,
// high) chooses one, and the older "msaa" and "shadowMapSize" settings still override theirs.
#include <string>

namespace tk {

struct RenderQuality {
    enum class Level { Low, Medium, High };
    Level level = Level::High;
    int msaaSamples = 4;          // 0: none
    float renderScale = 1;        // the 3D view's size to the frame's (the interface stays sharp)
    int shadowMapSize = 2048;
    int shadowTaps = 4;           // comparisons per pixel for soft shadow edges (1 or 4)
    bool perVertexLight = false;  // light each vertex, not each pixel (the shadow stays per pixel)
    int textureCameraInterval = 1; // texture cameras (the minimap) redraw every this many frames
    bool coarseTextureCameras = false; // and leave out the small triangles of large meshes
    float smallestPixels = 0;     // things that would cover fewer pixels than this are left out
    bool endAtFog = false;        // nothing is drawn past the fog's end
    float detailDistance = 0;     // metres; beyond, large meshes leave out their small triangles

    static RenderQuality of(Level level);
    // From the settings' values ("" where unset); a software rasteriser picks the default.
    // `problem` says what was wrong with a value that could not be used.
    static RenderQuality choose(const std::string& quality, const std::string& msaa, const std::string& shadowMapSize,
                                bool softwareRasteriser, std::string& problem);
    // Whether a GL_RENDERER string names a software rasteriser.
    static bool isSoftwareRasteriser(const std::string& glRenderer);
    const char* name() const;
};

} // namespace tk
