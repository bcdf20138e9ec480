/*
 * Records in a coroutine's promise when it may resume; the awaits only fill in the wait and
 * suspend, and resuming is left to the engine. An exception that escapes a routine ends the
 * program.
 */
#include "platform/core/Routine.h"

#include "platform/core/Engine.h"

#include <exception>

namespace tk {

void Routine::promise_type::unhandled_exception() { std::terminate(); }

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    unscaled = false;
    wakeAt = (engine ? engine->time().time : 0) + w.seconds;
    // Even a wait of zero seconds gives up the current frame.
    wakeFrame = engine ? engine->time().frameCount + 1 : 0;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    unscaled = true;
    wakeAt = (engine ? engine->time().unscaledTime : 0) + w.seconds;
    wakeFrame = engine ? engine->time().frameCount + 1 : 0;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    unscaled = false;
    wakeAt = 0;
    wakeFrame = engine ? engine->time().frameCount + 1 : 0;
    return {};
}

} // namespace tk
