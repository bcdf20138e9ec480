/*
 * Builds interface objects in code. A Place carries anchors, pivot, offset and size; child creates
 * an object under a parent and passes the Place to rect, after which image, text or button can
 * each attach one component. Those helpers return references to what they made, so a caller can go
 * on setting fields.
 */
#include "ads/AdUi.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace adui {

tk::RectTransform& rect(tk::Object& object, const Place& place) {
    auto* rt = object.getComponent<tk::RectTransform>();
    // A rectangle already on the object is reused, so a second call repositions the object.
    if (!rt) rt = object.addComponent<tk::RectTransform>();
    rt->anchorMin = place.anchorMin;
    rt->anchorMax = place.anchorMax;
    rt->pivot = place.pivot;
    rt->anchoredPosition = place.position;
    rt->sizeDelta = place.size;
    return *rt;
}

tk::Object& child(tk::Object& parent, const std::string& name, const Place& place) {
    tk::Object* o = parent.engine().createObject(name, &parent);
    rect(*o, place);
    return *o;
}

tk::Image& image(tk::Object& object, tk::Color color, float cornerRadius) {
    auto* img = object.addComponent<tk::Image>();
    img->sprite.name = "white";
    img->color = color;
    img->cornerRadius = cornerRadius;
    return *img;
}

tk::Text& text(tk::Object& object, const std::string& content, int fontSize, tk::Color color, bool bold) {
    auto* t = object.addComponent<tk::Text>();
    t->text = content;
    t->fontSize = fontSize;
    t->color = color;
    t->bold = bold;
    return *t;
}

tk::Button& button(tk::Object& object, tk::Object& target, const std::string& component, const std::string& method) {
    auto* b = object.addComponent<tk::Button>();
    b->onClick.push_back({tk::Ref<tk::Object>(&target), component, method, std::nullopt});
    return *b;
}

Place stretch() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}; }

Place centred(tk::Vec2 size, tk::Vec2 offset) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, offset, size}; }

// One point serves as both anchors and the pivot: an anchor of {1, 0} puts the box's top-right
// corner on the parent's.
Place at(tk::Vec2 anchor, tk::Vec2 size, tk::Vec2 offset) { return {anchor, anchor, anchor, offset, size}; }

} // namespace adui
