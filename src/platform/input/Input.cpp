/*
 * Turns a queue of input events into one steady state per frame: what is held, what went down or
 * up, touches, axes and tilt. Events wait in pending_ until advance() clears the last frame's
 * edges and passes them to apply() in order; those that apply() refuses go back in the queue. A
 * press and release arriving together are therefore seen in two successive frames.
 */
#include "platform/input/Input.h"

#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace tk {

namespace {
constexpr float kMouseAxisScale = 0.1f;

bool isOver(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }
// The larger of two axis values, so a stick does not fight the keys.
float stronger(float a, float b) { return std::abs(b) > std::abs(a) ? b : a; }
} // namespace

void Input::beginFrame(Engine& engine) {
    openDevicesWithVideo();
    // Unscaled time keeps the axes rising and falling while timeScale is 0.
    advance(engine.time().unscaledDeltaTime, engine.screenArea());
}

void Input::advance(float dt, const ScreenArea& area) {
    // Stored before the queue is worked through, because apply() converts positions with it.
    area_ = area;
    keysDown_.clear();
    keysUp_.clear();
    buttonsDown_.clear();
    buttonsUp_.clear();
    changedThisFrame_.clear();
    for (int i = 0; i < 3; ++i) mouseDown_[i] = mouseUp_[i] = false;
    mouseDelta_ = {0, 0};
    scroll_ = 0;

    // Fingers reported as lifted last frame are gone; the others stand still until they move.
    std::erase_if(fingers_, [](const Finger& f) { return f.lifted; });
    for (auto& f : fingers_) {
        f.touch.phase = TouchPhase::Stationary;
        f.touch.deltaPosition = {0, 0};
    }

    // Once one event of a key, button or finger has to wait, the ones after it wait too, so
    // that they keep their order.
    std::deque<Event> later;
    // Key down, up, down in one frame: the first down is applied, the up is refused and the second
    // down has to wait behind it. They follow one per frame. Without this set the second down
    // would be tried at once, look like a key repeat, and be lost.
    std::set<std::string> waiting;
    while (!pending_.empty()) {
        Event e = std::move(pending_.front());
        pending_.pop_front();
        std::string id = sourceId(e);
        if (!id.empty() && waiting.count(id)) later.push_back(std::move(e));
        else if (!apply(e)) {
            if (!id.empty()) waiting.insert(id);
            later.push_back(std::move(e));
        }
    }
    pending_ = std::move(later);

    // Fingers lifted this frame are still in the list, so that Ended and Canceled are seen for one
    // frame.
    touches_.clear();
    for (auto& f : fingers_) touches_.push_back(f.touch);

    pollDevices();
    updateAxes(dt);
    // A tilt set by setTilt() wins over the sensor, and the sensor over the axes. The last choice
    // reads horizontal_ and vertical_, so updateAxes() must have run by now.
    if (heldTilt_) rawTilt_ = *heldTilt_;
    else if (sensorGravity_) rawTilt_ = *sensorGravity_;
    else rawTilt_ = gravityFromAxes(horizontal_, vertical_);
}

std::string Input::sourceId(const Event& e) {
    switch (e.kind) {
    case Event::Kind::Key: return "key:" + e.name;
    case Event::Kind::Button: return "pad:" + e.name;
    case Event::Kind::MouseButton: return "mouse:" + std::to_string(e.index);
    case Event::Kind::Finger: return "finger:" + std::to_string(e.finger);
    // Moves, wheel, tilt and focus have no edge to protect and never wait. A move can thus
    // overtake a waiting click, which carries its own position.
    default: return {};
    }
}

