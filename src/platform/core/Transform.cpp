/*
 * Works out world poses from the stored local values and turns world-space setters back into local
 * ones. Setters end in touched(), which draws a new stamp; localToWorld() and rotation() reuse
 * their cached result while changeStamp() still equals the stamp it was made at. Children are not
 * told of a change: they find the newer stamp in their parent chain when next asked.
 */
#include "platform/core/Transform.h"

#include "platform/core/Object.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace tk {

Transform* Transform::parent() const {
    Object* p = owner_.parent();
    return p ? &p->transform : nullptr;
}

Mat4 Transform::localToWorld() const {
    const uint64_t stamp = changeStamp();
    if (stamp == worldStamp_) return world_;
    // Translation x rotation x scale, written out: the same numbers without two matrix products.
    Mat4 m = glm::mat4_cast(localRotation_);
    m[0] *= localScale_.x;
    m[1] *= localScale_.y;
    m[2] *= localScale_.z;
    m[3] = Vec4(localPosition_, 1);
    // The parent caches its own matrix on the way, so siblings asked afterwards reuse it.
    if (const Transform* p = parent()) m = p->localToWorld() * m;
    world_ = m;
    worldStamp_ = stamp;
    return m;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    if (!p) return localRotation_;
    const uint64_t stamp = changeStamp();
    if (stamp != worldRotationStamp_) {
        worldRotation_ = glm::normalize(p->rotation() * localRotation_);
        worldRotationStamp_ = stamp;
    }
    return worldRotation_;
}

// Multiplies axis by axis and ignores rotation, so for a child turned under an unevenly scaled
// parent the result is only approximate.
Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const Vec3& pos) {
    const Transform* p = parent();
    localPosition_ = p ? p->inverseTransformPoint(pos) : pos;
    touched();
}

void Transform::setRotation(const Quat& q) {
    const Transform* p = parent();
    localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * q : q);
    touched();
}

// No max is needed on the way up: a new stamp is above those already there.
void Transform::touched() {
    stamp_ = nextStamp();
    for (Transform* t = this; t; t = t->parent()) t->subtreeStamp_ = stamp_;
}

// With stamp 5 here and 9 on the parent this gives 9; setting either one next draws a stamp above
// 9, so the result changes.
uint64_t Transform::changeStamp() const {
    uint64_t s = stamp_;
    for (const Transform* p = parent(); p; p = p->parent()) s = std::max(s, p->stamp_);
    return s;
}

void Transform::lookAt(const Vec3& target, const Vec3& worldUp) {
    const Vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    setRotation(lookRotation(dir, worldUp));
}

void Transform::rotate(const Vec3& e, Space space) {
    const Quat q = quatFromEuler(e);
    if (space == Space::Self) setLocalRotation(localRotation_ * q);
    else setRotation(q * rotation());
}

void Transform::rotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    const Quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::translate(const Vec3& v, Space space) {
    if (space == Space::Self) setPosition(position() + rotation() * v);
    else setPosition(position() + v);
}

} // namespace tk
