#pragma once
// Small helpers over OpenGL for the renderer's own files. GL object names are plain unsigned
// ints here so that this header needs no GL include.
#include <string>

namespace tk::gl {

// Compiles and links a program from vertex and fragment bodies (without a #version line: the
// right one for desktop GL or GLES is put in front). Returns 0 and fills `error` on failure.
unsigned buildProgram(const char* name, const std::string& vertex, const std::string& fragment, std::string& error);
int uniform(unsigned program, const char* name);
bool isGles();
// The context's version as major * 10 + minor (33 for OpenGL 3.3, 30 for OpenGL ES 3.0).
int version();
// GL_RENDERER; in the browser followed by the device WebGL hides behind it, where the browser
// tells it: "WebKit WebGL (ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device ...)))".
std::string rendererName();

} // namespace tk::gl
