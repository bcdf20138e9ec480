#pragma once
// The immediate-mode GUI pass: components draw in onGUI(), in GUI pixels with the origin at the
// top-left corner of the screen. The renderer draws the collected commands after the 3D view and
// the retained UI; headless runs keep them for inspection.
#include "platform/core/FieldReader.h"
#include "platform/core/Math.h"

#include <vector>

namespace tk {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    bool operator==(const Rect&) const = default;
};

struct GuiDrawCommand {
    Rect rect;
    Sprite texture;
    glm::mat3 matrix{1}; // GUI matrix in force when drawn (2D affine, pixels)
    int depth = 0;       // lower depth draws on top
    Color color{1, 1, 1, 1};
    long order = 0;      // submission order, to keep equal depths stable
};

class Gui {
public:
    glm::mat3 matrix{1};
    int depth = 0;
    Color color{1, 1, 1, 1};

    void drawTexture(const Rect& r, const Sprite& texture) {
        commands_.push_back({r, texture, matrix, depth, color, long(commands_.size())});
    }
    // Pre-multiplies the GUI matrix by a turn of `degrees` (clockwise on screen) about `pivot`.
    void rotateAroundPivot(float degrees, Vec2 pivot);

    // The commands of this frame, in draw order (higher depth first).
    std::vector<GuiDrawCommand> sortedCommands() const;
    const std::vector<GuiDrawCommand>& commands() const { return commands_; }
    void beginFrame() { commands_.clear(); matrix = glm::mat3(1); depth = 0; color = Color(1); }

private:
    std::vector<GuiDrawCommand> commands_;
};

} // namespace tk
