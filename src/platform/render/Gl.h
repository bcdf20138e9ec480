#pragma once
// The OpenGL API of the renderer's files. On the desktop libepoxy loads the functions of
// whichever context was made (OpenGL 3.3 core or OpenGL ES 3.0); the browser's WebGL 2 is
// OpenGL ES 3.0 with the functions linked in.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
