/*
 * Adds to the world yaw every update, scaled by frame time: 0.1 turns per second over 0.02 s is
 * 0.72 degrees.
 */
#include "world/props/Rotate.h"

#include "platform/core/Engine.h"

TK_REGISTER(Rotate) { t.field("rotationsPerSecond", &Rotate::rotationsPerSecond); }

void Rotate::update() {
    tk::Vec3 e = transform().eulerAngles();
    e.y += rotationsPerSecond * engine().time().deltaTime * 360.0f;
    transform().setEulerAngles(e);
}
