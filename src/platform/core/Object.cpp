/*
 * Keeps the scene tree consistent while objects are activated, moved, searched and messaged. A
 * parent owns its children and the engine holds the roots, so a move hands ownership through the
 * engine. An object counts as active only if it and its ancestors all have their flag set;
 * setActive and setParent compare that state before and after the change and call
 * propagateActivation only when it flipped and the engine is not building.
 */
#include "platform/core/Object.h"

#include "platform/core/Engine.h"

namespace tk {

Object::Object(Engine& engine, std::string n) : name(std::move(n)), engine_(engine) {}

Object::~Object() {
    // Children first, then components, so nothing outlives what it points at.
    children_.clear();
    components_.clear();
    if (!tag.empty()) engine_.tagChanged(*this, tag.str(), {});
}

Tag& Tag::operator=(const std::string& value) {
    if (value == value_) return *this;
    const std::string before = std::move(value_);
    value_ = value;
    owner_.engine().tagChanged(owner_, before, value_);
    return *this;
}

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_) if (!o->active_) return false;
    return true;
}

void Object::setActive(bool active) {
    if (active_ == active) return;
    const bool before = activeInHierarchy();
    active_ = active;
    // Under an inactive parent both readings are false: the flag is stored, but no callbacks run
    // until the parent becomes active.
    const bool after = activeInHierarchy();
    if (before != after && !engine_.building()) propagateActivation(after);
}

void Object::propagateActivation(bool nowActive) {
    if (nowActive) engine_.objectActivated(*this);
    else engine_.objectDeactivated(*this);
    // Callbacks may add or remove children, so the loop uses an index and rereads the size instead
    // of holding an iterator.
    for (size_t i = 0; i < children_.size(); ++i) {
        Object* c = children_[i].get();
        // A child whose own flag is off is inactive whatever happens above it, so its subtree sees
        // no change.
        if (!c->active_) continue;
        if (nowActive && !activeInHierarchy()) return; // a component switched us off again
        c->propagateActivation(nowActive);
    }
}

void Object::setParent(Object* newParent, bool keepWorldPosition) {
    if (newParent == parent_) return;
    for (Object* p = newParent; p; p = p->parent_) if (p == this) return; // no cycles
    // The world pose depends on the parent chain, so it is read before the object is detached.
    // Scale is not carried over.
    const Vec3 pos = transform.position();
    const Quat rot = transform.rotation();
    const bool before = activeInHierarchy();
    std::unique_ptr<Object> self = engine_.releaseChild(*this);
    if (!self) return;
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(std::move(self));
    else engine_.adoptRoot(std::move(self));
    transform.parentChanged();
    if (keepWorldPosition) {
        transform.setPosition(pos);
        transform.setRotation(rot);
    }
    const bool after = activeInHierarchy();
    if (before != after && !engine_.building()) propagateActivation(after);
}

// For "a/b" the first pass takes "a" and sets start to 2, the second finds no slash, takes "b" and
// stops. A missing name gives null, and children queued for destruction are passed over.
Object* Object::find(const std::string& path) const {
    const Object* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Object* next = nullptr;
        for (auto& c : cur->children_) if (c->name == part && !c->destroyQueued_) { next = c.get(); break; }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Object*>(cur == this ? nullptr : cur);
}

std::string Object::path() const {
    return parent_ ? parent_->path() + "/" + name : name;
}

Object* Object::root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

Component* Object::addComponent(const TypeInfo& type) {
    if (!type.create) return nullptr;
    return addComponent(type.create());
}

Component* Object::addComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->object_ = this;
    components_.push_back(std::move(c));
    engine_.componentAdded(*raw);
    return raw;
}

Component* Object::getComponent(const TypeInfo& type) const {
    for (auto& c : components_)
        if (!c->destroyQueued_ && c->typeInfo().isA(type)) return c.get();
    return nullptr;
}

int Object::sendMessage(const std::string& method, const Arg& arg) {
    if (!activeInHierarchy()) return 0;
    int called = 0;
    // A called method may add components, which would invalidate an iterator; an index stays
    // usable, and the new ones are reached too.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyQueued_) continue;
        if (const MethodInfo* m = c->typeInfo().findMethod(method)) {
            m->call(*c, arg);
            ++called;
        }
    }
    return called;
}

} // namespace tk
