/*
 * Turns live particles and marks into per-instance data and draws them as quads with OpenGL.
 * draw() rebuilds three batches on the CPU, sorts the soft one by distance, then sends each
 * through one shared instance buffer, marks first and glowing sprites last. init() must succeed
 * before draw() does anything; after forget() or release(), draw() returns 0 until init() runs
 * again.
 */
#include "platform/render/ParticleRenderer.h"

#include "platform/render/GlUtil.h"
#include "platform/render/Particles.h"

#include "platform/render/Gl.h"
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace tk {

namespace {

// Attribute locations 0 to 3 match the pointers set in init(). A mark's axis is half its drawn
// length, so corner.x from -1 to 1 covers it end to end; the 1e-5 nudge keeps normalize from
// getting a zero vector when that axis is zero or vertical. A sprite 2.2 across has radius 1.1, so
// it is invisible with the camera within 1.1 of its centre and reaches full alpha at 3.1.
const char* const kVertex = R"(
layout(location = 0) in vec2 corner;      // -1..1
layout(location = 1) in vec4 positionSize;
layout(location = 2) in vec4 color;
layout(location = 3) in vec4 axisKind;
uniform mat4 viewProj;
uniform vec3 cameraRight;
uniform vec3 cameraUp;
uniform vec3 cameraPos;
out vec2 vCorner;
out vec4 vColor;
flat out float vKind;
flat out float vSeed;
void main() {
    vec3 world;
    if (axisKind.w > 1.5) {
        // A streak lying on the ground: along its axis, across it by its width, just above.
        vec3 along = axisKind.xyz;
        vec3 side = normalize(cross(vec3(0.0, 1.0, 0.0), along + vec3(1e-5, 0.0, 0.0))) * positionSize.w * 0.5;
        world = positionSize.xyz + along * corner.x + side * corner.y + vec3(0.0, 0.08, 0.0);
    } else {
        world = positionSize.xyz + (cameraRight * corner.x + cameraUp * corner.y) * (positionSize.w * 0.5);
    }
    vCorner = corner;
    vColor = color;
    // A sprite the camera is about to pass into fades away instead of filling the view.
    if (axisKind.w < 1.5) {
        float radius = positionSize.w * 0.5;
        vColor.a *= smoothstep(radius, radius + 2.0, distance(positionSize.xyz, cameraPos));
    }
    vKind = axisKind.w;
    vSeed = axisKind.x; // a sprite's own shape (a mark's axis is not read here)
    gl_Position = viewProj * vec4(world, 1.0);
}
)";

// Kinds are 0, 1 and 2, so the tests at 0.5 and 1.5 tell them apart. lumps() stays within 0.25 *
// (1 + 0.6 + 0.4) = 0.5 either way, so it shifts a sprite's edge by at most 0.2 and scales its
// alpha by 0.7 to 1.0.
const char* const kFragment = R"(
in vec2 vCorner;
in vec4 vColor;
flat in float vKind;
flat in float vSeed;
out vec4 fragColor;
// A few waves at odd angles, about -0.5..0.5: a puff's edge bulges and dents, and its inside
// is thicker in places, instead of a plain disc; the seed makes every puff its own.
float lumps(vec2 p, float s) {
    float n = sin(p.x * 3.7 + s * 6.28) * sin(p.y * 3.1 + s * 11.0)
            + 0.6 * sin((p.x + p.y) * 5.3 + s * 23.0) + 0.4 * sin((p.x - p.y) * 7.9 + s * 37.0);
    return n * 0.25;
}
void main() {
    float a;
    if (vKind > 1.5) {
        // Soft at the sides and the ends, so streaks join into a trail.
        a = (1.0 - smoothstep(0.6, 1.0, abs(vCorner.y))) * (1.0 - smoothstep(0.97, 1.0, abs(vCorner.x)));
    } else {
        float r = length(vCorner);
        float edge = r + 0.4 * lumps(vCorner, vSeed) * smoothstep(0.1, 0.7, r);
        a = vKind > 0.5 ? 1.0 - smoothstep(0.2, 1.0, edge) : 1.0 - smoothstep(0.45, 1.0, edge);
        a *= 0.85 + 0.3 * lumps(vCorner * 1.9 + 0.7, vSeed + 0.37);
    }
    if (a <= 0.0) discard;
    vec3 rgb = vColor.rgb;
    // Smoke and dust lit from above: a little brighter on top, shaded underneath.
    if (vKind < 0.5) rgb *= 0.8 + 0.3 * (0.5 + 0.5 * vCorner.y);
    fragColor = vec4(rgb, vColor.a * a);
}
)";

} // namespace

