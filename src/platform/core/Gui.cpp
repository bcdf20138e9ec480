#include "platform/core/Gui.h"

#include <algorithm>
#include <cmath>

namespace tk {

void Gui::rotateAroundPivot(float degrees, Vec2 pivot) {
    const float a = glm::radians(degrees);
    const float c = std::cos(a), s = std::sin(a);
    // Screen y points down, so a positive angle turns clockwise as the player sees it.
    glm::mat3 t(1), r(1), back(1);
    t[2] = glm::vec3(pivot, 1);
    back[2] = glm::vec3(-pivot, 1);
    r[0] = glm::vec3(c, s, 0);
    r[1] = glm::vec3(-s, c, 0);
    matrix = t * r * back * matrix;
}

std::vector<GuiDrawCommand> Gui::sortedCommands() const {
    std::vector<GuiDrawCommand> out = commands_;
    std::stable_sort(out.begin(), out.end(), [](const GuiDrawCommand& a, const GuiDrawCommand& b) {
        return a.depth > b.depth;
    });
    return out;
}

} // namespace tk
