#pragma once
// Draws the particle pools (Particles.h) for one camera: every sprite and every skid mark is
// one instance of a single quad, so the whole effect layer is three instanced draws (marks,
// soft sprites, glowing sprites) whatever the count.
#include "platform/core/Math.h"

#include <string>
#include <vector>

namespace tk {

class Particles;

class ParticleRenderer {
public:
    bool init(std::string& error);
    void forget();
    void release();
    // Into the bound framebuffer, after the scene's opaque meshes (depth tested, not written).
    // Returns the draw calls made.
    int draw(const Particles& particles, const Mat4& viewProj, Vec3 cameraRight, Vec3 cameraUp, Vec3 cameraPos);

private:
    // One instance: where, how big, what colour, and for a mark the half-length along the road
    // (for a sprite, the seed of its lumpy shape).
    struct Instance {
        float position[3];
        float size;
        float color[4];
        float axis[3];
        float kind; // 0 a soft sprite, 1 a glowing sprite, 2 a mark on the ground
    };
    void upload(const std::vector<Instance>& batch, int& drawCalls);
    unsigned program_ = 0, vao_ = 0, quad_ = 0, instances_ = 0;
    int uViewProj_ = -1, uRight_ = -1, uUp_ = -1, uCameraPos_ = -1;
    std::vector<Instance> marks_, soft_, glow_;
};

} // namespace tk
