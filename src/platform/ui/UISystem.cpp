/*
 * Routes mouse, touch, keyboard and controller input to buttons. drawList() flattens the active
 * canvases into back-to-front order, and hit tests walk that list backwards, so what is drawn on
 * top is also what gets pressed. beginFrame() drives it all: it drops dead presses, repairs the
 * focus, then reads keys, mouse and touches. presses_ remembers which button each pointer went
 * down on, and the button's holders_ counts those pointers, so code that removes a press must also
 * lower the count.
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
    // A stable sort keeps canvases of equal order in the sequence they were found, so ties do not
    // reshuffle here.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<DrawItem> out;
    std::function<void(Object&, Canvas*)> visit = [&](Object& o, Canvas* canvas) {
        if (!o.activeSelf() || o.destroyQueued()) return;
        // A nested canvas is visited from the outer loop at its own sorting order; walking into it
        // here would list its graphics twice. If it is disabled, its whole subtree stays out.
        if (&o != &canvas->gameObject() && o.getComponent<Canvas>()) return; // a canvas of its own
        // An object's graphics come before its children's, and earlier siblings before later ones,
        // so children and later siblings lie on top.
        for (Graphic* g : o.getComponents<Graphic>())
            if (g->enabled() && o.getComponent<RectTransform>()) out.push_back({canvas, g});
        for (size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i), canvas);
    };
    for (Canvas* c : canvases) visit(c->gameObject(), c);
    return out;
}

Graphic* UISystem::graphicAt(Vec2 pos) const { return graphicAt(pos, drawList()); }

Graphic* UISystem::graphicAt(Vec2 pos, const std::vector<DrawItem>& items) {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Graphic* g = it->graphic;
        // A graphic faded to nothing lets presses through to what lies behind it.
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
    // A button that cannot be pressed still stops the press: nothing behind it is tried.
    return b && b->canBePressed() ? b : nullptr;
}

bool UISystem::reaches(const Button& b) const { return reaches(b, drawList()); }

// Asks whether a tap on the middle of the button's screen bounds would land on it. A panel
// covering the middle makes it unreachable, while a raycast graphic on one of its own children
// still counts as the button.
bool UISystem::reaches(const Button& b, const std::vector<DrawItem>& items) const {
    if (!b.canBePressed()) return false;
    auto* rt = b.gameObject().getComponent<RectTransform>();
    if (!rt) return false;
    const Rect r = rt->screenRect();
    const Vec2 c = r.center();
    if (c.x < 0 || c.y < 0 || c.x > float(engine_.screenWidth) || c.y > float(engine_.screenHeight)) return false;
    const Graphic* g = graphicAt(c, items);
    return g && g->gameObject().getComponentInParent<Button>() == &b;
}

// Keeps draw order, which pressCancel() relies on. Only buttons with a drawn graphic on their own
// object are found, and the search in out stops one with several graphics from being listed twice.
std::vector<Button*> UISystem::reachableButtons() const {
    // One walk of the tree for the whole list: menus test a dozen buttons every frame.
    const std::vector<DrawItem> items = drawList();
    std::vector<Button*> out;
    for (const DrawItem& item : items)
        if (auto* b = item.graphic->gameObject().getComponent<Button>())
            if (std::find(out.begin(), out.end(), b) == out.end() && reaches(*b, items)) out.push_back(b);
    return out;
}

bool UISystem::navigable(const Button& b) const { return b.navigable && reaches(b); }

Button* UISystem::defaultFocus() const {
    Button* best = nullptr;
    float bestArea = 0;
    for (Button* b : reachableButtons()) {
        if (!b->navigable) continue;
        const Rect r = b->gameObject().getComponent<RectTransform>()->screenRect();
        // The largest button wins. The half-pixel margin keeps rounding from deciding between
        // equal sizes, so the one drawn first stays.
        if (r.width * r.height > bestArea + 0.5f) { best = b; bestArea = r.width * r.height; }
    }
    return best;
}

void UISystem::moveFocus(Vec2 direction) {
    Button* from = focused_.get();
    // With no focus showing, the first push only brings it up on the default button and does not
    // move it.
    if (!focusVisible_ || !from || !navigable(*from)) {
        focusVisible_ = true;
        focused_.reset(defaultFocus());
        return;
    }
    const Vec2 c = from->gameObject().getComponent<RectTransform>()->screenRect().center();
    // The direction must not be zero, as it is normalized here.
    const Vec2 d = glm::normalize(direction);
    Button* best = nullptr;
    float bestScore = 0;
    for (Button* b : reachableButtons()) {
        if (b == from || !b->navigable) continue;
        const Vec2 v = b->gameObject().getComponent<RectTransform>()->screenRect().center() - c;
        const float along = glm::dot(v, d);
        if (along <= 1) continue;
        // Straight ahead wins over nearer but far to the side.
        const float score = along + 2 * std::abs(v.x * d.y - v.y * d.x);
        if (!best || score < bestScore) { best = b; bestScore = score; }
    }
    if (best) {
        focused_.reset(best);
        // Stops beginFrame() from moving the focus back to the default button.
        chosen_ = true;
    }
}

void UISystem::pressFocused() {
    Button* b = focused_.get();
    if (!focusVisible_ || !b || !navigable(*b)) {
        focusVisible_ = true;
        focused_.reset(defaultFocus());
        return;
    }
    // No pointer goes down here, so the frame is stamped by hand for pressedThisFrame(); isHeld()
    // is unaffected.
    b->pressedFrame_ = engine_.time().frameCount;
    b->click();
}

bool UISystem::pressCancel() {
    const std::vector<Button*> buttons = reachableButtons();
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
        if ((*it)->cancel) {
            (*it)->pressedFrame_ = engine_.time().frameCount;
            (*it)->click();
            // Stops after one click: its handlers may change the screen, so the rest of the list
            // is not used.
            return true;
        }
    return false;
}

void UISystem::readKeys(const Input& in) {
    // Controller B goes back only while navigation is on; the other keys do so at any time.
    const bool back = in.getKeyDown("Escape") || in.getKeyDown("AC Back") || in.getControllerButtonDown("start") ||
                      (navigation && in.getControllerButtonDown("b"));
    if (back) {
        pressCancel();
        return;
    }
    // One step per push of a key, the stick or the pad: the axes crossing half way.
    const Vec2 axes{in.getAxisRaw("Horizontal"), in.getAxisRaw("Vertical")};
    const Vec2 was = lastAxes_;
    // Kept up to date even with navigation off, so a stick already held over when it is turned on
    // does not count as a push.
    lastAxes_ = axes;
    if (!navigation) return;
    // Going from 0.4 to 0.6 is a push, from 0.6 to 0.9 is not.
    auto pushed = [](float now, float before) { return std::abs(now) >= 0.5f && std::abs(before) < 0.5f; };
    if (pushed(axes.x, was.x)) moveFocus({axes.x > 0 ? 1.0f : -1.0f, 0});
    else if (pushed(axes.y, was.y)) moveFocus({0, axes.y > 0 ? -1.0f : 1.0f}); // the axis grows upwards
    else if (in.getKeyDown("Return") || in.getKeyDown("Keypad Enter") || in.getControllerButtonDown("a")) pressFocused();
}

void UISystem::pointerDown(int id, Vec2 pos) {
    focusVisible_ = false;
    Button* b = buttonAt(pos);
    // A press that hit no button is recorded too, so sliding onto a button and letting go there
    // does not click it.
    presses_[id] = {Ref<Button>(b), pos};
    if (b) {
        // A count rather than a flag: with two fingers on a button, it stays held until both are
        // gone.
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
    Press p = it->second;
    // The press is removed and the hold released before click(), because a handler may get back
    // into this system and change presses_.
    presses_.erase(it);
    Button* b = p.button.get();
    if (!b) return;
    b->holders_ = std::max(0, b->holders_ - 1);
    // Only a release over the button that took the press clicks it. Sliding off and letting go
    // elsewhere ends the hold without a click.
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
        // Entries without a live button stay until their pointer is released; there is no count
        // left to lower for them.
        if (b && !b->canBePressed()) {
            b->holders_ = std::max(0, b->holders_ - 1);
            it = presses_.erase(it);
        } else {
            ++it;
        }
    }
    // The input module runs before this one, so its state is this frame's.
    // A shown focus whose button went (the screen changed) moves to the new screen's default,
    // and follows it while the screen's show animation grows and moves its buttons, until the
    // player moves it.
    if (focusVisible_ && navigation) {
        Button* f = focused_.get();
        if (!f || !navigable(*f)) chosen_ = false;
        if (!chosen_) focused_.reset(defaultFocus());
    }
    const Input* in = engine.module<Input>();
    if (!in) return;
    readKeys(*in);
    // Down, move and up are handled in this order, so a mouse press and release within one frame
    // still make a click.
    if (in->getMouseButtonDown(0)) pointerDown(kMouse, in->mousePosition());
    if (in->getMouseButton(0)) pointerMove(kMouse, in->mousePosition());
    if (in->getMouseButtonUp(0)) pointerUp(kMouse, in->mousePosition());
    for (const Touch& t : in->touches()) {
        switch (t.phase) {
        case TouchPhase::Began: pointerDown(t.fingerId, t.position); break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary: pointerMove(t.fingerId, t.position); break;
        case TouchPhase::Ended: pointerUp(t.fingerId, t.position); break;
        // A touch the system takes away releases its hold but never clicks.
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
