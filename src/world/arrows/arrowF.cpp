#include "world/arrows/arrowF.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

#include <cstdio>

TK_REGISTER(arrowF) {
    t.field("pan", &arrowF::pan);
    t.field("camera1", &arrowF::camera1);
    t.field("ScreenpointToAlign", &arrowF::ScreenpointToAlign, maparrow::alignmentNames());
    t.field("relativePosition", &arrowF::relativePosition);
    t.field("size", &arrowF::size);
    t.field("referenceHeight", &arrowF::referenceHeight);
}

namespace {
// A float as the log has always shown it: up to seven significant digits ("254.5584", "360").
std::string bareNumber(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", double(v));
    return text;
}
} // namespace

float arrowF::scale() const {
    return referenceHeight > 0 ? float(engine().screenHeight) / referenceHeight : 1.0f;
}

void arrowF::awake() {
    // The dial's place is fixed from the screen it has now; the pivot below is not.
    const tk::Vec2 centre = maparrow::anchorOf(ScreenpointToAlign, engine().screenWidth, engine().screenHeight) +
                            relativePosition * scale();
    const float side = size * scale();
    panRect = {centre.x - side * 0.5f, centre.y - side * 0.5f, side, side};
}

void arrowF::onGUI() {
    tk::Gui& gui = engine().gui();
    const glm::mat3 saved = gui.matrix;
    const tk::Input* input = engine().module<tk::Input>();
    if (input && input->pointerHeld()) {
        tk::Object* source = camera1.get();
        if (!source) return; // nothing to read the angle from: no dial in this pass
        // The quaternion's y component, not a heading in degrees: a half turn gives a full turn.
        thisAngle = source->transform.rotation().y * 360.0f;
        log(bareNumber(thisAngle));
        gui.rotateAroundPivot(thisAngle, maparrow::anchorOf(ScreenpointToAlign, engine().screenWidth, engine().screenHeight) +
                                             relativePosition * scale());
    }
    if (!pan.empty()) gui.drawTexture(panRect, pan);
    gui.matrix = saved;
}
