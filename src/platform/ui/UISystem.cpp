/*
 * Turns mouse and touch input into button presses and builds the draw order that hit testing
 * shares. drawList() goes from back to front and graphicAt() searches it in reverse, so what is
 * seen on top is hit first. presses_ maps a pointer id to the button its press began on, and that
 * press is counted in the button's holders_; code that erases an entry must lower the count too.
 * beginFrame() drops stale presses before it feeds in new input.
 */
#include "platform/ui/UISystem.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace tk {

std::vector<UISystem::DrawItem> UISystem::drawList() const {
    std::vector<Canvas*> canvases = engine_.findObjectsOfType<Canvas>();
    std::erase_if(canvases, [](Canvas* c) { return !c->isActiveAndEnabled(); });
    // A stable sort keeps canvases with equal sortingOrder in the order they were found.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<DrawItem> out;
    std::function<void(Object&, Canvas*)> visit = [&](Object& o, Canvas* canvas) {
        // An inactive object hides its whole subtree, whereas a disabled graphic drops only
        // itself. Graphics are added before the children, so children draw over their parent.
        if (!o.activeSelf() || o.destroyQueued()) return;
        // An active nested canvas is in the list above and gets its own visit; going on here would
        // list its graphics twice.
        if (&o != &canvas->gameObject() && o.getComponent<Canvas>()) return; // a canvas of its own
        for (Graphic* g : o.getComponents<Graphic>())
            if (g->enabled() && o.getComponent<RectTransform>()) out.push_back({canvas, g});
        for (size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i), canvas);
    };
    for (Canvas* c : canvases) visit(c->gameObject(), c);
    return out;
}

Graphic* UISystem::graphicAt(Vec2 pos) const {
    const auto items = drawList();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Graphic* g = it->graphic;
        // Graphics that are practically invisible let presses through to what lies behind.
        if (!g->raycastTarget || g->color.a <= 0.001f) continue;
        auto* rt = g->gameObject().getComponent<RectTransform>();
        if (rt && rt->containsScreenPoint(pos)) return g;
    }
    return nullptr;
}

Button* UISystem::buttonAt(Vec2 pos) const {
    Graphic* g = graphicAt(pos);
    if (!g) return nullptr;
    Button* b = g->gameObject().getComponentInParent<Button>();
    // The search ends at the nearest button. If that one cannot be pressed, neither a button
    // further up nor one behind is tried.
    return b && b->canBePressed() ? b : nullptr;
}

void UISystem::pointerDown(int id, Vec2 pos) {
    Button* b = buttonAt(pos);
    // A press that hits no button is stored too, with a null reference, so sliding onto a button
    // and releasing there does not click it.
    presses_[id] = {Ref<Button>(b), pos};
    if (b) {
        ++b->holders_;
        b->pressedFrame_ = engine_.time().frameCount;
    }
}

void UISystem::pointerMove(int id, Vec2 pos) {
    auto it = presses_.find(id);
    if (it == presses_.end()) return;
    it->second.pos = pos;
}

void UISystem::pointerUp(int id, Vec2 pos) {
    auto it = presses_.find(id);
    if (it == presses_.end()) return;
    // Copied and erased before click(), because a handler may load a scene and unloading clears
    // presses_.
    Press p = it->second;
    presses_.erase(it);
    Button* b = p.button.get();
    if (!b) return;
    b->holders_ = std::max(0, b->holders_ - 1);
    // Only the release position counts: sliding off and back still clicks, and releasing elsewhere
    // does not.
    if (b->canBePressed() && buttonAt(pos) == b) b->click();
}

void UISystem::cancelAll() {
    for (auto& [id, p] : presses_)
        if (Button* b = p.button.get()) b->holders_ = std::max(0, b->holders_ - 1);
    presses_.clear();
}

void UISystem::beginFrame(Engine& engine) {
    // Presses on buttons that went away or were switched off end without a click.
    for (auto it = presses_.begin(); it != presses_.end();) {
        Button* b = it->second.button.get();
        if (b && !b->canBePressed()) {
            b->holders_ = std::max(0, b->holders_ - 1);
            it = presses_.erase(it);
        } else {
            ++it;
        }
    }
    // The input module runs before this one, so its state is this frame's.
    const Input* in = engine.module<Input>();
    if (!in) return;
    // Down is handled before up, so a press and release within one frame still click.
    if (in->getMouseButtonDown(0)) pointerDown(kMouse, in->mousePosition());
    if (in->getMouseButton(0)) pointerMove(kMouse, in->mousePosition());
    if (in->getMouseButtonUp(0)) pointerUp(kMouse, in->mousePosition());
    for (const Touch& t : in->touches()) {
        switch (t.phase) {
        case TouchPhase::Began: pointerDown(t.fingerId, t.position); break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary: pointerMove(t.fingerId, t.position); break;
        case TouchPhase::Ended: pointerUp(t.fingerId, t.position); break;
        // A cancelled touch gives up its hold without a click.
        case TouchPhase::Canceled: {
            auto it = presses_.find(t.fingerId);
            if (it != presses_.end()) {
                if (Button* b = it->second.button.get()) b->holders_ = std::max(0, b->holders_ - 1);
                presses_.erase(it);
            }
            break;
        }
        }
    }
}

} // namespace tk