bool ParticleRenderer::init(std::string& error) {
    program_ = gl::buildProgram("particles", kVertex, kFragment, error);
    if (!program_) return false;
    uViewProj_ = gl::uniform(program_, "viewProj");
    uRight_ = gl::uniform(program_, "cameraRight");
    uUp_ = gl::uniform(program_, "cameraUp");
    uCameraPos_ = gl::uniform(program_, "cameraPos");
    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &quad_);
    glBindBuffer(GL_ARRAY_BUFFER, quad_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &instances_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // Room for the whole budget at once: the buffer never grows.
    const int most = std::max(Particles::kBudget, Particles::kMarkBudget);
    // Sized for the larger budget because each batch reuses the buffer from its start; soft and
    // glowing sprites come from one pool, so together they can't exceed kBudget.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof(Instance) * size_t(most)), nullptr, GL_STREAM_DRAW);
    const GLsizei stride = sizeof(Instance);
    glEnableVertexAttribArray(1);
    // Four floats from position take in size too, as positionSize; in the same way axis is read
    // with kind as axisKind. The field order of Instance must therefore stay as it is.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Instance, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Instance, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Instance, axis)));
    for (GLuint a = 1; a <= 3; ++a) glVertexAttribDivisor(a, 1);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    marks_.reserve(Particles::kMarkBudget);
    soft_.reserve(Particles::kBudget);
    glow_.reserve(Particles::kBudget);
    return true;
}

// Drops the names without any GL call, which suits a context that is already gone; release()
// deletes the objects first and so needs their context current.
void ParticleRenderer::forget() { program_ = vao_ = quad_ = instances_ = 0; }

void ParticleRenderer::release() {
    if (program_) glDeleteProgram(program_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (quad_) glDeleteBuffers(1, &quad_);
    if (instances_) glDeleteBuffers(1, &instances_);
    forget();
}

void ParticleRenderer::upload(const std::vector<Instance>& batch, int& drawCalls) {
    if (batch.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // Overwrites the batch before, so each batch must be drawn before the next is uploaded.
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(sizeof(Instance) * batch.size()), batch.data());
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(batch.size()));
    ++drawCalls;
}

int ParticleRenderer::draw(const Particles& particles, const Mat4& viewProj, Vec3 right, Vec3 up, Vec3 cameraPos) {
    if (!program_ || (particles.aliveCount() == 0 && particles.markCount() == 0)) return 0;
    marks_.clear();
    soft_.clear();
    glow_.clear();
    for (const Particles::Mark& m : particles.marks()) {
        if (m.width <= 0 || m.age >= Particles::kMarkLife) continue;
        // At age 22 of 25 this gives 3 / 5 = 0.6; up to age 20 it stays at 1.
        const float fade = std::min(1.0f, (Particles::kMarkLife - m.age) / 5.0f); // the last 5 s
        // With 0.55 in place of 0.5, a mark 1 m long is drawn 1.1 m long.
        const Vec3 c = 0.5f * (m.from + m.to), half = 0.55f * (m.to - m.from); // overlapping the next
        marks_.push_back({{c.x, c.y, c.z}, m.width, {0.02f, 0.02f, 0.02f, 0.85f * m.strength * fade}, {half.x, half.y, half.z}, 2});
    }
    const std::vector<Particles::Particle>& pool = particles.particles();
    for (size_t i = 0; i < pool.size(); ++i) {
        const Particles::Particle& p = pool[i];
        if (!p.alive()) continue;
        const Color col = Particles::colorOf(p);
        // Steps of the golden ratio keep neighbouring slots apart: slots 1, 2 and 3 get about
        // 0.62, 0.24 and 0.85. A particle keeps its slot for life, so its shape doesn't flicker.
        const float seed = std::fmod(float(i) * 0.618034f, 1.0f); // its slot gives it its shape
        Instance in{{p.position.x, p.position.y, p.position.z}, Particles::sizeOf(p), {col.r, col.g, col.b, col.a}, {seed, 0, 0}, p.kind->glow ? 1.0f : 0.0f};
        (p.kind->glow ? glow_ : soft_).push_back(in);
    }
    // Soft sprites far to near, so nearer smoke lies over farther smoke.
    std::sort(soft_.begin(), soft_.end(), [&](const Instance& a, const Instance& b) {
        const Vec3 pa(a.position[0], a.position[1], a.position[2]), pb(b.position[0], b.position[1], b.position[2]);
        return glm::dot(pa - cameraPos, pa - cameraPos) > glm::dot(pb - cameraPos, pb - cameraPos);
    });

    int drawCalls = 0;
    glUseProgram(program_);
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(uRight_, 1, glm::value_ptr(right));
    glUniform3fv(uUp_, 1, glm::value_ptr(up));
    glUniform3fv(uCameraPos_, 1, glm::value_ptr(cameraPos));
    glBindVertexArray(vao_);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    // Without depth writes, sprites don't cut holes in each other, while opaque meshes still hide
    // them. Writing has to come back on below, since the mask also blocks depth clears.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    upload(marks_, drawCalls);
    upload(soft_, drawCalls);
    // Adding gives the same sum in any order, so this batch needs no sorting.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE); // sparks add their light
    upload(glow_, drawCalls);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return drawCalls;
}

} // namespace tk
