#include "world/arrows/arrowS.h"

#include "platform/core/Engine.h"

#include <algorithm>

TK_REGISTER(arrowS) {
    t.field("target", &arrowS::target);
    t.field("damping", &arrowS::damping);
}

void arrowS::update() {
    tk::Object* goal = target.get();
    if (!goal) return;
    const tk::Vec3 to = goal->transform.position() - transform().position();
    // Only the heading follows the target: a target up a hill or on a bridge never tips the arrow.
    const tk::Quat wanted = tk::lookRotation(tk::Vec3(to.x, 0, to.z), tk::kUp);
    const float share = std::clamp(engine().time().deltaTime * damping, 0.0f, 1.0f);
    transform().setRotation(glm::slerp(transform().rotation(), wanted, share));
}
