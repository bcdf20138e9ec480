#pragma once
#include "platform/core/Math.h"

namespace tk {

// The six planes of a view-projection matrix, to throw away boxes outside the view.
struct Frustum {
    Vec4 planes[6];
    explicit Frustum(const Mat4& m) {
        const Mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0]; planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1]; planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2]; planes[5] = t[3] - t[2];
    }
    // Whether any of the world-space box lo..hi may be inside.
    bool sees(const Vec3& lo, const Vec3& hi) const {
        for (const Vec4& p : planes) {
            const Vec3 v{p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z};
            if (glm::dot(Vec3(p), v) + p.w < 0) return false;
        }
        return true;
    }
};

// The world-space box around a box in an object's own space.
inline void worldBox(const Mat4& model, const Vec3& lo, const Vec3& hi, Vec3& outLo, Vec3& outHi) {
    // The centre moves with the matrix; the half extents grow by the absolute matrix.
    const Vec3 c = Vec3(model * Vec4((lo + hi) * 0.5f, 1));
    const Vec3 e = (hi - lo) * 0.5f;
    Vec3 r(0);
    for (int i = 0; i < 3; ++i) r += glm::abs(Vec3(model[i])) * e[i];
    outLo = c - r;
    outHi = c + r;
}

} // namespace tk
