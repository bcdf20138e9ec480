#pragma once
// Small helpers that build the adverts' user interface at run time.
#include "platform/core/Math.h"

#include <string>

namespace tk {
class Object;
class Image;
class Text;
class Button;
class RectTransform;
}

namespace adui {

struct Place {
    tk::Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    tk::Vec2 position{0, 0}, size{100, 100};
};

// A child with a rectangle; stretch places fill the parent.
tk::RectTransform& rect(tk::Object& object, const Place& place);
tk::Object& child(tk::Object& parent, const std::string& name, const Place& place);
tk::Image& image(tk::Object& object, tk::Color color, float cornerRadius = 0);
tk::Text& text(tk::Object& object, const std::string& content, int fontSize, tk::Color color, bool bold = false);
// A button whose click calls `method` of the component `component` on `target`.
tk::Button& button(tk::Object& object, tk::Object& target, const std::string& component, const std::string& method);

Place stretch();
Place centred(tk::Vec2 size, tk::Vec2 offset = {0, 0});
// Anchored at a corner or edge given as a fraction of the parent (0,0 top-left).
Place at(tk::Vec2 anchor, tk::Vec2 size, tk::Vec2 offset = {0, 0});

} // namespace adui
