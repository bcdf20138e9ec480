#include "world/cameras/AspectFraming.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

TK_REGISTER(AspectFraming) {
    t.field("target", &AspectFraming::target);
    t.field("referenceAspect", &AspectFraming::referenceAspect);
    t.field("rightPanel", &AspectFraming::rightPanel);
    t.field("canvasHeight", &AspectFraming::canvasHeight);
    t.field("minimumCanvasWidth", &AspectFraming::minimumCanvasWidth);
}

void AspectFraming::start() {
    basePosition_ = transform().position();
    frame();
}

void AspectFraming::lateUpdate() {
    if (engine().screenWidth != framedWidth_ || engine().screenHeight != framedHeight_) frame();
}

void AspectFraming::frame() {
    framedWidth_ = engine().screenWidth;
    framedHeight_ = engine().screenHeight;
    const tk::Camera* camera = gameObject().getComponent<tk::Camera>();
    const tk::Object* t = target.get();
    transform().setPosition(basePosition_);
    if (!camera || !t || framedWidth_ <= 0 || framedHeight_ <= 0) return;
    const float aspect = float(framedWidth_) / float(framedHeight_);
    if (aspect >= referenceAspect) return;

    const tk::Vec3 forward = transform().forward(), right = transform().right();
    const float depth = std::max(0.1f, glm::dot(t->transform.position() - basePosition_, forward));
    const float tanHalf = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    // Back far enough that the view is as wide at the target's depth as at the reference shape.
    const float newDepth = depth * referenceAspect / aspect;
    const float halfWidth = newDepth * tanHalf * aspect; // half the view's width at the target
    // The share of the screen the right-hand panel takes now, beyond what it took at the
    // reference: the camera moves right by that much, so the target moves left by it.
    const float refShare = rightPanel / (canvasHeight * referenceAspect);
    const float share = rightPanel / std::max(minimumCanvasWidth, canvasHeight * aspect);
    const float shift = std::max(0.0f, share - refShare) * 2 * halfWidth;
    transform().setPosition(basePosition_ - forward * (newDepth - depth) + right * shift);
}
