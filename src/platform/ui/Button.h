#pragma once
#include "platform/core/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace tk {

// One handler a button calls: a method registered on a component of the target object.
struct ButtonBinding {
    Ref<Object> target;
    std::string component; // class name of the component on the target
    std::string method;
    std::optional<int> arg;
};

// A pressable user-interface control. A click (press and release over it) calls its handlers in
// order. While held it tints its image with pressedColor; not interactable, with disabledColor.
class Button : public Component {
    TK_COMPONENT(Button, Component)
public:
    std::vector<ButtonBinding> onClick;
    bool interactable = true;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.55f};
    std::string clickSound; // optional sound clip name played on click by the audio layer
    // Reached by keyboard and controller focus (arrows, stick, pad); adverts' banners are not.
    bool navigable = true;
    // The way back of its screen or panel: Esc, the phone's Back key and the controller's Start
    // (and B in the menus) press the top-most such button that a tap could reach.
    bool cancel = false;

    // Runs every handler, as a click does.
    void click();
    // Whether one of the handlers is `method` of a component of class `className` (or derived).
    bool hasHandler(const std::string& className, const std::string& method, std::optional<int> arg = {}) const;

    // Held by a pointer or a finger right now (on-screen driving controls read this).
    bool isHeld() const { return holders_ > 0; }
    bool pressedThisFrame() const;
    // The tint for the image now.
    Color tint() const;
    bool canBePressed() const;

private:
    friend class UISystem;
    int holders_ = 0;
    long pressedFrame_ = -1;
};

} // namespace tk
