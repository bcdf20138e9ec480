#include "platform/render/SceneRenderer.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/GlUtil.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Particles.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shaders.h"
#include "platform/render/TextureCache.h"

#include "platform/render/Gl.h"
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <cmath>

namespace tk {

namespace {

// Approximates the sRGB curve by a power of 2.2 and drops alpha: 0.5 becomes about 0.22. Light,
// ambient and fog colours pass through it; material and sky colours go to the shaders as they are.
Vec3 toLinear(const Color& c) { return glm::pow(Vec3(c), Vec3(2.2f)); }

struct PackedVertex {
    Vec3 position;
    uint32_t normal;
    uint8_t color[4];
};
static_assert(sizeof(PackedVertex) == 20);

// x, y, z as signed 10-bit fractions (GL_INT_2_10_10_10_REV, read back normalised).
uint32_t packNormal(const Vec3& n) {
    auto part = [](float f) { return uint32_t(int(std::lround(std::clamp(f, -1.0f, 1.0f) * 511.0f)) & 0x3ff); };
    return part(n.x) | (part(n.y) << 10) | (part(n.z) << 20);
}

// Meshes with more triangles than this, spread wider than a patch, are drawn in patches.
constexpr size_t kPatchMinTriangles = 2048;
constexpr float kPatchSize = 40.0f;
// Triangles smaller than this (square metres) are details: from afar they cover under a pixel.
constexpr float kDetailArea = 0.5f;
// The shadow lookup starts a few centimetres off the surface (see the mesh shader): a box
// this much larger holds every lookup a surface can make.
constexpr float kShadowBoxMargin = 0.25f;

bool reachesShadowBox(const Frustum* box, const Vec3& lo, const Vec3& hi) {
    return box && box->sees(lo - Vec3(kShadowBoxMargin), hi + Vec3(kShadowBoxMargin));
}

} // namespace

bool SceneRenderer::init(int shadowMapSize, int shadowTaps, bool perVertexLight, std::string& error) {
    const std::string defines = "#define SHADOW_TAPS " + std::to_string(shadowTaps == 1 ? 1 : 4) + "\n" +
                                (perVertexLight ? "#define PER_VERTEX_LIGHT 1\n" : "");
    for (int index = 0; index < 8; ++index) {
        const bool shadows = index & 1, water = index & 2, textured = index & 4;
        const std::string d = defines + (shadows ? "#define SHADOWS 1\n" : "") + (water ? "#define WATER 1\n" : "") +
                              (textured ? "#define TEXTURED 1\n" : "");
        const unsigned p = gl::buildProgram("mesh", d + shaders::kMeshVertex, d + shaders::kMeshFragment, error);
        if (!p) return false;
        meshPrograms_[programIndex(shadows, water, textured)] = {
            p,
            {gl::uniform(p, "uModel"), gl::uniform(p, "uNormalMatrix"), gl::uniform(p, "uViewProj"),
             gl::uniform(p, "uLightViewProj"), gl::uniform(p, "uTexScale"), gl::uniform(p, "uColor"),
             gl::uniform(p, "uEmissive"), gl::uniform(p, "uShininess"), gl::uniform(p, "uTexture"),
             gl::uniform(p, "uSunDir"), gl::uniform(p, "uSunColor"), gl::uniform(p, "uShadowStrength"),
             gl::uniform(p, "uShadowMap"), gl::uniform(p, "uShadowTexel"), gl::uniform(p, "uSkyColor"),
             gl::uniform(p, "uGroundColor"), gl::uniform(p, "uFogColor"), gl::uniform(p, "uFogRange"),
             gl::uniform(p, "uFogOn"), gl::uniform(p, "uCameraPos"), gl::uniform(p, "uWaves"), gl::uniform(p, "uTime")}};
    }
    shadowProgram_ = gl::buildProgram("shadow", shaders::kShadowVertex, shaders::kShadowFragment, error);
    if (!shadowProgram_) return false;
    skyProgram_ = gl::buildProgram("sky", shaders::kSkyVertex, shaders::kSkyFragment, error);
    if (skyProgram_ && !particles_.init(error)) return false;
    if (!skyProgram_) return false;
    su_ = {gl::uniform(skyProgram_, "uInvViewProj"), gl::uniform(skyProgram_, "uCameraPos"), gl::uniform(skyProgram_, "uTop"),
           gl::uniform(skyProgram_, "uHorizon"), gl::uniform(skyProgram_, "uGround"), gl::uniform(skyProgram_, "uSunDir"),
           gl::uniform(skyProgram_, "uSunColor"), gl::uniform(skyProgram_, "uClouds"), gl::uniform(skyProgram_, "uTime")};
    shadowModel_ = gl::uniform(shadowProgram_, "uModel");
    shadowViewProj_ = gl::uniform(shadowProgram_, "uLightViewProj");
    glGenVertexArrays(1, &emptyVao_);

    shadowSize_ = std::max(256, shadowMapSize);
    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the shadow map framebuffer is incomplete";
        return false;
    }
    glGenSamplers(1, &repeatSampler_);
    glSamplerParameteri(repeatSampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(repeatSampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glSamplerParameteri(repeatSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(repeatSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return true;
}

void SceneRenderer::forget() {
    meshes_.clear();
    items_.clear();
    for (MeshProgram& p : meshPrograms_) p = {};
    shadowProgram_ = skyProgram_ = 0;
    emptyVao_ = shadowFbo_ = shadowTexture_ = repeatSampler_ = 0;
    particles_.forget();
}

void SceneRenderer::release() {
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        if (m.uvVbo) glDeleteBuffers(1, &m.uvVbo);
    }
    particles_.release();
    for (const MeshProgram& p : meshPrograms_)
        if (p.id) glDeleteProgram(p.id);
    if (shadowProgram_) glDeleteProgram(shadowProgram_);
    if (skyProgram_) glDeleteProgram(skyProgram_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
    if (repeatSampler_) glDeleteSamplers(1, &repeatSampler_);
    forget();
}

SceneRenderer::GpuMesh* SceneRenderer::gpuMesh(const Item& item) {
    const MeshData& m = *item.mesh;
    if (auto it = meshes_.find(m.id); it != meshes_.end()) return it->second.vao ? &it->second : nullptr;
    MeshLibrary& library = engine_->service<MeshLibrary>();
    const std::string& name = item.renderer->mesh.name;
    if (m.released) {
        // The GPU's copy is gone (a lost context): the mesh is built again from its content.
        std::string error;
        if (!library.restore(name, error)) {
            engine_->log().write("Renderer: cannot rebuild mesh " + name + ": " + error);
            meshes_[m.id] = GpuMesh{};
            return nullptr;
        }
    }
    if (m.empty()) return nullptr;
    // 20 bytes a vertex: the position in floats, the normal in 10 bits an axis, the colour in
    // bytes (content colours are 8-bit anyway). The texture coordinates (floats: they repeat
    // far past 1) are a buffer of their own, made only for a textured material. A software
    // rasteriser keeps its own copy of every buffer.
    std::vector<PackedVertex> v(m.vertexCount());
    for (size_t i = 0; i < m.vertexCount(); ++i) {
        const Vec3 n = i < m.normals.size() ? m.normals[i] : Vec3(0, 1, 0);
        const Color c = i < m.colors.size() ? m.colors[i] : Color(1);
        v[i].position = m.positions[i];
        v[i].normal = packNormal(n);
        for (int k = 0; k < 4; ++k) v[i].color[k] = uint8_t(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255.0f));
    }
    GpuMesh g;
    std::vector<uint32_t> patched;
    const std::vector<uint32_t>* indices = &m.indices;
    const Vec3 extent = m.boundsMax - m.boundsMin;
    if (m.triangleCount() >= kPatchMinTriangles && std::max(extent.x, extent.z) > 1.5f * kPatchSize) {
        // Triangles sorted into a grid of patches over the ground plane, by their centres.
        const int nx = std::clamp(int(std::ceil(extent.x / kPatchSize)), 1, 16);
        const int nz = std::clamp(int(std::ceil(extent.z / kPatchSize)), 1, 16);
        std::vector<std::vector<uint32_t>> cells(size_t(nx * nz));
        for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            const Vec3 c = (m.positions[m.indices[t]] + m.positions[m.indices[t + 1]] + m.positions[m.indices[t + 2]]) / 3.0f;
            const int cx = std::clamp(int((c.x - m.boundsMin.x) / std::max(extent.x, 1e-3f) * float(nx)), 0, nx - 1);
            const int cz = std::clamp(int((c.z - m.boundsMin.z) / std::max(extent.z, 1e-3f) * float(nz)), 0, nz - 1);
            auto& cell = cells[size_t(cz * nx + cx)];
            cell.insert(cell.end(), {m.indices[t], m.indices[t + 1], m.indices[t + 2]});
        }
        patched.reserve(m.indices.size());
        for (const auto& cell : cells) {
            if (cell.empty()) continue;
            Patch p{int(patched.size()), int(cell.size()), 0, Vec3(1e30f), Vec3(-1e30f)};
            for (uint32_t i : cell) {
                p.lo = glm::min(p.lo, m.positions[i]);
                p.hi = glm::max(p.hi, m.positions[i]);
            }
            // Large triangles first (walls, roofs, ground), the small ones of the details after.
            for (int small = 0; small < 2; ++small)
                for (size_t t = 0; t + 2 < cell.size(); t += 3) {
                    const Vec3 a = m.positions[cell[t]], b = m.positions[cell[t + 1]], c = m.positions[cell[t + 2]];
                    const bool isSmall = glm::length(glm::cross(b - a, c - a)) * 0.5f < kDetailArea;
                    if (int(isSmall) != small) continue;
                    patched.insert(patched.end(), {cell[t], cell[t + 1], cell[t + 2]});
                    if (!isSmall) p.coarseCount += 3;
                }
            g.patches.push_back(p);
        }
        indices = &patched;
    }
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(PackedVertex)), v.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &g.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    // A mesh of up to 65,536 vertices (nearly all but the ground) has 2-byte indices.
    g.shortIndices = m.vertexCount() <= 65536;
    if (g.shortIndices) {
        const std::vector<uint16_t> shorts(indices->begin(), indices->end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(shorts.size() * sizeof(uint16_t)), shorts.data(), GL_STATIC_DRAW);
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices->size() * sizeof(uint32_t)), indices->data(), GL_STATIC_DRAW);
    }
    const GLsizei stride = sizeof(PackedVertex);
    for (GLuint a : {0u, 1u, 3u}) glEnableVertexAttribArray(a);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, position)));
    glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, color)));
    g.count = int(indices->size());
    if (!item.renderer->material.texture.empty()) uploadUvs(g, m);
    glBindVertexArray(0);
    GpuMesh& stored = meshes_[m.id] = std::move(g);
    library.release(name);
    return &stored;
}

