/*
 * Works out where an interface rectangle lies by recursing up the object tree. rect() resolves
 * anchors against the parent's rectangle, ending at the canvas area, and leaves out turn and
 * scale; localToCanvas() composes those, and localToScreen() adds the canvas scale. The corner,
 * bounds and hit tests combine both parts. Nothing is cached, so results follow the current tree
 * and screen size at the cost of a walk per call.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Object.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace tk {

TK_REGISTER(RectTransform) {
    t.field("anchorMin", &RectTransform::anchorMin);
    t.field("anchorMax", &RectTransform::anchorMax);
    t.field("pivot", &RectTransform::pivot);
    t.field("anchoredPosition", &RectTransform::anchoredPosition);
    t.field("sizeDelta", &RectTransform::sizeDelta);
}

Canvas* RectTransform::canvas() const { return gameObject().getComponentInParent<Canvas>(); }

// Ancestors without a rectangle are passed over. The rectangle test comes before the canvas test,
// so a RectTransform on the canvas object itself still counts as the parent.
RectTransform* RectTransform::parentRectTransform() const {
    for (Object* p = gameObject().parent(); p; p = p->parent()) {
        if (auto* rt = p->getComponent<RectTransform>()) return rt;
        if (p->getComponent<Canvas>()) return nullptr;
    }
    return nullptr;
}

Rect RectTransform::parentRect() const {
    if (RectTransform* p = parentRectTransform()) return p->rect();
    if (Canvas* c = canvas()) {
        const Vec2 s = c->size();
        return {0, 0, s.x, s.y};
    }
    return {0, 0, 0, 0};
}

Rect RectTransform::rect() const {
    const Rect p = parentRect();
    const float x0 = p.x + anchorMin.x * p.width, x1 = p.x + anchorMax.x * p.width;
    const float y0 = p.y + anchorMin.y * p.height, y1 = p.y + anchorMax.y * p.height;
    // With equal anchors sizeDelta is the size itself. With anchors 0 and 1 in a 1920 wide parent,
    // a sizeDelta of -40 gives 1880; a centred pivot sits at 960, so the left edge is at 20.
    const Vec2 size{x1 - x0 + sizeDelta.x, y1 - y0 + sizeDelta.y};
    const Vec3 lp = transform().localPosition();
    const Vec2 pivotPos{x0 + (x1 - x0) * pivot.x + anchoredPosition.x + lp.x,
                        y0 + (y1 - y0) * pivot.y + anchoredPosition.y + lp.y};
    return {pivotPos.x - size.x * pivot.x, pivotPos.y - size.y * pivot.y, size.x, size.y};
}

glm::mat3 RectTransform::localToCanvas() const {
    const Rect r = rect();
    const Vec2 pv{r.x + r.width * pivot.x, r.y + r.height * pivot.y};
    const float angle = glm::radians(transform().localEulerAngles().z);
    const Vec3 s = transform().localScale();
    glm::mat3 t(1), rot(1), sc(1), back(1);
    // glm matrices are indexed by column, so [2] is the translation.
    t[2] = glm::vec3(pv, 1);
    back[2] = glm::vec3(-pv, 1);
    rot[0] = glm::vec3(std::cos(angle), std::sin(angle), 0);
    rot[1] = glm::vec3(-std::sin(angle), std::cos(angle), 0);
    sc[0][0] = s.x;
    sc[1][1] = s.y;
    // Applied right to left: move the pivot to the origin, scale, turn, move back. The parent's
    // matrix comes last because rect() is expressed in the parent's unturned frame.
    glm::mat3 own = t * rot * sc * back;
    if (RectTransform* p = parentRectTransform()) return p->localToCanvas() * own;
    return own;
}

glm::mat3 RectTransform::localToScreen() const {
    // Without a canvas one unit is one pixel.
    const float k = canvas() ? canvas()->scaleFactor() : 1.0f;
    glm::mat3 s(1);
    s[0][0] = k;
    s[1][1] = k;
    return s * localToCanvas();
}

void RectTransform::screenCorners(Vec2 out[4]) const {
    const Rect r = rect();
    const glm::mat3 m = localToScreen();
    const Vec2 c[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    for (int i = 0; i < 4; ++i) out[i] = Vec2(m * glm::vec3(c[i], 1));
}

Rect RectTransform::screenRect() const {
    Vec2 c[4];
    screenCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // A turned rectangle has larger bounds than its size: a 100x100 square at 45 degrees spans
    // about 141x141.
    for (auto& p : c) { x0 = std::min(x0, p.x); x1 = std::max(x1, p.x); y0 = std::min(y0, p.y); y1 = std::max(y1, p.y); }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::containsScreenPoint(Vec2 p) const {
    // Taking the point back into the unturned frame makes the test exact for turned rectangles,
    // where screenRect() would also accept the empty corners.
    const glm::mat3 inv = glm::inverse(localToScreen());
    const Vec2 q = Vec2(inv * glm::vec3(p, 1));
    const Rect r = rect();
    return r.width > 0 && r.height > 0 && r.contains(q);
}

} // namespace tk
