/*
 * Owns the object tree, makes the lifecycle calls of its components and drives each frame from
 * start calls to clean-up. The per-frame lists hold raw pointers and may have holes: a component
 * that leaves writes null at its slot, and compact() closes the gaps at the end of the frame, so
 * callbacks can enable and disable components while a list is being walked. destroy() and
 * loadScene() only record a request, which endOfFrame() carries out after the update, GUI and
 * render passes.
 */
#include "platform/core/Engine.h"

#include "platform/core/Prefs.h"
#include "platform/core/SceneLoader.h"

#include <algorithm>

namespace tk {

namespace {
constexpr double kTimeEpsilon = 1e-6; // waits of whole frames must not slip a frame on rounding
constexpr int kMaxFixedStepsPerFrame = 8;
enum ListIndex { kUpdateList, kLateList, kGuiList, kFocusList };
}

// One coroutine whose handle the engine owns. An empty handle marks a finished entry, which stays
// in routines_ until resumeRoutines() sweeps it out, so that a walk over the list is not
// disturbed.
struct Engine::RoutineEntry {
    Ref<Component> owner;
    Routine::Handle handle;
    std::string name;
    // True while the coroutine's body is executing. A coroutine may only be destroyed while
    // suspended, so a stop request made during that time just sets `stop`.
    bool running = false;
    bool stop = false;
};

struct Engine::InvokeEntry {
    Ref<Component> target;
    std::string method;
    // A moment on the scaled clock, so a time scale of 0 holds the call back.
    double at = 0;
};

Engine::Engine(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

Engine::~Engine() {
    // Destroy the world before the modules it uses.
    for (auto& r : routines_) if (r->handle) r->handle.destroy();
    // The handles destroyed above are not nulled, so the entries must go before stopRoutines()
    // runs in the teardown below, or it would destroy them again.
    routines_.clear();
    // The loaded scene goes first, as at a scene load: its screens still reach what outlives
    // scenes (the game state, the ad manager) while they close.
    std::vector<Object*> all;
    // Collected into a separate list because destroyNow() erases from roots_.
    for (auto& r : roots_) if (!r->survive_) all.push_back(r.get());
    for (auto& r : roots_) if (r->survive_) all.push_back(r.get());
    for (Object* o : all) destroyNow(*o);
    roots_.clear();
    while (!modules_.empty()) modules_.pop_back();
}

void Engine::setPrefs(std::unique_ptr<Prefs> p) { prefs_ = std::move(p); }

void Engine::setFocus(bool focus) {
    if (focus_ == focus) return;
    focus_ = focus;
    // The size is fixed first, so a component enabled by one of these callbacks is not told of
    // this change.
    const size_t n = focusList_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = focusList_[i]) c->onApplicationFocus(focus);
}

// ---------------------------------------------------------------- objects

Object* Engine::createObject(const std::string& name, Object* parent) {
    auto o = std::make_unique<Object>(*this, name);
    Object* raw = o.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(o));
        raw->transform.parentChanged(); // the parents learn that something new stands below them
    } else {
        roots_.push_back(std::move(o));
    }
    return raw;
}

Object* Engine::adoptRoot(std::unique_ptr<Object> o) {
    Object* raw = o.get();
    raw->parent_ = nullptr;
    roots_.push_back(std::move(o));
    return raw;
}

// Moves ownership out of the parent's list, or out of roots_, to the caller; dropping the result
// deletes the object with its subtree. parent_ is left unchanged, and the result is null when the
// object is not in the list.
std::unique_ptr<Object> Engine::releaseChild(Object& o) {
    auto& list = o.parent_ ? o.parent_->children_ : roots_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &o) {
            std::unique_ptr<Object> out = std::move(*it);
            list.erase(it);
            return out;
        }
    }
    return nullptr;
}

void Engine::destroy(Object* o) {
    if (!o || o->destroyQueued_) return;
    // The object lives on until endOfFrame(), but this flag hides it from the searches at once and
    // makes a second request do nothing.
    o->destroyQueued_ = true;
    destroyQueue_.emplace_back(o);
}

void Engine::destroy(Component* c) {
    if (!c || c->destroyQueued_) return;
    c->destroyQueued_ = true;
    componentDestroyQueue_.emplace_back(c);
}

