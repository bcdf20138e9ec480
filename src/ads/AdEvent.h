#pragma once
#include "platform/core/Event.h"

// The ad manager's and the ad services' events.
template <class... Args>
using AdEvent = tk::Event<Args...>;
