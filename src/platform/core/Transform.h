#pragma once
#include "platform/core/Math.h"

#include <atomic>
#include <cstdint>

namespace tk {

class Object;

enum class Space { Self, World };

// Position, rotation and scale of a scene object, relative to its parent's transform.
class Transform {
public:
    // A new transform is newer than anything before it; it has no parent to tell yet.
    explicit Transform(Object& owner) : owner_(owner) { stamp_ = subtreeStamp_ = nextStamp(); }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& object() const { return owner_; }
    Transform* parent() const;

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p) { localPosition_ = p; touched(); }
    void setLocalRotation(const Quat& q) { localRotation_ = glm::normalize(q); touched(); }
    void setLocalScale(const Vec3& s) { localScale_ = s; touched(); }
    Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalEulerAngles(const Vec3& e) { localRotation_ = quatFromEuler(e); touched(); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    Vec3 lossyScale() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    void setEulerAngles(const Vec3& e) { setRotation(quatFromEuler(e)); }

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    Mat4 localToWorld() const;
    Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    Vec3 transformPoint(const Vec3& p) const { return Vec3(localToWorld() * Vec4(p, 1)); }
    Vec3 inverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocal() * Vec4(p, 1)); }
    Vec3 transformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }

    // Turns so that forward points at the target, keeping worldUp as up as far as possible.
    void lookAt(const Vec3& target, const Vec3& worldUp = kUp);
    // Rotates by Euler angles in degrees, about the object's own axes (Self) or the world axes.
    void rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void rotateAround(const Vec3& point, const Vec3& axis, float degrees);
    // Moves by v, taken along the object's own axes (Self) or the world axes.
    void translate(const Vec3& v, Space space = Space::Self);

    // A number that grows whenever this transform, or one above it, is set or moved under
    // another parent: while it stays the same, the world pose is the same (the physics skips
    // scenery that has not moved with it).
    uint64_t changeStamp() const;
    // The newest stamp of this transform or of any below it, whatever moved since: a subtree
    // whose stamp is older than a moment has not moved since (the physics walks only the parts
    // of the scene that moved). Only this transform's own changes, not its parents', count.
    uint64_t subtreeStamp() const { return subtreeStamp_; }
    uint64_t ownStamp() const { return stamp_; }
    // The object was moved under another parent.
    void parentChanged() { touched(); }
    // The newest stamp of any transform: while it stays the same, nothing has moved anywhere.
    static uint64_t latestStamp() { return clock_.load(std::memory_order_relaxed); }

private:
    // One clock for every transform, so that stamps never repeat, whichever chain of parents
    // they are compared along. It only ever counts up: nothing needs to reset it.
    static inline std::atomic<uint64_t> clock_{0};
    static uint64_t nextStamp() { return clock_.fetch_add(1, std::memory_order_relaxed) + 1; }
    void touched();

    Object& owner_;
    uint64_t stamp_ = 0;
    uint64_t subtreeStamp_ = 0;
    // The world matrix and rotation as last worked out, and the change stamp they were worked
    // out at: most objects stand still, and asking where one is walks its parents otherwise.
    // Stamps start at 1, so 0 means never worked out.
    mutable Mat4 world_{1.0f};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable uint64_t worldStamp_ = 0;
    mutable uint64_t worldRotationStamp_ = 0;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
};

} // namespace tk