// Returns false when the event must wait for a later frame; it has changed no state by then, so
// the same event can be applied again.
bool Input::apply(const Event& e) {
    // One edge per key, button or finger per frame; anything more waits for the next frame.
    auto once = [this, &e] { return changedThisFrame_.insert(sourceId(e)).second; };
    switch (e.kind) {
    case Event::Kind::Key: {
        bool held = keys_.count(e.name) > 0;
        if (held == e.down) return true; // key repeat or a release we never saw go down
        if (!once()) return false;
        if (e.down) { keys_.insert(e.name); keysDown_.insert(e.name); }
        else { keys_.erase(e.name); keysUp_.insert(e.name); }
        return true;
    }
    case Event::Kind::Button: {
        bool held = buttons_.count(e.name) > 0;
        if (held == e.down) return true;
        if (!once()) return false;
        if (e.down) { buttons_.insert(e.name); buttonsDown_.insert(e.name); }
        else { buttons_.erase(e.name); buttonsUp_.insert(e.name); }
        return true;
    }
    case Event::Kind::MouseButton: {
        if (e.index < 0 || e.index > 2) return true;
        const Vec2 p = area_.toScreen(e.pos);
        // A click on a bar is no click, and its release then none either.
        if (mouse_[e.index] == e.down || (e.down && area_.inBar(e.pos))) { mousePos_ = p; return true; }
        if (!once()) return false;
        mousePos_ = p;
        mouse_[e.index] = e.down;
        (e.down ? mouseDown_ : mouseUp_)[e.index] = true;
        return true;
    }
    case Event::Kind::MouseMove: {
        const Vec2 p = area_.toScreen(e.pos);
        // Needs the old mousePos_, so it comes before the next line. Moves add up: 100 to 110 to
        // 125 gives 25.
        mouseDelta_ += e.relative ? Vec2(e.v) : p - mousePos_;
        mousePos_ = p;
        return true;
    }
    case Event::Kind::MouseWheel:
        scroll_ += e.pos.y;
        return true;
    case Event::Kind::Finger: {
        // Device fingers come as 0..1 of the window.
        const Vec2 inWindow = e.fingerPixels ? e.pos : e.pos * Vec2(float(area_.windowWidth), float(area_.windowHeight));
        const Vec2 p = area_.toScreen(inWindow);
        auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.device == e.finger; });
        if (it != fingers_.end() && it->lifted) return false; // lifted this frame: a new touch waits
        if (it == fingers_.end()) {
            // A lift or a move of a finger we do not follow (its touch was cancelled, or it came
            // down on a bar).
            if (!e.down || e.motion || area_.inBar(inWindow)) return true;
            if (!once()) return false;
            Finger f;
            f.device = e.finger;
            f.touch = Touch{freeFingerId(), p, {0, 0}, TouchPhase::Began};
            fingers_.push_back(f);
            return true;
        }
        Touch& t = it->touch;
        if (e.down) {
            t.deltaPosition += p - t.position;
            t.position = p;
            // A finger that began this frame stays Began even if it also moves, or its start would
            // go unseen.
            if (t.phase == TouchPhase::Stationary && t.deltaPosition != Vec2(0, 0)) t.phase = TouchPhase::Moved;
            return true;
        }
        // A finger that came down this frame has used up its one edge, so its lift waits and Began
        // is reported before Ended.
        if (!once()) return false;
        t.deltaPosition += p - t.position;
        t.position = p;
        t.phase = TouchPhase::Ended;
        it->lifted = true;
        return true;
    }
    case Event::Kind::Tilt:
        if (e.down) heldTilt_ = e.v; else heldTilt_.reset();
        return true;
    case Event::Kind::Focus:
        if (!e.down) releaseAll();
        return true;
    }
    return true;
}

// Focus lost: nothing stays held, so no key or finger sticks while the app is away.
void Input::releaseAll() {
    // Walks a copy, as apply() erases from the set. A key that already changed this frame cannot
    // change again in it, so its release goes to the queue for the next one.
    for (const auto& k : std::vector<std::string>(keys_.begin(), keys_.end()))
        if (Event up(Event::Kind::Key, k); !apply(up)) pending_.push_front(up);
    for (const auto& b : std::vector<std::string>(buttons_.begin(), buttons_.end()))
        if (Event up(Event::Kind::Button, b); !apply(up)) pending_.push_front(up);
    for (int i = 0; i < 3; ++i) {
        Event up(Event::Kind::MouseButton);
        up.index = i;
        // mousePos_ is in screen pixels and apply() expects window pixels; converted back, the
        // release leaves the pointer where it was.
        up.pos = area_.toWindow(mousePos_);
        if (mouse_[i] && !apply(up)) pending_.push_front(up);
    }
    for (auto& f : fingers_) {
        if (f.lifted) continue;
        // Skips the one-edge rule: a touch begun this frame is reported only as Canceled.
        f.touch.phase = TouchPhase::Canceled;
        f.lifted = f.canceled = true;
    }
}

void Input::updateAxes(float dt) {
    auto held = [this](const char* a, const char* b, const char* pad) {
        return keys_.count(a) || keys_.count(b) || buttons_.count(pad);
    };
    // Opposite keys held together cancel out to 0.
    horizontalRaw_ = float(held("Right", "D", "dpright")) - float(held("Left", "A", "dpleft"));
    verticalRaw_ = float(held("Up", "W", "dpup")) - float(held("Down", "S", "dpdown"));
    float h = axisSmoother("Horizontal").step(horizontalRaw_, dt);
    float v = axisSmoother("Vertical").step(verticalRaw_, dt);
    Vec2 stick = padLeft_ + injectedStick_;
    stick = glm::clamp(stick, Vec2(-1), Vec2(1));
    horizontal_ = stronger(h, stick.x);
    vertical_ = stronger(v, stick.y);
    // Comes after the smoothers have stepped, so that they see the keys alone. The stick fills in
    // only where the keys are neutral, and is passed on unsmoothed.
    if (horizontalRaw_ == 0) horizontalRaw_ = stick.x;
    if (verticalRaw_ == 0) verticalRaw_ = stick.y;
}

