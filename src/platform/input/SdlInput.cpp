// The SDL side of Input: device events in, controllers and the accelerometer polled.
#include "platform/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace tk {

namespace {
// Measured on the length of the whole stick vector, as a fraction of full deflection.
constexpr float kStickDeadZone = 0.15f;

// Android also lists the accelerometer as a joystick; it must never steer as a controller.
bool isAccelerometerJoystick(int deviceIndex) {
    // SDL may return null for a device without a name; such a device counts as not being an
    // accelerometer.
    const char* name = SDL_JoystickNameForIndex(deviceIndex);
    return name && std::strstr(name, "Accelerometer");
}

// Returns a vector of length 0 to 1 that keeps the stick's direction. With x at 0.575 and y at 0
// the length becomes (0.575 - 0.15) / 0.85 = 0.5.
Vec2 stick(SDL_GameController* c, SDL_GameControllerAxis ax, SDL_GameControllerAxis ay) {
    // SDL's stick y grows downwards; the game's grows upwards.
    Vec2 v(SDL_GameControllerGetAxis(c, ax) / 32767.0f, -SDL_GameControllerGetAxis(c, ay) / 32767.0f);
    // The raw range reaches -32768, which divided by 32767 lands just beyond -1.
    v = glm::clamp(v, Vec2(-1), Vec2(1));
    float len = glm::length(v);
    // This return also keeps a zero length out of the division below.
    if (len < kStickDeadZone) return {0, 0};
    // Rescale past the dead zone so the stick still reaches 1.
    return v / len * std::min(1.0f, (len - kStickDeadZone) / (1 - kStickDeadZone));
}

// Asks about display 0 only. Before video runs the answer is Unknown, which gravityOnScreen treats
// like Portrait.
DisplayOrientation displayOrientation() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return DisplayOrientation::Unknown;
    switch (SDL_GetDisplayOrientation(0)) {
    case SDL_ORIENTATION_LANDSCAPE: return DisplayOrientation::Landscape;
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return DisplayOrientation::LandscapeFlipped;
    case SDL_ORIENTATION_PORTRAIT: return DisplayOrientation::Portrait;
    case SDL_ORIENTATION_PORTRAIT_FLIPPED: return DisplayOrientation::PortraitFlipped;
    default: return DisplayOrientation::Unknown;
    }
}

// Window points to drawable pixels (they differ on high-DPI screens).
Vec2 pixelScale(Uint32 windowId) {
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    if (!w) return {1, 1};
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GL_GetDrawableSize(w, &dw, &dh);
    // Sizes left at zero would cause a division by zero or collapse positions onto the origin, so
    // the scale falls back to 1. A window of 1280x720 points with a 2560x1440 drawable gives (2,
    // 2).
    if (ww <= 0 || wh <= 0 || dw <= 0 || dh <= 0) return {1, 1};
    return {float(dw) / float(ww), float(dh) / float(wh)};
}
} // namespace

struct Input::Devices {
    // Set on the first attempt whether or not anything opened, so openDevicesWithVideo does not
    // retry after a failure.
    bool tried = false;
    bool controllersOpen = false;
    bool sensorsOpen = false;
    SDL_Sensor* accelerometer = nullptr;
    // Keyed by instance id, which stays with a controller while it is connected; device indices
    // shift as others come and go.
    std::map<SDL_JoystickID, SDL_GameController*> controllers;

    void addController(int deviceIndex) {
        if (!controllersOpen || !SDL_IsGameController(deviceIndex) || isAccelerometerJoystick(deviceIndex)) return;
        SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
        // The scan in openDevices and SDL's device-added event can both report the same
        // controller. Opening it twice would raise SDL's reference count, and the single close
        // would not release it.
        if (controllers.count(id)) return;
        if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) controllers[id] = c;
    }
    void removeController(SDL_JoystickID id) {
        auto it = controllers.find(id);
        if (it == controllers.end()) return;
        SDL_GameControllerClose(it->second);
        controllers.erase(it);
    }
    // SDL may have been shut down before this runs, and its handles must not be closed after that,
    // so each subsystem is checked first.
    ~Devices() {
        if (controllersOpen && SDL_WasInit(SDL_INIT_GAMECONTROLLER))
            for (auto& [id, c] : controllers) SDL_GameControllerClose(c);
        if (accelerometer && SDL_WasInit(SDL_INIT_SENSOR)) SDL_SensorClose(accelerometer);
    }
};

