/*
 * Reads one drag per update, from the first finger if there is one and otherwise from the mouse,
 * and uses it to turn the object and tilt the main camera. A pinch is handled afterwards and sets
 * isZoom, which switches turning and tilting off from the next update. The update in which a pinch
 * ends therefore still skips them. Without a main camera the object still turns.
 */
#include "world/cameras/TouchRotation.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

#include <algorithm>

TK_REGISTER(TouchRotation) {
    t.field("speed", &TouchRotation::speed);
    t.field("cameraRotationSpeed", &TouchRotation::cameraRotationSpeed);
    t.field("perspectiveZoomSpeed", &TouchRotation::perspectiveZoomSpeed);
    t.field("orthoZoomSpeed", &TouchRotation::orthoZoomSpeed);
}

void TouchRotation::update() {
    tk::Input* in = engine().module<tk::Input>();
    float dx = in ? in->getAxis("Mouse X") : 0.0f;
    float dy = in ? in->getAxis("Mouse Y") : 0.0f;
    if (in && in->touchCount() > 0) {
        // Pixels moved since the last frame, up positive like the mouse axis.
        const tk::Vec2 d = in->getTouch(0).deltaPosition;
        dx = d.x;
        dy = -d.y;
    }
    const float dt = engine().time().deltaTime;
    tk::Camera* camera = tk::Camera::main(engine());

    if (!isZoom) {
        const tk::Vec3 up = transform().up();
        // The idle spin is 10 degrees per second. Any horizontal movement replaces it for that
        // frame and turns the opposite way to the sign of dx.
        if (dx == 0) transform().rotate(up * dt * 10.0f, tk::Space::Self);
        else transform().rotate(up * (-speed * dx * dt), tk::Space::Self);
        if (camera) {
            tk::Transform& ct = camera->transform();
            const tk::Vec3 e = ct.localEulerAngles();
            const float c = e.x;
            // The window is tested with the raw drag added to the pitch, while the step applied is
            // scaled by frame time. At pitch 20 a drag of 4 passes (24 is below 25) and, with
            // speed 5 and a 0.02 s frame, tilts to 20.4; a drag of 6 is refused.
            if (dy + c > 3 && dy != 0.5f && dy + c < 25)
                ct.setLocalEulerAngles({c + dy * dt * cameraRotationSpeed, e.y, e.z});
        }
    }

    if (in && in->touchCount() == 2) {
        isZoom = true;
        const tk::Touch& a = in->getTouch(0);
        const tk::Touch& b = in->getTouch(1);
        // Subtracting each finger's movement gives where it was last frame, so no earlier
        // positions need storing.
        const float before = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
        const float now = glm::length(a.position - b.position);
        const float difference = before - now; // positive when the fingers close
        if (camera) {
            // Fingers closing from 200 to 180 pixels give a difference of 20: at the default
            // speeds that adds 10 to the orthographic size, or 5 degrees to the field of view. The
            // lower bound keeps the orthographic size above zero.
            if (camera->orthographic)
                camera->orthographicSize = std::max(0.1f, camera->orthographicSize + difference * orthoZoomSpeed);
            else
                camera->fieldOfView = std::clamp(camera->fieldOfView + difference * perspectiveZoomSpeed * 0.5f, 35.0f, 70.0f);
        }
    } else {
        isZoom = false;
    }
}
