#pragma once
#include "platform/core/Math.h"
#include "platform/core/Module.h"
#include "platform/core/Ref.h"

#include <map>
#include <vector>

namespace tk {

class Button;
class Canvas;
class Graphic;
class Engine;

// Routes pointers and fingers to the top-most button under them, and lists what the renderer
// draws, in order. A press starts on the button under the pointer; a release over the same
// button clicks it. Every finger is routed on its own, so pedals and steering work together.
//
// Keyboard and controllers: while `navigation` is on, the arrows (or WASD, the left stick, the
// pad) move a focus between the buttons a tap could reach, Enter or A presses the focused one,
// and the renderer rings it. The first such key only shows the focus, on the screen's largest
// button; a pointer press hides it again. Esc, the Back key and Start (and B while navigating)
// press the top-most reachable cancel button, navigation on or off.
class UISystem : public Module {
public:
    static constexpr int kMouse = -1;
    explicit UISystem(Engine& engine) : engine_(engine) {}

    // Pointer events in screen pixels; `id` tells fingers apart (the mouse is -1).
    void pointerDown(int id, Vec2 pos);
    void pointerMove(int id, Vec2 pos);
    void pointerUp(int id, Vec2 pos);
    void cancelAll();

    // The top-most pointer target under the point, and the button it belongs to (or null).
    Graphic* graphicAt(Vec2 pos) const;
    Button* buttonAt(Vec2 pos) const;
    // Every graphic that is drawn this frame, back to front, with its canvas.
    struct DrawItem { Canvas* canvas; Graphic* graphic; };
    std::vector<DrawItem> drawList() const;

    // Buttons a tap at their centre reaches, inside the screen, in draw order.
    std::vector<Button*> reachableButtons() const;
    bool reaches(const Button& b) const;

    bool navigation = true;
    Button* focused() const { return focusVisible_ ? focused_.get() : nullptr; }
    // Moves the focus to the nearest reachable button that way (x right, y down), showing it.
    void moveFocus(Vec2 direction);
    // Presses the focused button as a click would; with none shown it shows the focus.
    void pressFocused();
    // Presses the top-most reachable cancel button; false if there is none.
    bool pressCancel();

    void beginFrame(Engine& engine) override;
    void sceneUnloading(Engine&) override { cancelAll(); focused_.reset(); }

private:
    static Graphic* graphicAt(Vec2 pos, const std::vector<DrawItem>& items);
    bool reaches(const Button& b, const std::vector<DrawItem>& items) const;
    void readKeys(const class Input& in);
    Button* defaultFocus() const;
    bool navigable(const Button& b) const;
    struct Press { Ref<Button> button; Vec2 pos; };
    Engine& engine_;
    std::map<int, Press> presses_;
    Ref<Button> focused_;
    bool focusVisible_ = false;
    bool chosen_ = false; // the player moved the focus on this screen
    Vec2 lastAxes_{0, 0};
};

} // namespace tk
