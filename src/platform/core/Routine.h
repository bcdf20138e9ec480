#pragma once
// Delayed routines as C++20 coroutines:
//
//   tk::Routine Player::CompleteLevel() {
//       co_await tk::WaitForSeconds{2.0f};   // scaled game time: holds while the time scale is 0
//       ...
//   }
//   startCoroutine(CompleteLevel());
//
// A routine runs at once up to its first co_await; the engine resumes it after the frame's
// updates once its wait is over. Only the awaitables below can be awaited.
#include <coroutine>
#include <utility>

namespace tk {

class Engine;

// Waits a number of seconds of scaled game time.
struct WaitForSeconds {
    float seconds;
};
// Waits a number of seconds of unscaled time.
struct WaitForSecondsRealtime {
    float seconds;
};
// Waits until the next frame.
struct NextFrame {};

class Routine {
public:
    struct promise_type {
        Engine* engine = nullptr;
        double wakeAt = 0;      // game time (scaled or unscaled) at which the wait ends
        bool unscaled = false;
        long wakeFrame = 0;     // resumes no earlier than this frame

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { reset(); handle_ = std::exchange(o.handle_, {}); }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return bool(handle_); }

private:
    void reset() { if (handle_) handle_.destroy(); handle_ = {}; }
    Handle handle_;
};

} // namespace tk
