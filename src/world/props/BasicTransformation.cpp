/*
 * Each update takes an axis from direction, scales it into a step and passes it to a rotation or a
 * translation. The two choices are independent, so either type works with each direction, and a
 * value outside either enum leaves the object alone.
 */
#include "world/props/BasicTransformation.h"

#include "platform/core/Engine.h"

TK_REGISTER(BasicTransformation) {
    t.field("type", &BasicTransformation::type, {{"ROTATION", 0}, {"TRANSLATION", 1}});
    t.field("direction", &BasicTransformation::direction, {{"FORWARD", 0}, {"RIGHT", 1}, {"UP", 2}});
    t.field("speed", &BasicTransformation::speed);
}

void BasicTransformation::update() {
    tk::Transform& self = transform();
    tk::Vec3 axis;
    switch (direction) {
    case DIRECTION::FORWARD: axis = self.forward(); break;
    case DIRECTION::RIGHT: axis = self.right(); break;
    case DIRECTION::UP: axis = self.up(); break;
    default: return;
    }
    // Scaling by frame time keeps the pace independent of the frame rate: speed 90 in a 0.02 s
    // frame gives a step of 1.8.
    const tk::Vec3 step = axis * (engine().time().deltaTime * speed);
    switch (type) {
    case TRANSFORMATION_TYPE::ROTATION: self.rotate(step, tk::Space::Self); break;
    case TRANSFORMATION_TYPE::TRANSLATION: self.translate(step, tk::Space::Self); break;
    default: break;
    }
}
