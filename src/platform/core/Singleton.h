#pragma once
#include "platform/core/Engine.h"

#include <string>

// Makes a component type unique: the first one created registers itself and survives scene
// loads; a later one (a reloaded scene's own copy) destroys its whole object when created.
template <class T>
class Singleton : public tk::Component {
public:
    // The registered instance; if there is none yet, the first T in the loaded scenes is
    // registered and kept across scene loads. With no T anywhere, logs it and returns null.
    static T* Instance(tk::Engine& engine) {
        if (!m_instance) {
            T* found = engine.findObjectOfType<T>();
            if (!found) {
                engine.log().write("Singleton: no " + T::staticType().name + " in the loaded scenes");
                return nullptr;
            }
            m_instance.reset(found);
            engine.dontDestroyOnLoad(&found->gameObject());
        }
        return m_instance.get();
    }

    // The creation step.
    void awake() override {
        if (!m_instance) {
            m_instance.reset(static_cast<T*>(this));
            engine().dontDestroyOnLoad(&gameObject());
            log("Singelton Created...");
        } else if (m_instance.get() != this) {
            engine().destroy(&gameObject());
        }
    }

protected:
    static inline tk::Ref<T> m_instance;
};