void Engine::dontDestroyOnLoad(Object* o) {
    // The mark goes on the root, because unloadScene() looks at roots only; the whole tree around
    // the object survives with it.
    if (o) o->root()->survive_ = true;
}

Object* Engine::findObject(const std::string& path) const {
    // "Yard/Pump/Hose" looks for a root "Yard" and then for "Pump/Hose" below it. When several
    // roots share the name, one without the rest of the path is passed over and the next is tried.
    const size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name != first || r->destroyQueued_) continue;
        if (slash == std::string::npos) return r.get();
        if (Object* o = r->find(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

void Engine::tagChanged(Object& o, const std::string& from, const std::string& to) {
    if (!from.empty()) {
        if (auto it = tagged_.find(from); it != tagged_.end()) {
            std::erase(it->second, &o);
            if (it->second.empty()) tagged_.erase(it);
        }
    }
    if (!to.empty()) tagged_[to].push_back(&o);
}

Object* Engine::findWithTag(const std::string& tag) const {
    const auto it = tagged_.find(tag);
    if (it == tagged_.end()) return nullptr;
    Object* found = nullptr;
    for (Object* o : it->second) {
        bool usable = true; // active, and neither it nor a parent is on its way out
        for (const Object* p = o; p && usable; p = p->parent_) usable = p->active_ && !p->destroyQueued_;
        // The list is in the order of tagging, so the object that comes first in the hierarchy has
        // to be found by comparison.
        if (usable && (!found || treeOrderBefore(*o, *found))) found = o;
    }
    return found;
}

// Orders two objects as a walk that visits parents before children would. Both paths are followed
// down from the root to where they part, and the sibling order there decides: for A/B/C and A/D it
// is the order of B and D among A's children.
bool Engine::treeOrderBefore(const Object& a, const Object& b) const {
    auto chain = [](const Object& o) {
        std::vector<const Object*> c;
        for (const Object* p = &o; p; p = p->parent_) c.push_back(p);
        std::reverse(c.begin(), c.end());
        return c;
    };
    const std::vector<const Object*> ca = chain(a), cb = chain(b);
    size_t i = 0;
    while (i < ca.size() && i < cb.size() && ca[i] == cb[i]) ++i;
    if (i == ca.size()) return true;   // a is b or above it: a comes first
    if (i == cb.size()) return false;
    // When the paths differ from the start, the two stand under different roots, and roots_ is
    // their sibling list.
    const auto& siblings = i == 0 ? roots_ : ca[i - 1]->children_;
    for (const auto& s : siblings) {
        if (s.get() == ca[i]) return true;
        if (s.get() == cb[i]) return false;
    }
    return false;
}

void Engine::forEachObject(const std::function<void(Object&)>& fn, bool includeInactive) const {
    std::function<void(Object&)> visit = [&](Object& o) {
        // A skipped object hides everything below it as well.
        if (o.destroyQueued_ || (!includeInactive && !o.active_)) return;
        fn(o);
        // Indexing keeps the walk valid when fn appends children, and those are then visited too.
        for (size_t i = 0; i < o.children_.size(); ++i) visit(*o.children_[i]);
    };
    for (size_t i = 0; i < roots_.size(); ++i) visit(*roots_[i]);
}

// ---------------------------------------------------------------- lifecycle

void Engine::componentAdded(Component& c) {
    // Waking is only put off here: objectActivated() later wakes whatever has not woken yet.
    if (building() || !c.object_->activeInHierarchy()) return;
    // Set before the call, so that an activation change made inside awake() cannot wake the
    // component a second time.
    c.awoken_ = true;
    c.awake();
    // awake() may itself have disabled the component, deactivated the object or asked for
    // destruction, so all three are checked afresh.
    if (c.enabled_ && c.object_->activeInHierarchy() && !c.destroyQueued_) componentEnabled(c);
}

void Engine::activateTree(Object& o) {
    if (o.activeInHierarchy()) o.propagateActivation(true);
}

void Engine::objectActivated(Object& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (c->destroyQueued_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->awake();
        }
        // A callback can switch the object off halfway; the remaining components then wait for the
        // next activation.
        if (!o.activeInHierarchy()) return;
        if (c->enabled_ && !c->enabledCalled_) componentEnabled(*c);
    }
}

void Engine::objectDeactivated(Object& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (c->enabledCalled_) componentDisabled(*c);
        stopRoutines(*c);
    }
}