void SceneRenderer::uploadUvs(GpuMesh& g, const MeshData& m) {
    std::vector<Vec2> uvs(m.uvs.begin(), m.uvs.begin() + std::ptrdiff_t(std::min(m.uvs.size(), m.vertexCount())));
    uvs.resize(m.vertexCount(), Vec2(0));
    glGenBuffers(1, &g.uvVbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.uvVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(uvs.size() * sizeof(Vec2)), uvs.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vec2), nullptr);
}

bool SceneRenderer::ensureUvs(GpuMesh& g, const Item& item) {
    if (g.uvVbo) return true;
    if (g.uvsFailed) return false;
    // A textured material draws a mesh first uploaded for plain ones: its arrays come back
    // from the library for the texture coordinates, and go again.
    MeshLibrary& library = engine_->service<MeshLibrary>();
    const std::string& name = item.renderer->mesh.name;
    std::string error;
    if (!library.restore(name, error) || item.mesh->vertexCount() == 0) {
        engine_->log().write("Renderer: cannot rebuild mesh " + name + " for its texture: " + error);
        g.uvsFailed = true;
        return false;
    }
    glBindVertexArray(g.vao);
    uploadUvs(g, *item.mesh);
    glBindVertexArray(0);
    library.release(name);
    return true;
}