Input::Input() : devices_(std::make_unique<Devices>()) {}
// Defined here because unique_ptr needs the complete Devices type to delete it, and the header
// only declares it.
Input::~Input() = default;

void Input::openDevicesWithVideo() {
    if (!devices_->tried && SDL_WasInit(SDL_INIT_VIDEO)) openDevices();
}

void Input::openDevices() {
    devices_->tried = true;
    // Must be set before the joystick layer starts, or Android lists the accelerometer as one.
    SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
    // The flag keeps a repeated call from initialising the subsystem again. A failure here still
    // lets the controllers open below.
    if (!devices_->sensorsOpen && SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
        devices_->sensorsOpen = true;
        for (int i = 0; i < SDL_NumSensors(); ++i)
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
                devices_->accelerometer = SDL_SensorOpen(i);
                // A sensor that fails to open leaves null, and the loop goes on to the next
                // accelerometer.
                if (devices_->accelerometer) break;
            }
    }
    if (!devices_->controllersOpen && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        // Must come before the loop, since addController returns at once while this is false.
        devices_->controllersOpen = true;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) devices_->addController(i);
    }
}

// True as soon as the sensor is open, even before its first reading.
bool Input::hasAccelerometer() const { return devices_->accelerometer != nullptr; }
int Input::controllerCount() const { return int(devices_->controllers.size()); }

// SDL's lookup ignores case and hands back its own spelling, so "z" and "Z" both become "Z". A
// name SDL doesn't know is returned unchanged.
std::string Input::canonicalKey(const std::string& name) {
    // Scancode names need no video subsystem, so tests and scripts spell keys the same way.
    SDL_Scancode sc = SDL_GetScancodeFromName(name.c_str());
    return sc == SDL_SCANCODE_UNKNOWN ? name : std::string(SDL_GetScancodeName(sc));
}

bool Input::isKeyName(const std::string& name) { return SDL_GetScancodeFromName(name.c_str()) != SDL_SCANCODE_UNKNOWN; }

bool Input::isControllerButtonName(const std::string& name) {
    return SDL_GameControllerGetButtonFromString(name.c_str()) != SDL_CONTROLLER_BUTTON_INVALID;
}

