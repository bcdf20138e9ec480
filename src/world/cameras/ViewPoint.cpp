/*
 * Poses its object once, in start, from two text settings; when both are empty or either does not
 * parse, the pose is left as it was.
 */
#include "world/cameras/ViewPoint.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

#include <sstream>

TK_REGISTER(ViewPoint) {}

namespace {
bool readPoint(const std::string& text, tk::Vec3& out) {
    std::istringstream in(text);
    // Text after the third number is ignored: "1 2 3 4" reads as 1, 2, 3.
    return bool(in >> out.x >> out.y >> out.z);
}
} // namespace

void ViewPoint::start() {
    tk::Vec3 from, to;
    const std::string f = engine().setting("view.from"), t = engine().setting("view.to");
    if (f.empty() && t.empty()) return;
    if (!readPoint(f, from) || !readPoint(t, to)) {
        engine().log().write("ViewPoint: view.from and view.to take \"x y z\", found \"" + f + "\" and \"" + t + "\"");
        return;
    }
    transform().setPosition(from);
    transform().lookAt(to);
}
