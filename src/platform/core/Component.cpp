/*
 * Connects a component to its object and the engine. Routines, delayed calls and logging are
 * passed on to the engine with the component as their owner, so none of these work until object_
 * is set.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace tk {

const TypeInfo& Component::staticType() {
    static const TypeInfo info = [] {
        TypeInfo t;
        t.name = "Component";
        return t;
    }();
    return info;
}

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform; }
Engine& Component::engine() const { return object_->engine(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before waking, or under an inactive object, only the flag changes and the engine isn't told.
    if (!awoken_ || !object_->activeInHierarchy()) return;
    if (on) engine().componentEnabled(*this);
    else engine().componentDisabled(*this);
}

// The flag alone isn't enough: enabledCalled_ rules out a component whose onEnable hasn't run yet.
bool Component::isActiveAndEnabled() const { return enabled_ && enabledCalled_ && object_->activeInHierarchy(); }

void Component::startCoroutine(Routine routine, const std::string& name) {
    engine().startRoutine(*this, std::move(routine), name);
}
void Component::stopCoroutine(const std::string& name) { engine().stopRoutines(*this, name, false); }
void Component::stopAllCoroutines() { engine().stopRoutines(*this); }

void Component::invoke(const std::string& method, float seconds) { engine().addInvoke(*this, method, seconds); }
void Component::cancelInvoke(const std::string& method) { engine().cancelInvokes(*this, method); }
bool Component::isInvoking(const std::string& method) const { return engine().isInvoking(*this, method); }

void Component::log(const std::string& text) const { engine().log().write(text); }

} // namespace tk
