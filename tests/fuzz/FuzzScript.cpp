// Fuzz target: the script reader. Any text is either a script or a refusal that names the file
// and the line; nothing throws, aborts or loops.
#include "app/ScriptRunner.h"

#include "platform/core/FieldReader.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const tk::Json settings = {{"level", "3"}, {"start.level", "2"}, {"gap", 45}};
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = ScriptRunner::parse(text, "fuzz.tks", true, settings, error);
    if (!script && error.rfind("fuzz.tks:", 0) != 0) std::abort(); // a refusal without its place
    return 0;
}