int SceneRenderer::drawVisible(const GpuMesh& g, const Item& it, const Frustum& frustum, Counters& counters,
                               const Vec3& eye, float maxDistance, float detailDistance, const Frustum* shadowBox,
                               const std::function<void(bool)>& beforeDraw) {
    glBindVertexArray(g.vao);
    if (g.patches.empty()) {
        if (beforeDraw) beforeDraw(reachesShadowBox(shadowBox, it.lo, it.hi));
        glDrawElements(GL_TRIANGLES, g.count, g.shortIndices ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT, nullptr);
        ++counters.drawCalls;
        counters.triangles += g.count / 3;
        return g.count / 3;
    }
    // Neighbouring visible patches are one range of the index buffer: one draw for each run
    // (a run also ends where the patches go into or out of the shadow box).
    int sent = 0, runFirst = -1, runEnd = -1;
    bool runShadowed = false;
    auto flush = [&] {
        if (runFirst < 0) return;
        if (beforeDraw) beforeDraw(runShadowed);
        glDrawElements(GL_TRIANGLES, runEnd - runFirst, g.shortIndices ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(size_t(runFirst) * (g.shortIndices ? sizeof(uint16_t) : sizeof(uint32_t))));
        ++counters.drawCalls;
        sent += (runEnd - runFirst) / 3;
        runFirst = -1;
    };
    for (const Patch& p : g.patches) {
        Vec3 lo, hi;
        worldBox(it.model, p.lo, p.hi, lo, hi);
        const float distance = maxDistance > 0 || detailDistance > 0 ? glm::length(glm::clamp(eye, lo, hi) - eye) : 0.0f;
        if (!frustum.sees(lo, hi) || (maxDistance > 0 && distance > maxDistance)) {
            flush();
            continue;
        }
        const bool shadowed = reachesShadowBox(shadowBox, lo, hi);
        if (runFirst >= 0 && shadowed != runShadowed) flush();
        runShadowed = shadowed;
        if (detailDistance > 0 && distance > detailDistance && p.coarseCount < p.count) {
            // A far patch: its large triangles alone, a draw of their own.
            flush();
            if (p.coarseCount > 0) {
                runFirst = p.first;
                runEnd = p.first + p.coarseCount;
                flush();
            }
            continue;
        }
        if (runFirst < 0) runFirst = p.first;
        runEnd = p.first + p.count;
    }
    flush();
    counters.triangles += sent;
    return sent;
}

