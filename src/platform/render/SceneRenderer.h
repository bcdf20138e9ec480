#pragma once
// The 3D part of a frame: for one camera, the sun's shadow map, the sky, then every mesh
// renderer the camera sees, opaque ones first and see-through ones back to front.
#include "platform/core/Math.h"
#include "platform/render/ParticleRenderer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tk {

class Camera;
class Engine;
struct Frustum;
class MeshRenderer;
class TextureCache;
struct MeshData;

class SceneRenderer {
public:
    struct Counters {
        int drawCalls = 0, drawn = 0, culled = 0;
        long triangles = 0; // every triangle sent, the shadow pass's included
        long shadowTriangles = 0;
    };
    // What one camera's drawing may spend.
    struct Pass {
        bool shadows = true;
        float smallestPixels = 0; // things that would cover fewer pixels are left out
        bool endAtFog = false;    // nothing is drawn past the fog's end, where all is fog colour
        float detailDistance = 0; // beyond it, patches leave out their small triangles (0: never)
        bool coarse = false;      // every patch leaves them out (a map needs no details)
    };

    bool init(int shadowMapSize, int shadowTaps, bool perVertexLight, std::string& error);
    void forget();
    void release();

    // Collects the frame's mesh renderers once; every camera of the frame draws from the list.
    void beginFrame(Engine& engine);
    // Draws the camera's view into the bound framebuffer, within the given viewport.
    void drawCamera(Engine& engine, Camera& camera, int x, int y, int w, int h, const Pass& pass,
                    TextureCache& textures, Counters& counters);

private:
    // A large mesh (the terrain, long roads) is kept as patches of nearby triangles, each with
    // its own bounds, so that a camera draws only the patches it sees.
    struct Patch {
        int first = 0, count = 0; // a range of the index buffer
        int coarseCount = 0;      // its first triangles are the large ones: enough from afar
        Vec3 lo, hi;              // bounds in the mesh's own space
    };
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        unsigned uvVbo = 0;       // texture coordinates: made when a textured material draws it
        bool uvsFailed = false;   // its content could not be read again for them
        bool shortIndices = false; // 2-byte indices, else 4-byte
        int count = 0;
        std::vector<Patch> patches; // empty: drawn whole
    };
    struct Item {
        MeshRenderer* renderer;
        const MeshData* mesh;
        Mat4 model;
        Vec3 lo, hi;
    };
    // The mesh on the GPU, uploaded the first time it is asked for. Then the library lets go of
    // its vertex arrays, and builds them again should the GPU's copy be lost.
    GpuMesh* gpuMesh(const Item& it);
    void uploadUvs(GpuMesh& g, const MeshData& m);
    // Makes sure a mesh drawn with a texture has its texture coordinates on the GPU.
    bool ensureUvs(GpuMesh& g, const Item& it);
    // Draws the parts of a mesh inside the frustum; returns the triangles sent.
    // With maxDistance > 0, patches farther than that from `eye` are left out too; with
    // detailDistance > 0, those farther than that draw only their large triangles.
    // With a shadow box, `beforeDraw` hears before each draw whether its patches reach into the
    // box (where shadows can fall); without one, every draw is outside.
    int drawVisible(const GpuMesh& g, const Item& it, const Frustum& frustum, Counters& counters,
                    const Vec3& eye = Vec3(0), float maxDistance = 0, float detailDistance = 0,
                    const Frustum* shadowBox = nullptr, const std::function<void(bool)>& beforeDraw = {});
    void shadowPass(const std::vector<const Item*>& casters, const Mat4& lightViewProj, Counters& counters);

    std::unordered_map<uint64_t, GpuMesh> meshes_;
    Engine* engine_ = nullptr; // the engine of the frame, whose mesh library the meshes are from
    std::vector<Item> items_;
    unsigned shadowProgram_ = 0, skyProgram_ = 0;
    unsigned emptyVao_ = 0, shadowFbo_ = 0, shadowTexture_ = 0, repeatSampler_ = 0;
    int shadowSize_ = 2048;
    struct MeshUniforms {
        int model, normalMatrix, viewProj, lightViewProj, texScale, color, emissive, shininess, texture,
            sunDir, sunColor, shadowStrength, shadowMap, shadowTexel, skyColor, groundColor, fogColor, fogRange,
            fogOn, cameraPos, waves, time;
    };
    // The lit meshes' shader in eight builds: with or without the shadow lookup, the water's
    // ripples and mirror, a texture. A software rasteriser runs both sides of a branch for
    // every pixel, so a surface pays only for what it shows: a map's look from above or a
    // surface that takes no shadow skips the lookup, only water pays for the ripples and only
    // a textured material for the texture's lookup and its conversion to linear light.
    struct MeshProgram {
        unsigned id = 0;
        MeshUniforms u{};
    };
    static int programIndex(bool shadows, bool water, bool textured) {
        return (shadows ? 1 : 0) + (water ? 2 : 0) + (textured ? 4 : 0);
    }
    MeshProgram meshPrograms_[8];
    struct SkyUniforms {
        int invViewProj, cameraPos, top, horizon, ground, sunDir, sunColor, clouds, time;
    } su_{};
    int shadowModel_ = -1, shadowViewProj_ = -1;
    ParticleRenderer particles_;
};

} // namespace tk
