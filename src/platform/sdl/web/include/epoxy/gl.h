// epoxy/gl.h for the web build: the browser's WebGL 2 is OpenGL ES 3.0, whose functions
// emscripten links directly, so libepoxy has nothing to load there. This header stands in for
// libepoxy's under the same name, so that the renderer includes one GL header on both targets.
#ifndef BRISKVANE_WEB_EPOXY_GL_H
#define BRISKVANE_WEB_EPOXY_GL_H

#include <GLES3/gl3.h>
#include <string.h>

// Desktop-only names the renderer mentions; ES 3.0 answers "no" to the extensions behind them.
#ifndef GL_MIRROR_CLAMP_TO_EDGE
#define GL_MIRROR_CLAMP_TO_EDGE 0x8743
#endif

static inline bool epoxy_has_gl_extension(const char *name)
{
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; i++) {
        const char *extension = (const char *)glGetStringi(GL_EXTENSIONS, (GLuint)i);
        if (extension != nullptr && strcmp(extension, name) == 0) return true;
    }
    return false;
}

#endif // BRISKVANE_WEB_EPOXY_GL_H