void Engine::componentEnabled(Component& c) {
    if (c.enabledCalled_) return;
    c.enabledCalled_ = true;
    // The type's step mask decides which lists the component joins, so the frame passes do not
    // visit components without that step.
    const unsigned steps = c.typeInfo().steps;
    auto add = [&](std::vector<Component*>& list, int idx) {
        c.slots_[idx] = int(list.size());
        list.push_back(&c);
    };
    if (steps & kStepUpdate) add(updates_, kUpdateList);
    if (steps & kStepLateUpdate) add(lateUpdates_, kLateList);
    if (steps & kStepGUI) add(guis_, kGuiList);
    if (steps & kStepFocus) add(focusList_, kFocusList);
    // A component disabled before its start is dropped by runStarts() with startQueued_ cleared,
    // so enabling it again queues it anew.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.emplace_back(&c);
    }
    c.onEnable();
}

void Engine::componentDisabled(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    std::vector<Component*>* lists[4] = {&updates_, &lateUpdates_, &guis_, &focusList_};
    for (int i = 0; i < 4; ++i) {
        // The slot is nulled and not erased, because erasing would shift the other components'
        // stored indexes and upset a pass in progress.
        if (c.slots_[i] >= 0) (*lists[i])[size_t(c.slots_[i])] = nullptr;
        c.slots_[i] = -1;
    }
    c.onDisable();
}

// Closes the holes while keeping the order, and rewrites the stored indexes: [A, null, B] becomes
// [A, B], and B's slot changes from 2 to 1. It must not run while the list is being walked.
void Engine::compact(std::vector<Component*>& list) {
    const int idx = &list == &updates_ ? kUpdateList : &list == &lateUpdates_ ? kLateList
                  : &list == &guis_ ? kGuiList : kFocusList;
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
        if (!list[r]) continue;
        list[r]->slots_[idx] = int(w);
        list[w++] = list[r];
    }
    list.resize(w);
}

void Engine::runStarts() {
    while (!startQueue_.empty()) {
        std::vector<Ref<Component>> batch;
        // Taking the batch out leaves an empty queue for components that a start() enables; the
        // outer loop starts those in the same call.
        batch.swap(startQueue_);
        for (auto& ref : batch) {
            Component* c = ref.get();
            if (!c) continue;
            c->startQueued_ = false;
            if (c->started_ || !c->enabledCalled_ || c->destroyQueued_) continue;
            c->started_ = true;
            c->start();
        }
    }
}

void Engine::runStep(std::vector<Component*>& list, unsigned step) {
    const size_t n = list.size(); // components enabled during the pass wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // Components enabled since the last runStarts() are already listed, but start() has to
        // come before their first step.
        if (!c || !c->started_) continue;
        switch (step) {
        case kStepUpdate: c->update(); break;
        case kStepLateUpdate: c->lateUpdate(); break;
        case kStepGUI: c->onGUI(); break;
        default: break;
        }
    }
}

// ---------------------------------------------------------------- routines and delayed calls

void Engine::startRoutine(Component& owner, Routine r, const std::string& name) {
    // From here the engine must destroy the handle itself, on the early exit as well as at the
    // end.
    Routine::Handle h = r.release();
    if (!h) return;
    if (!owner.object_->activeInHierarchy() || owner.destroyQueued_) {
        h.destroy(); // a routine cannot start on an inactive object
        return;
    }
    h.promise().engine = this;
    auto entry = std::make_unique<RoutineEntry>();
    entry->owner.reset(&owner);
    entry->handle = h;
    entry->name = name;
    // The entry is on the heap, so this pointer stays good when the coroutine starts others and
    // routines_ reallocates.
    RoutineEntry* e = entry.get();
    routines_.push_back(std::move(entry));
    e->running = true;
    h.resume();
    e->running = false;
    if (h.done() || e->stop) {
        h.destroy();
        // The entry is emptied but not erased, since this call may come from a coroutine that
        // resumeRoutines() is resuming.
        e->handle = {};
    }
}