void Input::handleEvent(const void* sdlEvent) {
    const SDL_Event& ev = *static_cast<const SDL_Event*>(sdlEvent);
    switch (ev.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // A held key makes the system send further key-down events; only the first is a real
        // press.
        if (ev.key.repeat) return;
        // By the key's place on the keyboard, not its label: WASD drives on AZERTY and QWERTZ too.
        Event e(Event::Kind::Key, SDL_GetScancodeName(ev.key.keysym.scancode));
        e.down = ev.type == SDL_KEYDOWN;
        queue(std::move(e));
        return;
    }
    case SDL_MOUSEMOTION: {
        // SDL can synthesise mouse events from touches; the finger events already carry that
        // input, so taking both would count it twice.
        if (ev.motion.which == SDL_TOUCH_MOUSEID) return;
        Vec2 s = pixelScale(ev.motion.windowID);
        Event e(Event::Kind::MouseMove);
        e.pos = Vec2(float(ev.motion.x), float(ev.motion.y)) * s;
        // The movement travels in v and the place in pos, both scaled to drawable pixels.
        e.v = Vec3(Vec2(float(ev.motion.xrel), float(ev.motion.yrel)) * s, 0);
        e.relative = true;
        queue(std::move(e));
        return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (ev.button.which == SDL_TOUCH_MOUSEID) return;
        int index = ev.button.button == SDL_BUTTON_LEFT ? 0 : ev.button.button == SDL_BUTTON_RIGHT ? 1
                    : ev.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
        // Other buttons, such as the side ones, have no slot in the three-entry mouse arrays.
        if (index < 0) return;
        Event e(Event::Kind::MouseButton);
        e.index = index;
        e.down = ev.type == SDL_MOUSEBUTTONDOWN;
        e.pos = Vec2(float(ev.button.x), float(ev.button.y)) * pixelScale(ev.button.windowID);
        queue(std::move(e));
        return;
    }
    case SDL_MOUSEWHEEL: {
        if (ev.wheel.which == SDL_TOUCH_MOUSEID) return;
        Event e(Event::Kind::MouseWheel);
        float y = ev.wheel.preciseY;
        // With flipped scrolling SDL reports the opposite sign; negating it gives one direction
        // for both settings.
        e.pos = {0, ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -y : y};
        queue(std::move(e));
        return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // The reverse case: touches SDL makes up from the mouse, which arrives through its own
        // events.
        if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
        Event e(Event::Kind::Finger);
        // Mixes the touch device into the key so that equal finger numbers on two devices stay
        // apart. Device 1 gives 1000003 for finger 0 and 1000002 for finger 1.
        e.finger = int64_t(ev.tfinger.touchId) * 1000003 ^ int64_t(ev.tfinger.fingerId);
        e.down = ev.type != SDL_FINGERUP;
        e.motion = ev.type == SDL_FINGERMOTION;
        // A fraction of the window from 0 to 1, so pixelScale is not applied and fingerPixels
        // stays false.
        e.pos = {ev.tfinger.x, ev.tfinger.y};
        queue(std::move(e));
        return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        if (!devices_->controllers.count(ev.cbutton.which)) return;
        const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(ev.cbutton.button));
        if (!name) return;
        Event e(Event::Kind::Button, name);
        e.down = ev.type == SDL_CONTROLLERBUTTONDOWN;
        queue(std::move(e));
        return;
    }
    // Here SDL's which is a device index, while in the removal event below it is an instance id.
    case SDL_CONTROLLERDEVICEADDED: devices_->addController(ev.cdevice.which); return;
    case SDL_CONTROLLERDEVICEREMOVED:
        devices_->removeController(ev.cdevice.which);
        // With the last controller gone, a release is queued for each name in buttons_, as down
        // defaults to false. Queuing leaves buttons_ itself untouched while the loop walks it.
        if (devices_->controllers.empty())
            for (const auto& b : buttons_) {
                Event e(Event::Kind::Button, b);
                queue(std::move(e));
            }
        return;
    case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) queue(Event(Event::Kind::Focus));
        return;
    case SDL_APP_WILLENTERBACKGROUND: queue(Event(Event::Kind::Focus)); return;
    default: return;
    }
}

void Input::pollDevices() {
    padLeft_ = padRight_ = {0, 0};
    padLeftTrigger_ = padRightTrigger_ = 0;
    for (auto& [id, c] : devices_->controllers) {
        Vec2 l = stick(c, SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY);
        Vec2 r = stick(c, SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY);
        // The stick pushed furthest wins instead of a sum: 0.5 and 0.8 to the right give 0.8.
        if (glm::length(l) > glm::length(padLeft_)) padLeft_ = l;
        if (glm::length(r) > glm::length(padRight_)) padRight_ = r;
        padLeftTrigger_ = std::max(padLeftTrigger_, SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT) / 32767.0f);
        padRightTrigger_ = std::max(padRightTrigger_, SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) / 32767.0f);
    }
    // Stays empty when no accelerometer is open, which tells a missing sensor from one that has
    // yet to report.
    sensorGravity_.reset();
    if (SDL_Sensor* s = devices_->accelerometer) {
        float data[3] = {0, 0, 0};
        Vec3 a(0);
        // All zeros until the sensor's first reading: keep the pose we had.
        if (SDL_SensorGetData(s, data, 3) == 0) a = Vec3(data[0], data[1], data[2]);
        // Lying flat in portrait, (0, 0, 9.80665) becomes (0, 0, -1). The fallback rawTilt_ is
        // already in screen axes, so it must not be turned again.
        sensorGravity_ = glm::length(a) > 0.01f ? gravityOnScreen(a, displayOrientation()) : rawTilt_;
    }
}

} // namespace tk
