#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeRegistry.h"

#include <string>

namespace tk {

class Object;
class Transform;
class Engine;
class Collider;

// The base of every behaviour attached to a scene object.
//
// Lifecycle, as the engine calls it (see README, "Architecture"):
//   awake()       once, when the object is first active in the hierarchy (at once if it already is);
//                 the object's other components exist, but may not have woken yet.
//   onEnable()    right after awake(), and every time the object becomes active again.
//   start()       once, before the component's first update; every component of the scene woke by then.
//   update(), lateUpdate(), onGUI()  every frame while active and enabled.
//   onTriggerEnter(other)  when a trigger contact begins, after the physics step.
//   onApplicationFocus(hasFocus)  when the app gains or loses focus.
//   onDisable()   when the object (or the component) stops being active; its routines stop here.
//   onDestroy()   when the component or its object is destroyed (at the end of the frame).
class Component : public Lifetime {
public:
    using Super = Component;
    static const TypeInfo& staticType();
    virtual const TypeInfo& typeInfo() const { return staticType(); }

    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    Object& gameObject() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    template <class T> T* getComponent() const;

    // Delayed routines: run at once up to their first wait; owned by this component and stopped
    // when its object is deactivated or destroyed. A name lets stopCoroutine find them.
    void startCoroutine(Routine routine, const std::string& name = {});
    void stopCoroutine(const std::string& name);
    void stopAllCoroutines();

    // Delayed calls of a registered method by name, in scaled game time.
    void invoke(const std::string& method, float seconds);
    void cancelInvoke(const std::string& method = {});
    bool isInvoking(const std::string& method) const;

    // The engine's log.
    void log(const std::string& text) const;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onGUI() {}
    virtual void onTriggerEnter(Collider& other) {}
    virtual void onApplicationFocus(bool hasFocus) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    friend class Object;
    friend class Engine;
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false; // onEnable ran without a matching onDisable
    bool destroyQueued_ = false;
    int slots_[4] = {-1, -1, -1, -1}; // index in the engine's per-frame lists, -1 when not in one
};

namespace detail {
template <class T> constexpr bool overridesUpdate() { return !std::is_same_v<decltype(&T::update), void (Component::*)()>; }
template <class T> constexpr bool overridesLateUpdate() { return !std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>; }
template <class T> constexpr bool overridesGUI() { return !std::is_same_v<decltype(&T::onGUI), void (Component::*)()>; }
template <class T> constexpr bool overridesFocus() { return !std::is_same_v<decltype(&T::onApplicationFocus), void (Component::*)(bool)>; }
} // namespace detail

} // namespace tk
