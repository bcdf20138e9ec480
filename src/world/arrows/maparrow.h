#pragma once
#include "platform/core/Component.h"
#include "platform/core/Gui.h"

// A flat image drawn over the game view, anchored to a point of the screen's edge, offset by a
// fixed amount and turned by a fixed angle about its own centre.
class maparrow : public tk::Component {
    TK_COMPONENT(maparrow, tk::Component)
public:
    // The screen point the image hangs from; there is deliberately no centre.
    enum class AlignmentScreenpoint {
        TopLeft = 0, TopMiddle = 1, TopRight = 2, LeftMiddle = 3, RightMiddle = 4,
        BottomLeft = 5, BottomMiddle = 6, BottomRight = 7,
    };
    static const tk::EnumNames& alignmentNames();
    // The screen point itself, on a screen w x h pixels (halves are whole pixels).
    static tk::Vec2 anchorOf(AlignmentScreenpoint point, int w, int h);

    tk::Sprite texture;
    float angle = 0; // degrees, clockwise on screen
    tk::Vec2 size{128, 128};
    AlignmentScreenpoint ScreenpointToAlign = AlignmentScreenpoint::TopLeft;
    tk::Vec2 relativePosition{0, 0}; // offset of the image centre from the anchor, GUI pixels
    // 0: `size` and `relativePosition` are screen pixels. Otherwise they are pixels of a screen
    // this many pixels high, scaled to the screen's height like the HUD around the image.
    float referenceHeight = 0;

    // Lays the image out for the current screen size. The game does it once, on the first
    // frame: a later change of the screen size keeps the first layout.
    void UpdateSettings();

    void start() override;
    void onGUI() override;

    tk::Vec2 getPos() const { return pos; }
    const tk::Rect& getRect() const { return rect; }
    tk::Vec2 getPivot() const { return pivot; }

private:
    tk::Vec2 pos{0, 0};
    tk::Rect rect;
    tk::Vec2 pivot{0, 0};
};