void Engine::stopRoutines(Component& owner, const std::string& name, bool all) {
    for (auto& e : routines_) {
        if (!e->handle || e->owner.get() != &owner) continue;
        if (!all && e->name != name) continue;
        if (e->running) {
            e->stop = true; // destroyed once it hands control back
        } else {
            e->handle.destroy();
            e->handle = {};
        }
    }
}

void Engine::resumeRoutines() {
    // Routines started during this pass have already run to their first wait, and are looked at
    // again next frame.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* e = routines_[i].get();
        if (!e->handle) continue;
        if (!e->owner) {
            e->handle.destroy();
            e->handle = {};
            continue;
        }
        auto& p = e->handle.promise();
        const double now = p.unscaled ? time_.unscaledTime : time_.time;
        // Both conditions must hold, the frame number and the time on the clock the routine chose.
        // The epsilon lets a wait until 0.3 end when the clock reads 0.2999999.
        if (time_.frameCount < p.wakeFrame || now + kTimeEpsilon < p.wakeAt) continue;
        e->running = true;
        e->handle.resume();
        e->running = false;
        if (e->handle.done() || e->stop) {
            e->handle.destroy();
            e->handle = {};
        }
    }
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) { return !e->handle; });
}

void Engine::addInvoke(Component& c, const std::string& method, float seconds) {
    invokes_.push_back({Ref<Component>(&c), method, time_.time + seconds});
}

void Engine::cancelInvokes(Component& c, const std::string& method) {
    std::erase_if(invokes_, [&](const InvokeEntry& e) {
        // An empty method name matches every delayed call of the component.
        return e.target.get() == &c && (method.empty() || e.method == method);
    });
}

bool Engine::isInvoking(const Component& c, const std::string& method) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
        return e.target.get() == &c && (method.empty() || e.method == method);
    });
}

void Engine::runInvokes() {
    // Due calls are moved out before any of them runs, because a called method may add or cancel
    // calls and so change invokes_. A call added here waits for the next frame, even with a delay
    // of 0.
    std::vector<InvokeEntry> due;
    std::erase_if(invokes_, [&](const InvokeEntry& e) {
        if (!e.target) return true;
        if (time_.time + kTimeEpsilon < e.at) return false;
        due.push_back(e);
        return true;
    });
    for (auto& e : due) {
        Component* c = e.target.get();
        // Checked again at the moment of the call, as an earlier one in the batch may have asked
        // for the target's destruction.
        if (!c || c->destroyQueued_) continue;
        if (const MethodInfo* m = c->typeInfo().findMethod(e.method)) m->call(*c, {});
        else log_.write("Delayed call: " + c->typeInfo().name + " has no method " + e.method);
    }
}

// ---------------------------------------------------------------- destruction and scenes

void Engine::destroyComponentNow(Component& c) {
    // Fetched first, because erasing the component from this object's list at the end deletes it.
    Object& o = *c.object_;
    if (c.enabledCalled_) componentDisabled(c);
    stopRoutines(c);
    cancelInvokes(c, {});
    // A component that never woke gets no onDestroy().
    if (c.awoken_) c.onDestroy();
    auto& list = o.components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &c) { list.erase(it); break; }
}

void Engine::destroyNow(Object& o) {
    if (o.activeInHierarchy() && !o.building_) o.propagateActivation(false);
    // Callbacks run parent first, then children, and nothing in the subtree is freed until the
    // object is released below, so onDestroy() can still reach its relatives.
    std::function<void(Object&)> finish = [&](Object& x) {
        for (size_t i = 0; i < x.components_.size(); ++i) {
            Component* c = x.components_[i].get();
            if (c->enabledCalled_) componentDisabled(*c);
            stopRoutines(*c);
            cancelInvokes(*c, {});
            // Clearing the flag first ensures that onDestroy() is not called twice.
            if (c->awoken_) { c->awoken_ = false; c->onDestroy(); }
        }
        for (size_t i = 0; i < x.children_.size(); ++i) finish(*x.children_[i]);
    };
    finish(o);
    std::unique_ptr<Object> gone = releaseChild(o);
    gone.reset();
}

