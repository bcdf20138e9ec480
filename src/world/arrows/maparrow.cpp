/*
 * Works out a screen rectangle and draws a turned image in it. UpdateSettings turns the anchor,
 * offset and size into `pos`, `rect` and `pivot`, and onGUI only reads those results. A change to
 * a layout field therefore shows after the next UpdateSettings call, while `angle` and `texture`
 * count at the next draw.
 */
#include "world/arrows/maparrow.h"

#include "platform/core/Engine.h"

TK_REGISTER(maparrow) {
    t.field("texture", &maparrow::texture);
    t.field("angle", &maparrow::angle);
    t.field("size", &maparrow::size);
    t.field("ScreenpointToAlign", &maparrow::ScreenpointToAlign, maparrow::alignmentNames());
    t.field("relativePosition", &maparrow::relativePosition);
    t.field("referenceHeight", &maparrow::referenceHeight);
    t.method("UpdateSettings", &maparrow::UpdateSettings);
}

// The numbers must match those of AlignmentScreenpoint.
const tk::EnumNames& maparrow::alignmentNames() {
    static const tk::EnumNames names = {
        {"TopLeft", 0}, {"TopMiddle", 1}, {"TopRight", 2}, {"LeftMiddle", 3},
        {"RightMiddle", 4}, {"BottomLeft", 5}, {"BottomMiddle", 6}, {"BottomRight", 7},
    };
    return names;
}

tk::Vec2 maparrow::anchorOf(AlignmentScreenpoint point, int w, int h) {
    // Halves are whole pixels (a 1081-pixel-wide screen centres at 540), as the layout was tuned.
    const float halfW = float(w / 2), halfH = float(h / 2);
    switch (point) {
    case AlignmentScreenpoint::TopLeft: return {0, 0};
    case AlignmentScreenpoint::TopMiddle: return {halfW, 0};
    case AlignmentScreenpoint::TopRight: return {float(w), 0};
    case AlignmentScreenpoint::LeftMiddle: return {0, halfH};
    case AlignmentScreenpoint::RightMiddle: return {float(w), halfH};
    case AlignmentScreenpoint::BottomLeft: return {0, float(h)};
    case AlignmentScreenpoint::BottomMiddle: return {halfW, float(h)};
    case AlignmentScreenpoint::BottomRight: return {float(w), float(h)};
    }
    // Reached only by a value outside the enum, which then counts as the top-left corner.
    return {0, 0};
}

void maparrow::UpdateSettings() {
    const tk::Vec2 anchor = anchorOf(ScreenpointToAlign, engine().screenWidth, engine().screenHeight);
    const float scale = referenceHeight > 0 ? float(engine().screenHeight) / referenceHeight : 1.0f;
    // The locals hide the fields of the same names, which stay unscaled, so a repeated call does
    // not scale twice. On a 1920 x 1080 screen with `referenceHeight` 540, TopRight, offset (-145,
    // 145) and size 250 square give `pos` (1630, 290) and a 500-pixel `rect` from (1380, 40).
    const tk::Vec2 size = this->size * scale, relativePosition = this->relativePosition * scale;
    pos = anchor + relativePosition;
    rect = {pos.x - size.x * 0.5f, pos.y - size.y * 0.5f, size.x, size.y};
    pivot = {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
}

void maparrow::start() { UpdateSettings(); }

void maparrow::onGUI() {
    tk::Gui& gui = engine().gui();
    // Drawn beneath GUI of the default depth; the depth is this component's alone.
    const int savedDepth = gui.depth;
    gui.depth = 1;
    // Put back after the draw, or GUI drawn later would be turned as well.
    const glm::mat3 savedMatrix = gui.matrix;
    gui.rotateAroundPivot(angle, pivot);
    if (!texture.empty()) gui.drawTexture(rect, texture);
    gui.matrix = savedMatrix;
    gui.depth = savedDepth;
}
