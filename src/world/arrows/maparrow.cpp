/*
 * Computes the image's rectangle and pivot in UpdateSettings, then draws from those stored values
 * on every GUI pass. A changed size, anchor or offset therefore has no effect until UpdateSettings
 * runs again, whereas angle and texture are read at each draw.
 */
#include "world/arrows/maparrow.h"

#include "platform/core/Engine.h"

TK_REGISTER(maparrow) {
    t.field("texture", &maparrow::texture);
    t.field("angle", &maparrow::angle);
    t.field("size", &maparrow::size);
    t.field("ScreenpointToAlign", &maparrow::ScreenpointToAlign, maparrow::alignmentNames());
    t.field("relativePosition", &maparrow::relativePosition);
    t.method("UpdateSettings", &maparrow::UpdateSettings);
}

const tk::EnumNames& maparrow::alignmentNames() {
    // The numbers must stay equal to the AlignmentScreenpoint values, because this table ties the
    // setting's names to them.
    static const tk::EnumNames names = {
        {"TopLeft", 0}, {"TopMiddle", 1}, {"TopRight", 2}, {"LeftMiddle", 3},
        {"RightMiddle", 4}, {"BottomLeft", 5}, {"BottomMiddle", 6}, {"BottomRight", 7},
    };
    return names;
}

void maparrow::UpdateSettings() {
    const int w = engine().screenWidth;
    const int h = engine().screenHeight;
    // Halves are whole pixels (a 1081-pixel-wide screen centres at 540), as the layout was tuned.
    const float halfW = float(w / 2), halfH = float(h / 2);
    // GUI coordinates start at the top left with y growing downwards, so the bottom anchors use
    // the full height. A value outside the enum keeps this top-left anchor.
    tk::Vec2 anchor{0, 0};
    switch (ScreenpointToAlign) {
    case AlignmentScreenpoint::TopLeft: anchor = {0, 0}; break;
    case AlignmentScreenpoint::TopMiddle: anchor = {halfW, 0}; break;
    case AlignmentScreenpoint::TopRight: anchor = {float(w), 0}; break;
    case AlignmentScreenpoint::LeftMiddle: anchor = {0, halfH}; break;
    case AlignmentScreenpoint::RightMiddle: anchor = {float(w), halfH}; break;
    case AlignmentScreenpoint::BottomLeft: anchor = {0, float(h)}; break;
    case AlignmentScreenpoint::BottomMiddle: anchor = {halfW, float(h)}; break;
    case AlignmentScreenpoint::BottomRight: anchor = {float(w), float(h)}; break;
    }
    // The offset moves the image's centre, not its corner. On a 1920 by 1080 screen, BottomRight
    // with offset (-100, -80) gives the centre (1820, 1000), and a 128 by 128 image then gets the
    // rectangle corner (1756, 936).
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
    const glm::mat3 savedMatrix = gui.matrix;
    // The rotation goes into the GUI's shared matrix, so the saved matrix has to be put back after
    // drawing or later GUI would be turned too.
    gui.rotateAroundPivot(angle, pivot);
    if (!texture.empty()) gui.drawTexture(rect, texture);
    gui.matrix = savedMatrix;
    gui.depth = savedDepth;
}
