/*
 * Builds shader programs from version-less source and answers questions about the current GL
 * context, in the browser and on the desktop. buildProgram compiles both stages through compile,
 * which puts the header suited to the context in front, then links them. GL objects made on the
 * way are deleted on failure, so a caller gets either a linked program or 0 with an error. A
 * context must be current for the GL calls.
 */
#include "platform/render/GlUtil.h"

#include "platform/render/Gl.h"

#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// WebGL names every device "WebKit WebGL"; the browser tells the real one through an extension
// where it allows that (Chromium does, SwiftShader included). Empty when it does not.
EM_JS(void, tankerWebglDevice, (char* out, int size), {
    var name = '';
    try {
        // typeof guards against GLctx not being declared at all, and getExtension gives null where
        // the browser withholds the extension; in both cases `name` stays empty.
        var ext = typeof GLctx !== 'undefined' && GLctx && GLctx.getExtension('WEBGL_debug_renderer_info');
        if (ext) name = String(GLctx.getParameter(ext.UNMASKED_RENDERER_WEBGL) || '');
    } catch (e) {}
    stringToUTF8(name, out, size);
});
#endif

namespace tk::gl {

#ifdef __EMSCRIPTEN__
bool isGles() { return true; }
int version() { return 30; }
#else
bool isGles() { return !epoxy_is_desktop_gl(); }
int version() { return epoxy_gl_version(); }
#endif

std::string rendererName() {
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string name = r ? r : "";
#ifdef __EMSCRIPTEN__
    // stringToUTF8 writes no more than the size it is given, terminator included, so a longer name
    // is cut to fit.
    char device[256] = {};
    tankerWebglDevice(device, int(sizeof device));
    if (device[0]) name += std::string(" (") + device + ")";
#endif
    return name;
}

namespace {
// GLSL wants #version ahead of everything else, so a body must not bring its own. GLES fragment
// shaders have no default precision for float, and sampler2DShadow has none in either stage, hence
// the extra lines.
std::string header(bool fragment) {
    if (isGles())
        return std::string("#version 300 es\nprecision highp float;\n") +
               (fragment ? "precision highp sampler2DShadow;\n" : "");
    return "#version 330 core\n";
}

// Returns 0 with the reason in `log` and the shader already deleted; otherwise the caller owns the
// shader.
unsigned compile(GLenum type, const std::string& body, std::string& log) {
    const std::string src = header(type == GL_FRAGMENT_SHADER) + body;
    const GLuint s = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed char, so that text.data() is a terminated string even when the
        // driver reports a log length of 0.
        std::vector<char> text(size_t(std::max(len, 1)));
        glGetShaderInfoLog(s, len, nullptr, text.data());
        log = text.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}
} // namespace

unsigned buildProgram(const char* name, const std::string& vertex, const std::string& fragment, std::string& error) {
    std::string log;
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex, log);
    if (!vs) {
        error = std::string(name) + " vertex shader: " + log;
        return 0;
    }
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, log);
    if (!fs) {
        // compile has cleaned up only its own shader, so the vertex shader must go here.
        glDeleteShader(vs);
        error = std::string(name) + " fragment shader: " + log;
        return 0;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Deleting an attached shader only marks it; GL frees it together with the program. Doing it
    // before the link check covers both outcomes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> text(size_t(std::max(len, 1)));
        glGetProgramInfoLog(p, len, nullptr, text.data());
        error = std::string(name) + " link: " + text.data();
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Gives -1 for a name the linked program does not use, which the glUniform calls silently ignore.
int uniform(unsigned program, const char* name) { return glGetUniformLocation(program, name); }

} // namespace tk::gl
