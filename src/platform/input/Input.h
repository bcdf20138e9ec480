#pragma once
#include "platform/core/Math.h"
#include "platform/core/Module.h"
#include "platform/core/ScreenArea.h"
#include "platform/input/AxisSmoother.h"
#include "platform/input/Tilt.h"
#include "platform/input/Touch.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tk {

// Keyboard, mouse, touch, accelerometer and game controllers, as one frame sees them.
//
// Device events (handleEvent, from the window backend) and injected ones (scripts, tests) are
// queued and applied in order at the next beginFrame, so every query in a frame reads the same
// state and an edge (a key or button going down or up) is seen in exactly one frame. When a
// key, button or finger goes down and up again before a frame runs, the frame sees it go down
// and the next one sees it go up.
//
// Device and injected positions are pixels of the window's drawable with the origin at the
// top-left corner; what a frame reads (mousePosition, touches, the pointer) is in pixels of the
// game's screen, which in a window narrower than 4:3 is the 4:3 area between two bars
// (ScreenArea.h). A press or a finger that comes down on a bar is not seen at all. Axes:
//   "Horizontal", "Vertical"  arrows and WASD (smoothed), the controller's left stick and pad
//   "Mouse X", "Mouse Y"      mouse movement this frame, pixels x 0.1; Y grows upwards
//   "Left Trigger", "Right Trigger", "Right Stick X", "Right Stick Y"   the game controller
class Input : public Module {
public:
    Input();
    ~Input() override;

    // Opens the accelerometer and the game controllers. The first frame does it by itself once
    // SDL's video runs (the window and offscreen backends); headless runs never open devices, and
    // their input is what scripts and tests inject.
    void openDevices();
    // Takes every SDL_Event of the window (a `const SDL_Event*`).
    void handleEvent(const void* sdlEvent);
    void beginFrame(Engine& engine) override;
    // Advances one frame of `dt` seconds with a screen of that size (what beginFrame does with
    // the engine's clock and screen); lets tools and tests drive the input without an Engine.
    void advance(float dt, int screenWidth, int screenHeight) { advance(dt, ScreenArea::whole(screenWidth, screenHeight)); }
    void advance(float dt, const ScreenArea& area);

    // Keys by SDL key name ("Z", "Up", "Space", "Left Shift"); letters in either case.
    bool getKey(const std::string& name) const;
    bool getKeyDown(const std::string& name) const;
    bool getKeyUp(const std::string& name) const;
    bool anyKeyDown() const { return !keysDown_.empty(); }
    // Whether SDL knows the name (scripts check their key lines with it).
    static bool isKeyName(const std::string& name);

    float getAxis(const std::string& name) const;
    // The axis without smoothing: -1, 0 or +1 for keys, the stick as it stands.
    float getAxisRaw(const std::string& name) const;
    AxisSmoother& axisSmoother(const std::string& name);

    // Mouse. Buttons: 0 left, 1 right, 2 middle.
    Vec2 mousePosition() const { return mousePos_; }
    Vec2 mouseDelta() const { return mouseDelta_; }
    float mouseScroll() const { return scroll_; }
    bool getMouseButton(int button) const;
    bool getMouseButtonDown(int button) const;
    bool getMouseButtonUp(int button) const;

    // Touches in the order the fingers went down. A finger that lifted is listed once more with
    // phase Ended (or Canceled when the app lost focus) in the frame after.
    int touchCount() const { return int(touches_.size()); }
    const Touch& getTouch(int i) const { return touches_.at(size_t(i)); }
    const std::vector<Touch>& touches() const { return touches_; }

    // The primary pointer: the first touch when a finger is on the screen, else the left mouse
    // button.
    Vec2 pointerPosition() const;
    bool pointerDown() const;  // went down this frame
    bool pointerUp() const;    // went up this frame
    bool pointerHeld() const;

