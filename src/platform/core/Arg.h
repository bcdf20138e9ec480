#pragma once
#include "platform/core/Math.h"

#include <string>
#include <variant>

namespace tk {

// The argument of a method called by name: a message, a delayed call, a button, a tween step.
using Arg = std::variant<std::monostate, int, float, Vec3, std::string>;

} // namespace tk
