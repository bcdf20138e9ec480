#pragma once
#include "platform/core/Arg.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace tk {

class Engine;
class Object;

// An object's tag. It reads as a string; setting it goes through here because the engine keeps
// an index of tags, so that finding an object by its tag is no walk through the whole scene.
class Tag {
public:
    explicit Tag(Object& owner) : owner_(owner) {}
    Tag(const Tag&) = delete;
    Tag& operator=(const Tag&) = delete;
    Tag& operator=(const std::string& value);
    Tag& operator=(const char* value) { return *this = std::string(value); }

    const std::string& str() const { return value_; }
    operator const std::string&() const { return value_; }
    bool empty() const { return value_.empty(); }
    friend bool operator==(const Tag& a, const std::string& b) { return a.value_ == b; }
    friend bool operator==(const Tag& a, const char* b) { return a.value_ == b; }
    friend std::ostream& operator<<(std::ostream& os, const Tag& t) { return os << t.value_; }

private:
    Object& owner_;
    std::string value_;
};

// A scene object: a name, a tag, an active flag, a transform, children and components.
// Objects are created and destroyed through the Engine (or by scene loads).
class Object : public Lifetime {
public:
    Object(Engine& engine, std::string name);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    std::string name;
    Tag tag{*this};
    Transform transform{*this};

    Engine& engine() const { return engine_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    // Activation runs awake/onEnable of every component now active, before it returns;
    // deactivation runs onDisable and stops their routines.
    void setActive(bool active);

    Object* parent() const { return parent_; }
    void setParent(Object* parent, bool keepWorldPosition = true);
    size_t childCount() const { return children_.size(); }
    Object* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    // The direct child with that name, or a path of names joined by '/'; null if none.
    Object* find(const std::string& path) const;
    // Path of names from the root, joined by '/'.
    std::string path() const;
    Object* root();

    template <class T> T* addComponent();
    Component* addComponent(const TypeInfo& type);
    Component* addComponent(std::unique_ptr<Component> c);
    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;
    Component* getComponent(const TypeInfo& type) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the method of that name on every component of this object that has one.
    // Returns how many were called.
    int sendMessage(const std::string& method, const Arg& arg = {});

    bool survivesSceneLoad() const { return survive_; }
    bool destroyQueued() const { return destroyQueued_; }

private:
    friend class Engine;
    void propagateActivation(bool nowActive);
    Engine& engine_;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool survive_ = false;
    bool destroyQueued_ = false;
    bool building_ = false; // set while a scene file builds it: no lifecycle calls yet
};

template <class T>
T* Object::addComponent() {
    return static_cast<T*>(addComponent(std::unique_ptr<Component>(new T())));
}

template <class T>
T* Object::getComponent() const {
    for (auto& c : components_)
        if (!c->destroyQueued_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->destroyQueued_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* Object::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (auto& ch : children_)
        if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* Object::getComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}

template <class T>
T* componentOn(Object* o) {
    return o ? o->getComponent<T>() : nullptr;
}

template <>
struct FieldReader<TransformRef> {
    static void read(TransformRef& v, const Json& j, FieldContext& c, const EnumNames& n) {
        FieldReader<Ref<Object>>::read(v.object, j, c, n);
    }
};

} // namespace tk
