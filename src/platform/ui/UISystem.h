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

    void beginFrame(Engine& engine) override;
    void sceneUnloading(Engine&) override { cancelAll(); }

private:
    struct Press { Ref<Button> button; Vec2 pos; };
    Engine& engine_;
    std::map<int, Press> presses_;
};

} // namespace tk