AxisSmoother& Input::axisSmoother(const std::string& name) { return smoothers_[name]; }

float Input::getAxis(const std::string& name) const {
    if (name == "Horizontal") return horizontal_;
    if (name == "Vertical") return vertical_;
    if (name == "Mouse X") return mouseDelta_.x * kMouseAxisScale;
    // Window y grows downwards; the minus makes an upward move positive.
    if (name == "Mouse Y") return -mouseDelta_.y * kMouseAxisScale;
    if (name == "Mouse ScrollWheel") return scroll_ * kMouseAxisScale;
    if (name == "Left Trigger") return padLeftTrigger_;
    if (name == "Right Trigger") return padRightTrigger_;
    if (name == "Right Stick X") return padRight_.x;
    if (name == "Right Stick Y") return padRight_.y;
    return 0;
}

float Input::getAxisRaw(const std::string& name) const {
    if (name == "Horizontal") return horizontalRaw_;
    if (name == "Vertical") return verticalRaw_;
    return getAxis(name);
}

// Most frames have no key held: no need to look the name up then.
bool Input::getKey(const std::string& name) const { return !keys_.empty() && keys_.count(canonicalKey(name)) > 0; }
// Names pass through canonicalKey() here as in injectKey(), so both sides compare the same form;
// controller button names are matched as given.
bool Input::getKeyDown(const std::string& name) const { return !keysDown_.empty() && keysDown_.count(canonicalKey(name)) > 0; }
bool Input::getKeyUp(const std::string& name) const { return !keysUp_.empty() && keysUp_.count(canonicalKey(name)) > 0; }

bool Input::getMouseButton(int b) const { return b >= 0 && b < 3 && mouse_[b]; }
bool Input::getMouseButtonDown(int b) const { return b >= 0 && b < 3 && mouseDown_[b]; }
bool Input::getMouseButtonUp(int b) const { return b >= 0 && b < 3 && mouseUp_[b]; }

// The oldest followed touch is the pointer, and the mouse counts only when there is none. When
// that finger goes while a second one rests, the second becomes the pointer in the next frame
// without a pointerDown().
Vec2 Input::pointerPosition() const { return touches_.empty() ? mousePos_ : touches_.front().position; }
bool Input::pointerDown() const { return touches_.empty() ? mouseDown_[0] : touches_.front().phase == TouchPhase::Began; }
bool Input::pointerUp() const { return touches_.empty() ? mouseUp_[0] : isOver(touches_.front().phase); }
bool Input::pointerHeld() const { return touches_.empty() ? mouse_[0] : !isOver(touches_.front().phase); }

bool Input::getControllerButton(const std::string& name) const { return buttons_.count(name) > 0; }
bool Input::getControllerButtonDown(const std::string& name) const { return buttonsDown_.count(name) > 0; }
bool Input::getControllerButtonUp(const std::string& name) const { return buttonsUp_.count(name) > 0; }

int Input::freeFingerId() const {
    // Takes the lowest free number: with 0 and 1 down and 0 gone, the next finger is 0 again. A
    // lifted finger keeps its number until the next frame.
    for (int id = 0;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.touch.fingerId == id; }))
            return id;
}

void Input::injectKey(const std::string& name, bool down) {
    Event e(Event::Kind::Key, canonicalKey(name));
    e.down = down;
    queue(std::move(e));
}

void Input::injectPointer(Vec2 pixels, bool down) {
    Event e(Event::Kind::MouseButton);
    e.index = 0;
    e.down = down;
    e.pos = pixels;
    queue(std::move(e));
}

void Input::injectMouseMove(Vec2 pixels) {
    Event e(Event::Kind::MouseMove);
    e.pos = pixels;
    queue(std::move(e));
}

// Calling again with down still true moves the finger; down false lifts it.
void Input::injectTouch(int finger, Vec2 pixels, bool down) {
    Event e(Event::Kind::Finger);
    // Injected fingers live in their own range, apart from the device's finger ids.
    e.finger = int64_t(-1000) - finger;
    e.down = down;
    e.pos = pixels;
    e.fingerPixels = true;
    queue(std::move(e));
}

void Input::setTilt(const Vec3& gravity) {
    Event e(Event::Kind::Tilt);
    e.down = true;
    e.v = gravity;
    queue(std::move(e));
}

void Input::clearTilt() { queue(Event(Event::Kind::Tilt)); }

void Input::injectControllerButton(const std::string& name, bool down) {
    Event e(Event::Kind::Button, name);
    e.down = down;
    queue(std::move(e));
}

// Not queued: the value holds until the next call, and of two calls between frames only the last
// counts.
void Input::injectStick(Vec2 leftStick) { injectedStick_ = leftStick; }

} // namespace tk
