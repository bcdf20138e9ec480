#pragma once
#include "platform/core/Component.h"
#include "platform/core/FieldReader.h"

#include <string>

namespace tk {

// Something drawn in a user-interface rectangle: an image or a text label.
class Graphic : public Component {
    TK_COMPONENT(Graphic, Component)
public:
    Color color{1, 1, 1, 1};
    // Takes pointer presses: the top-most such graphic under a pointer gets it, and a button on
    // it or above it in the tree is pressed. Panels thus keep presses from what lies behind them.
    bool raycastTarget = true;
};

class Image : public Graphic {
    TK_COMPONENT(Image, Graphic)
public:
    enum class Type { Simple = 0, Filled = 1, Sliced = 2 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

    Sprite sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;          // 0 left/bottom/top for radial, 1 right/top
    bool preserveAspect = false;
    float cornerRadius = 0;      // rounded corners, canvas units, for built-in panel shapes

    float fillAmount() const { return fillAmount_; }
    // The fill fraction always lies in 0..1.
    void setFillAmount(float f);

private:
    float fillAmount_ = 1;
};

class Text : public Graphic {
    TK_COMPONENT(Text, Graphic)
public:
    enum class Align { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
    std::string text;
    int fontSize = 32;   // canvas units
    bool bold = false;
    Align alignment = Align::MiddleCenter;
    Color outlineColor{0, 0, 0, 0}; // alpha 0: no outline
    Text() { raycastTarget = false; }
};

} // namespace tk