void SceneRenderer::beginFrame(Engine& engine) {
    engine_ = &engine;
    items_.clear();
    for (MeshRenderer* r : engine.findObjectsOfType<MeshRenderer>()) {
        if (!r->isActiveAndEnabled()) continue;
        const MeshData& m = r->meshData();
        if (m.empty() && !m.released) continue;
        Item it{r, &m, r->transform().localToWorld(), {}, {}};
        worldBox(it.model, m.boundsMin, m.boundsMax, it.lo, it.hi);
        // Every mesh in the scene goes to the GPU when it first shows up, seen or not: its
        // vertex arrays are then let go, and the GPU's copy is the smaller one.
        if (!gpuMesh(it)) continue;
        items_.push_back(it);
    }
}

void SceneRenderer::shadowPass(const std::vector<const Item*>& casters, const Mat4& lightViewProj, Counters& counters) {
    const Frustum lightFrustum(lightViewProj);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(shadowProgram_);
    glUniformMatrix4fv(shadowViewProj_, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    for (const Item* it : casters) {
        GpuMesh* g = gpuMesh(*it);
        if (!g) continue;
        glUniformMatrix4fv(shadowModel_, 1, GL_FALSE, glm::value_ptr(it->model));
        counters.shadowTriangles += drawVisible(*g, *it, lightFrustum, counters);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::drawCamera(Engine& engine, Camera& cam, int x, int y, int w, int h, const Pass& pass,
                               TextureCache& textures, Counters& counters) {
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    const RenderSettings& rs = RenderSettings::current(engine);
    Light* sun = Light::sun(engine);
    const Vec3 sunDir = sun ? glm::normalize(sun->direction()) : glm::normalize(Vec3(-0.4f, -0.8f, 0.45f));
    const Color sunColorS = sun ? sun->color * sun->intensity : Color(0.0f);
    const Vec3 sunColor = sun ? toLinear(sun->color) * sun->intensity : Vec3(0);

    const Mat4 view = cam.viewMatrixGL(), proj = cam.projectionMatrixGL();
    const Mat4 viewProj = proj * view;
    const Vec3 camPos = cam.transform().position();
    const Frustum frustum(viewProj);

    // Pixels a metre covers at a distance of one metre (perspective) or anywhere (orthographic):
    // things that would be specks are not worth their triangles.
    const float pixelsPerMetre = cam.orthographic ? float(h) / (2 * std::max(cam.orthographicSize, 1e-3f))
                                                  : float(h) / (2 * std::tan(glm::radians(std::max(cam.fieldOfView, 1.0f)) * 0.5f));
    auto tooSmall = [&](const Item& it) {
        if (pass.smallestPixels <= 0) return false;
        const float size = glm::length(it.hi - it.lo);
        const float distance = cam.orthographic ? 1.0f : std::max(glm::length(glm::clamp(camPos, it.lo, it.hi) - camPos), 1e-3f);
        return size * pixelsPerMetre / distance < pass.smallestPixels;
    };
    // Past the fog's end everything is the fog's colour, which the sky's horizon nearly is.
    const float maxDistance = pass.endAtFog && rs.fog && !cam.orthographic ? std::max(rs.fogEnd, 1.0f) : 0.0f;
    auto tooFar = [&](const Item& it) {
        return maxDistance > 0 && glm::length(glm::clamp(camPos, it.lo, it.hi) - camPos) > maxDistance;
    };
    std::vector<const Item*> opaque, transparent, casters;
    for (const Item& it : items_) {
        if (!cam.drawsLayer(it.renderer->layer)) continue;
        if (frustum.sees(it.lo, it.hi) && !tooSmall(it) && !tooFar(it)) (it.renderer->material.color.a < 0.999f ? transparent : opaque).push_back(&it);
        else ++counters.culled;
    }

    // The sun's view: an orthographic box over the part of the world near the camera, moved in
    // whole shadow-map texels so that shadow edges do not crawl as the camera moves.
    Mat4 lightViewProj(1);
    const bool shadows = pass.shadows && sun && sun->shadows;
    if (shadows) {
        const float dist = std::max(10.0f, rs.shadowDistance);
        const float radius = dist * 0.6f;
        Vec3 fwd = cam.transform().forward();
        fwd.y = 0;
        fwd = glm::length(fwd) > 1e-3f ? glm::normalize(fwd) : Vec3(0, 0, 1);
        const Vec3 centre = camPos + fwd * (dist * 0.4f);
        const Vec3 up = std::abs(sunDir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
        // A view turned like the sun but fixed at the origin: the box slides in texel steps.
        const Mat4 lightView = glm::lookAt(Vec3(0), sunDir, up);
        const float texel = 2 * radius / float(shadowSize_);
        const Vec4 c = lightView * Vec4(centre, 1);
        const float sx = std::floor(c.x / texel) * texel, sy = std::floor(c.y / texel) * texel;
        const float depthRange = 250;
        lightViewProj = glm::ortho(sx - radius, sx + radius, sy - radius, sy + radius, -c.z - depthRange, -c.z + depthRange) * lightView;
        const Frustum lightFrustum(lightViewProj);
        for (const Item& it : items_)
            if (it.renderer->castShadows && cam.drawsLayer(it.renderer->layer) && lightFrustum.sees(it.lo, it.hi) && !tooSmall(it))
                casters.push_back(&it);
        shadowPass(casters, lightViewProj, counters);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    if (cam.clearFlags == Camera::ClearFlags::SolidColor) {
        glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW); // see Mesh.h: clockwise seen from the front
    const Vec3 skyAmbient = toLinear(glm::mix(rs.skyHorizon, rs.skyTop, 0.5f)) * rs.ambientIntensity;
    const Vec3 groundAmbient = toLinear(rs.groundColor) * rs.ambientIntensity;
    const Vec3 fogColor = toLinear(rs.fogColor);
    const float time = float(std::fmod(engine.time().unscaledTime, 3600.0));
    const Frustum shadowBox(lightViewProj);
    // The camera's uniforms go to each build of the shader the first time it is used.
    bool primed[8] = {};
    const MeshProgram* current = nullptr;
    auto useProgram = [&](bool shadowed, bool water, bool textured) {
        const int index = programIndex(shadowed, water, textured);
        const MeshProgram& mp = meshPrograms_[index];
        if (current == &mp) return;
        current = &mp;
        glUseProgram(mp.id);
        if (primed[index]) return;
        primed[index] = true;
        const MeshUniforms& u = mp.u;
        glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniformMatrix4fv(u.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
        glUniform3fv(u.sunDir, 1, glm::value_ptr(sunDir));
        glUniform3fv(u.sunColor, 1, glm::value_ptr(sunColor));
        glUniform1f(u.shadowStrength, sun ? sun->shadowStrength : 0.0f);
        glUniform1f(u.shadowTexel, 1.0f / float(shadowSize_));
        glUniform3fv(u.skyColor, 1, glm::value_ptr(skyAmbient));
        glUniform3fv(u.groundColor, 1, glm::value_ptr(groundAmbient));
        glUniform3fv(u.fogColor, 1, glm::value_ptr(fogColor));
        glUniform2f(u.fogRange, rs.fogStart, rs.fogEnd);
        glUniform1f(u.fogOn, rs.fog && !cam.orthographic ? 1.0f : 0.0f);
        glUniform3fv(u.cameraPos, 1, glm::value_ptr(camPos));
        glUniform1f(u.time, time);
        glUniform1i(u.texture, 0);
        glUniform1i(u.shadowMap, 1);
    };
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, repeatSampler_);

    auto draw = [&](const Item& it) {
        GpuMesh* g = gpuMesh(it);
        if (!g) return;
        const Material& mat = it.renderer->material;
        const GpuTexture* tex = mat.texture.empty() ? nullptr : textures.get(mat.texture.name);
        if (tex && !ensureUvs(*g, it)) tex = nullptr;
        glBindTexture(GL_TEXTURE_2D, tex ? tex->id : 0);
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(it.model)));
        const Vec3 emissive = toLinear(mat.emissive);
        // A mirrored object turns its triangles around.
        glFrontFace(glm::determinant(glm::mat3(it.model)) < 0 ? GL_CCW : GL_CW);
        // Past the shadow box no shadow can fall: those parts skip the lookup. A large mesh may
        // be drawn with both builds, each getting the mesh's uniforms once.
        const bool water = mat.waves > 0;
        bool given[8] = {};
        auto beforeDraw = [&](bool shadowed) {
            useProgram(shadowed, water, tex != nullptr);
            const int index = programIndex(shadowed, water, tex != nullptr);
            if (given[index]) return;
            given[index] = true;
            const MeshUniforms& u = current->u;
            glUniform2fv(u.texScale, 1, glm::value_ptr(mat.textureScale));
            glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(it.model));
            glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
            glUniform4fv(u.color, 1, glm::value_ptr(mat.color));
            glUniform3fv(u.emissive, 1, glm::value_ptr(emissive));
            glUniform1f(u.shininess, std::clamp(mat.shininess, 0.0f, 1.0f));
            glUniform1f(u.waves, mat.waves);
        };
        drawVisible(*g, it, frustum, counters, camPos, maxDistance, pass.coarse ? 1e-3f : cam.orthographic ? 0.0f : pass.detailDistance,
                    shadows && it.renderer->receiveShadows ? &shadowBox : nullptr, beforeDraw);
        ++counters.drawn;
    };
    // The sky goes behind everything, after the opaque meshes: the depth test then leaves
    // out every pixel they cover, and the sky's shading is paid only where it shows.
    auto drawSky = [&] {
        glDepthMask(GL_FALSE);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_CULL_FACE);
        glUseProgram(skyProgram_);
        const Mat4 inv = glm::inverse(viewProj);
        glUniformMatrix4fv(su_.invViewProj, 1, GL_FALSE, glm::value_ptr(inv));
        glUniform3fv(su_.cameraPos, 1, glm::value_ptr(camPos));
        glUniform3fv(su_.top, 1, glm::value_ptr(Vec3(rs.skyTop)));
        glUniform3fv(su_.horizon, 1, glm::value_ptr(Vec3(rs.skyHorizon)));
        glUniform3fv(su_.ground, 1, glm::value_ptr(Vec3(rs.groundColor)));
        glUniform3fv(su_.sunDir, 1, glm::value_ptr(sunDir));
        glUniform3fv(su_.sunColor, 1, glm::value_ptr(Vec3(sunColorS)));
        glUniform1f(su_.clouds, rs.clouds);
        glUniform1f(su_.time, float(engine.time().unscaledTime));
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++counters.drawCalls;
        ++counters.triangles;
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        current = nullptr;
    };
    glDisable(GL_BLEND);
    // Near things first: the depth test then skips most hidden pixels of what lies behind.
    // Meshes drawn in patches (the ground, roads, whole streets) hold the camera in their
    // bounds, so distance cannot order them: they come after everything else, smallest first,
    // and the ground under it all comes last.
    struct Key { bool patched; float order; const Item* item; };
    std::vector<Key> keys;
    keys.reserve(opaque.size());
    for (const Item* it : opaque) {
        const GpuMesh* g = gpuMesh(*it);
        const bool patched = g && !g->patches.empty();
        const Vec3 size = it->hi - it->lo;
        keys.push_back({patched, patched ? size.x * size.z : glm::length(glm::clamp(camPos, it->lo, it->hi) - camPos), it});
    }
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        return a.patched != b.patched ? !a.patched : a.order < b.order;
    });
    for (size_t i = 0; i < keys.size(); ++i) opaque[i] = keys[i].item;
    for (const Item* it : opaque) draw(*it);
    if (cam.clearFlags == Camera::ClearFlags::Skybox) drawSky();
    if (!transparent.empty()) {
        std::sort(transparent.begin(), transparent.end(), [&](const Item* a, const Item* b) {
            return glm::length((a->lo + a->hi) * 0.5f - camPos) > glm::length((b->lo + b->hi) * 0.5f - camPos);
        });
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const Item* it : transparent) draw(*it);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    // The effects, in the views of the world (not the map's look from above).
    if (!cam.orthographic)
        if (const Particles* fx = engine.module<Particles>())
            counters.drawCalls += particles_.draw(*fx, viewProj, cam.transform().right(), cam.transform().up(), camPos);
    glBindSampler(0, 0);
    glFrontFace(GL_CW);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

} // namespace tk
