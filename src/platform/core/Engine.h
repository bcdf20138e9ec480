#pragma once
#include "platform/core/Gui.h"
#include "platform/core/Log.h"
#include "platform/core/Module.h"
#include "platform/core/Object.h"
#include "platform/core/ScreenArea.h"
#include "platform/core/Time.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace tk {

class Prefs;
class Settings;

// The world the game runs in: scene objects, the frame loop, time, routines, delayed calls,
// scene loading and the engine's modules. Every component reaches it through engine().
//
// One frame, in order (Engine::frame):
//   1. time advances (deltaTime = frame time x time scale)
//   2. modules' beginFrame (input events)
//   3. start() of components that became active since the last frame
//   4. fixed physics steps for the scaled time gone by; trigger contacts are delivered after each
//   5. update() of every active component
//   6. delayed routines whose wait is over, then delayed calls that are due
//   7. lateUpdate()
//   8. modules' afterUpdates
//   9. the GUI pass (onGUI), then the modules render the frame
//  10. objects destroyed during the frame go; a requested scene load happens
class Engine {
public:
    explicit Engine(std::filesystem::path contentDir = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Log& log() { return log_; }
    Gui& gui() { return gui_; }
    // Saved preferences; null until the app opens them.
    Prefs* prefs() const { return prefs_.get(); }
    void setPrefs(std::unique_ptr<Prefs> p);
    const std::filesystem::path& contentDir() const { return contentDir_; }

    // Settings from content/settings/settings.json (ad ids, store link, font path...).
    Json settings = Json::object();
    std::string setting(const std::string& key, const std::string& fallback = {}) const;

    // Screen size in pixels: what every layout, camera and pointer position is in. The backend
    // sets it from its window with setWindowSize (a window narrower than 4:3 holds a 4:3 screen,
    // see ScreenArea.h); tools and tests may set it directly, as a window that is all screen.
    int screenWidth = 1280;
    int screenHeight = 720;
    void setWindowSize(int width, int height) {
        area_ = ScreenArea::inWindow(width, height);
        screenWidth = area_.width;
        screenHeight = area_.height;
    }
    // Where the screen lies in the window.
    ScreenArea screenArea() const {
        return area_.width == screenWidth && area_.height == screenHeight ? area_ : ScreenArea::whole(screenWidth, screenHeight);
    }
    bool hasFocus() const { return focus_; }
    void setFocus(bool focus);

    // Objects.
    Object* createObject(const std::string& name, Object* parent = nullptr);
    void destroy(Object* o);
    void destroy(Component* c);
    void dontDestroyOnLoad(Object* o);
    const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
    // The object at a path of names joined by '/', active or not; null if none.
    Object* findObject(const std::string& path) const;
    // The first active object with the tag, in the order of the scene tree.
    Object* findWithTag(const std::string& tag) const;
    template <class T> T* findObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    void forEachObject(const std::function<void(Object&)>& fn, bool includeInactive = true) const;

    // Scenes, by number. A load happens at the end of the current frame (or at once with loadSceneNow).
    void loadScene(int number);
    bool loadSceneNow(int number);
    int sceneIndex() const { return sceneIndex_; }
    int pendingScene() const { return pendingScene_; }
    // Set when a content file was bad: the app stops with exit code 2.
    const std::string& contentError() const { return contentError_; }
    void setContentError(const std::string& e);

    // The app.
    void quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    std::function<void(const std::string&)> openURLHandler;
    void openURL(const std::string& url);

    // Runs one frame of `unscaledDt` seconds.
    void frame(float unscaledDt);

    // Modules.
    template <class M> M* module() const;
    template <class M> M* addModule(std::unique_ptr<M> m);
    void forEachModule(const std::function<void(Module&)>& fn);

    // State of an engine area that is no module (the mesh library): made from the engine on
    // first use (S(Engine&)) and kept while the engine lives, after its objects and modules.
    // Each engine has its own, so nothing carries over from one game or test to the next.
    template <class S> S& service();

    // Used by components and the loader.
    void componentAdded(Component& c);
    void activateTree(Object& o);
    void startRoutine(Component& owner, Routine r, const std::string& name);
    void stopRoutines(Component& owner, const std::string& name = {}, bool all = true);
    void addInvoke(Component& c, const std::string& method, float seconds);
    void cancelInvokes(Component& c, const std::string& method);
    bool isInvoking(const Component& c, const std::string& method) const;
    void objectActivated(Object& o);
    void objectDeactivated(Object& o);
    void componentEnabled(Component& c);
    void componentDisabled(Component& c);
    void tagChanged(Object& o, const std::string& from, const std::string& to);
    Object* adoptRoot(std::unique_ptr<Object> o);
    std::unique_ptr<Object> releaseChild(Object& o);
    bool building() const { return building_ > 0; }
    struct BuildScope { Engine& e; explicit BuildScope(Engine& en) : e(en) { ++e.building_; } ~BuildScope() { --e.building_; } };

private:
    struct RoutineEntry;
    struct InvokeEntry;
    void runStarts();
    void runStep(std::vector<Component*>& list, unsigned step);
    void resumeRoutines();
    void runInvokes();
    void endOfFrame();
    void destroyNow(Object& o);
    void destroyComponentNow(Component& c);
    void unloadScene();
    void compact(std::vector<Component*>& list);

    bool treeOrderBefore(const Object& a, const Object& b) const;

    std::filesystem::path contentDir_;
    // Objects by tag, each list in no particular order (declared before the objects: it must
    // outlive them, they leave it as they go).
    std::unordered_map<std::string, std::vector<Object*>> tagged_;
    Time time_;
    Log log_;
    Gui gui_;
    struct Service {
        std::type_index type;
        std::unique_ptr<void, void (*)(void*)> object;
    };
    std::vector<Service> services_;
    std::unique_ptr<Prefs> prefs_;
    std::vector<std::unique_ptr<Object>> roots_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Component*> updates_, lateUpdates_, guis_, focusList_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<InvokeEntry> invokes_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<std::pair<std::type_index, std::unique_ptr<Module>>> modules_;
    float fixedAccumulator_ = 0;
    int sceneIndex_ = -1;
    int pendingScene_ = -1;
    int building_ = 0;
    bool quit_ = false;
    bool focus_ = true;
    bool iterating_ = false;
    std::string contentError_;
    ScreenArea area_;
};

template <class T>
T* Engine::findObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    std::function<bool(Object&)> visit = [&](Object& o) {
        if (o.destroyQueued() || (!includeInactive && !o.activeSelf())) return false;
        if (T* t = o.getComponent<T>()) { found = t; return true; }
        for (size_t i = 0; i < o.childCount(); ++i) if (visit(*o.child(i))) return true;
        return false;
    };
    for (auto& r : roots_) if (visit(*r)) break;
    return found;
}

template <class T>
std::vector<T*> Engine::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    std::function<void(Object&)> visit = [&](Object& o) {
        if (o.destroyQueued() || (!includeInactive && !o.activeSelf())) return;
        for (T* t : o.getComponents<T>()) out.push_back(t);
        for (size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i));
    };
    for (auto& r : roots_) visit(*r);
    return out;
}

template <class M>
M* Engine::module() const {
    for (auto& [type, m] : modules_) if (type == std::type_index(typeid(M))) return static_cast<M*>(m.get());
    return nullptr;
}

template <class S>
S& Engine::service() {
    for (auto& s : services_) if (s.type == std::type_index(typeid(S))) return *static_cast<S*>(s.object.get());
    S* made = new S(*this);
    services_.push_back({std::type_index(typeid(S)), {made, [](void* p) { delete static_cast<S*>(p); }}});
    return *made;
}

template <class M>
M* Engine::addModule(std::unique_ptr<M> m) {
    M* raw = m.get();
    modules_.emplace_back(std::type_index(typeid(M)), std::move(m));
    return raw;
}

} // namespace tk