void Engine::endOfFrame() {
    // Destruction callbacks can queue more destruction, so this repeats until both queues are
    // empty. Each queue is moved out before it is walked, which leaves it free to grow.
    while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& r : comps) if (Component* c = r.get()) destroyComponentNow(*c);
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& r : objs) if (Object* o = r.get()) destroyNow(*o);
    }
    if (pendingScene_ >= 0) {
        const int n = pendingScene_;
        // Cleared before loading, so that a loadScene() call made during the load is kept for the
        // end of the next frame.
        pendingScene_ = -1;
        loadSceneNow(n);
    }
    // No pass over the lists is running at this point, so the indexes may move.
    compact(updates_);
    compact(lateUpdates_);
    compact(guis_);
    compact(focusList_);
}

void Engine::unloadScene() {
    forEachModule([&](Module& m) { m.sceneUnloading(*this); });
    // Weak references are used because callbacks from one root may bring about the end of another,
    // and roots_ shrinks as the loop goes.
    std::vector<Ref<Object>> doomed;
    for (auto& r : roots_) if (!r->survive_) doomed.emplace_back(r.get());
    for (auto& r : doomed) if (Object* o = r.get()) destroyNow(*o);
}

// The last request in a frame wins; a negative number means that none is pending.
void Engine::loadScene(int number) { pendingScene_ = number; }

bool Engine::loadSceneNow(int number) {
    unloadScene();
    sceneIndex_ = number;
    // The new scene starts without fixed-step time left over from the old one.
    fixedAccumulator_ = 0;
    std::string error;
    const bool ok = SceneLoader::loadScene(*this, number, error);
    // Modules are still told sceneLoaded() after a failure, while the error sets the quit flag.
    if (!ok) setContentError(error);
    forEachModule([&](Module& m) { m.sceneLoaded(*this); });
    return ok;
}

void Engine::setContentError(const std::string& e) {
    // The first error is the one kept, but each is written to the log.
    if (contentError_.empty()) contentError_ = e;
    log_.write(e);
    quit_ = true;
}

void Engine::openURL(const std::string& url) {
    if (openURLHandler) openURLHandler(url);
    else log_.write("Open URL: " + url);
}

void Engine::forEachModule(const std::function<void(Module&)>& fn) {
    for (auto& [type, m] : modules_) fn(*m);
}

// ---------------------------------------------------------------- the frame

void Engine::frame(float unscaledDt) {
    time_.frameCount += 1;
    time_.unscaledDeltaTime = unscaledDt;
    time_.unscaledTime += unscaledDt;
    // With a time scale of 0.5, a real 0.02 s advances the game clock by 0.01 s, and fixed steps
    // follow that slower clock.
    time_.deltaTime = unscaledDt * time_.timeScale;
    time_.time += time_.deltaTime;

    forEachModule([&](Module& m) { m.beginFrame(*this); });
    runStarts();

    fixedAccumulator_ += time_.deltaTime;
    int steps = 0;
    // With a step of 0.02, an accumulated 0.05 s gives two steps and carries 0.01 over to the next
    // frame. The small margin keeps rounding from delaying a step that is due.
    while (fixedAccumulator_ + 1e-6f >= time_.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        forEachModule([&](Module& m) { m.fixedStep(*this, time_.fixedDeltaTime); });
        fixedAccumulator_ -= time_.fixedDeltaTime;
        ++steps;
    }
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0; // a long stall: drop the backlog
    // Components enabled during the fixed steps get their start() here, in time for this frame's
    // updates.
    runStarts();

    runStep(updates_, kStepUpdate);
    // Routines and delayed calls run between the two update passes, so lateUpdate() sees what they
    // changed.
    resumeRoutines();
    runInvokes();
    runStep(lateUpdates_, kStepLateUpdate);
    forEachModule([&](Module& m) { m.afterUpdates(*this); });

    gui_.beginFrame();
    runStep(guis_, kStepGUI);
    forEachModule([&](Module& m) { m.render(*this); });

    endOfFrame();
}

} // namespace tk

namespace tk {
std::string Engine::setting(const std::string& key, const std::string& fallback) const {
    // A value that is present but not a string, such as a number, also gives the fallback.
    auto it = settings.find(key);
    return it != settings.end() && it->is_string() ? it->get<std::string>() : fallback;
}
} // namespace tk