    // Gravity on the screen in g (see Tilt.h), relative to the neutral pose; (0, 0, -1) held
    // level. From the accelerometer, else from setTilt, else a stand-in driven by "Horizontal"
    // and "Vertical" (arrows or WASD tip the device up to 30 degrees each way).
    Vec3 tilt() const { return neutral_.apply(rawTilt_); }
    Vec3 rawTilt() const { return rawTilt_; }
    // Takes the current pose as level; the game calls it when a drive starts.
    void recenterTilt() { neutral_.recenter(rawTilt_); }
    bool hasAccelerometer() const;

    // Game controllers (any number; their input adds up).
    int controllerCount() const;
    // SDL's button names: "a", "b", "x", "y", "back", "start", "leftshoulder", "dpup", ...
    bool getControllerButton(const std::string& name) const;
    bool getControllerButtonDown(const std::string& name) const;
    bool getControllerButtonUp(const std::string& name) const;
    // Whether SDL knows the controller button name (scripts check their pad lines with it).
    static bool isControllerButtonName(const std::string& name);

    // Injection for scripts and tests, applied at the next frame like device events.
    void injectKey(const std::string& name, bool down);
    void injectPointer(Vec2 pixels, bool down);
    void injectMouseMove(Vec2 pixels);
    void injectTouch(int finger, Vec2 pixels, bool down);
    // Holds the raw tilt (gravity on the screen, in g) until clearTilt.
    void setTilt(const Vec3& gravity);
    void clearTilt();
    void injectControllerButton(const std::string& name, bool down);
    // Left stick x and y in -1..1, y up.
    void injectStick(Vec2 leftStick);

private:
    struct Event {
        enum class Kind { Key, MouseButton, MouseMove, MouseWheel, Finger, Button, Tilt, Focus } kind;
        explicit Event(Kind k, std::string n = {}, bool d = false) : kind(k), name(std::move(n)), down(d) {}
        std::string name;   // key or controller button
        int index = 0;      // mouse button
        int64_t finger = 0; // device finger (touch events)
        bool down = false;
        bool relative = false; // MouseMove: `pos` is a movement, not a place
        bool fingerPixels = false; // Finger: `pos` is in pixels already, not 0..1 of the window
        bool motion = false;       // Finger: a move, which never starts a touch
        Vec2 pos{0, 0};
        Vec3 v{0, 0, 0};
    };
    struct Finger {
        int64_t device = 0;
        Touch touch;
        bool lifted = false;
        bool canceled = false;
    };
    struct Devices;

    void queue(Event e) { pending_.push_back(std::move(e)); }
    static std::string canonicalKey(const std::string& name);
    // What an event belongs to ("key:Z", "finger:3"); empty for movement, tilt and focus.
    static std::string sourceId(const Event& e);
    // Applies one queued event; false when it must wait for the next frame.
    bool apply(const Event& e);
    void releaseAll();
    void updateAxes(float dt);
    // Reads the sticks, triggers and accelerometer as they stand (SdlInput.cpp).
    void pollDevices();
    void openDevicesWithVideo();
    int freeFingerId() const;

    ScreenArea area_;  // this frame's screen in the window
    std::deque<Event> pending_;
    std::set<std::string> keys_, keysDown_, keysUp_;
    std::set<std::string> buttons_, buttonsDown_, buttonsUp_;
    std::set<std::string> changedThisFrame_;
    bool mouse_[3]{}, mouseDown_[3]{}, mouseUp_[3]{};
    Vec2 mousePos_{0, 0}, mouseDelta_{0, 0};
    float scroll_ = 0;
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    std::map<std::string, AxisSmoother> smoothers_;
    float horizontal_ = 0, vertical_ = 0, horizontalRaw_ = 0, verticalRaw_ = 0;
    Vec2 injectedStick_{0, 0};
    Vec2 padLeft_{0, 0}, padRight_{0, 0};
    float padLeftTrigger_ = 0, padRightTrigger_ = 0;
    std::optional<Vec3> sensorGravity_;
    std::optional<Vec3> heldTilt_;
    Vec3 rawTilt_{0, 0, -1};
    TiltNeutral neutral_;
    std::unique_ptr<Devices> devices_;
};

} // namespace tk
