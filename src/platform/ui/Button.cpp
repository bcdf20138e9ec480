/*
 * Loads a button's handler bindings from JSON, runs them on a click, and answers how the button
 * looks and whether it can be pressed. Bindings hold class and method names, so the types and
 * methods are looked up again at each click. The held count and the press frame read here are
 * written by UISystem.
 */
#include "platform/ui/Button.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace tk {

// {"target": "Canvas/MainMenu", "component": "MainMenu", "method": "OnPlayButton", "arg": 3}
template <>
struct FieldReader<ButtonBinding> {
    static void read(ButtonBinding& b, const Json& j, FieldContext& c, const EnumNames&) {
        if (!j.is_object() || !j.contains("target") || !j.contains("component") || !j.contains("method")) {
            c.error("expected {\"target\", \"component\", \"method\"[, \"arg\"]}");
            return;
        }
        FieldReader<std::string>::read(b.component, j["component"], c, {});
        FieldReader<std::string>::read(b.method, j["method"], c, {});
        if (j.contains("arg")) {
            int a = 0;
            FieldReader<int>::read(a, j["arg"], c, {});
            b.arg = a;
        }
        FieldReader<Ref<Object>>::read(b.target, j["target"], c, {});
        const std::string component = b.component, method = b.method;
        // This deferred check only reports. A binding to an unknown type keeps its fields, and
        // click() passes over it. An empty target raises no error here.
        c.defer([&b, component, method, &c] {
            const TypeInfo* type = TypeRegistry::find(component);
            if (!type) { c.error("unknown component type \"" + component + "\""); return; }
            if (!type->findMethod(method)) { c.error(component + " has no handler \"" + method + "\""); return; }
            if (b.target && !b.target->getComponent(*type)) c.error("the target has no " + component);
        });
    }
};

TK_REGISTER(Button) {
    t.field("onClick", &Button::onClick);
    t.field("interactable", &Button::interactable);
    t.field("normalColor", &Button::normalColor);
    t.field("pressedColor", &Button::pressedColor);
    t.field("disabledColor", &Button::disabledColor);
    t.field("clickSound", &Button::clickSound);
    t.field("navigable", &Button::navigable);
    t.field("cancel", &Button::cancel);
}

void Button::click() {
    // Copy: a handler may load a scene or change the bindings.
    const std::vector<ButtonBinding> bindings = onClick;
    for (const ButtonBinding& b : bindings) {
        Object* target = b.target.get();
        const TypeInfo* type = TypeRegistry::find(b.component);
        if (!target || !type) continue;
        Component* c = target->getComponent(*type);
        if (!c) continue;
        // Looked up on the component's actual type, which may derive from the one the binding
        // names.
        if (const MethodInfo* m = c->typeInfo().findMethod(b.method)) {
            // Tests that an argument is present, not its value, so an arg of 0 is still passed.
            if (b.arg) m->call(*c, *b.arg);
            else m->call(*c, {});
        }
    }
}

bool Button::hasHandler(const std::string& className, const std::string& method, std::optional<int> arg) const {
    for (const ButtonBinding& b : onClick) {
        if (b.method != method) continue;
        // With no arg asked for, a binding matches whatever its argument; with 3 asked for, a
        // binding without one does not.
        if (arg && b.arg != arg) continue;
        const TypeInfo* bound = TypeRegistry::find(b.component);
        const TypeInfo* wanted = TypeRegistry::find(className);
        // An exact name match needs neither a target nor a registered type.
        if (b.component == className) return true;
        // A binding to a base class's handler matches the class of the component it runs on.
        if (bound && wanted && b.target) {
            Component* c = b.target->getComponent(*bound);
            if (c && c->typeInfo().isA(*wanted)) return true;
        }
    }
    return false;
}

// UISystem stamps the frame when a pointer goes down or a key or controller presses the button;
// click() itself stamps nothing.
bool Button::pressedThisFrame() const { return pressedFrame_ == engine().time().frameCount; }

bool Button::canBePressed() const { return interactable && isActiveAndEnabled(); }

Color Button::tint() const {
    if (!interactable) return disabledColor;
    return isHeld() ? pressedColor : normalColor;
}

} // namespace tk
