#pragma once
// Content files are JSON. A file that does not parse is reported with its line and column and
// the parser's reason, whatever the reason (bad syntax, a number beyond a double); it never throws.
#include "platform/core/FieldReader.h"

#include <string>

namespace tk {

// On failure `problem` is "LINE:COLUMN: not valid JSON (reason)".
bool parseJson(const std::string& text, Json& out, std::string& problem);

} // namespace tk
