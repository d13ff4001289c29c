// sdl_target_web.cpp — the browser's side of sdl_target.h: an OpenGL ES 3.0 (WebGL 2) context, a
// canvas of the game's size that the page scales, the count of frames handed to the browser, the
// shaders in GLSL ES and textures read back through a framebuffer.
//
// The browser calls the game once per animation frame (src/web/web_main.cpp) and shows the
// picture just drawn when that call returns, delivering the keys pressed meanwhile before the
// next one; a present has nothing to wait for.
#include "sdl/sdl_target.h"

#include "backend.h"
#include "glsl_es.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <emscripten.h>

void TargetSetContextAttributes(void)
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
}

void TargetFitWindow(int *, int *) {}

bool TargetSetFullscreen(SDL_Window *, bool) { return true; }

// Module.framesShown counts the frames handed to the browser (the page reports it). While the
// page holds the game (a hidden tab, the pause cover: tab_life.js), it pauses the browser's
// frame loop, so no frame happens.
EM_JS(void, CountFrameShown, (), {
    Module.framesShown = (Module.framesShown || 0) + 1;
});

// Module.heldSeconds: the page's running total of the time it held the game.
EM_JS(double, PageHeldSeconds, (), {
    return Module.heldSeconds || 0;
});

double TargetHeldSeconds(void)
{
    return PageHeldSeconds();
}

void TargetYieldFrame(void)
{
    CountFrameShown();
}

char *TargetShaderCode(const char *code)
{
    return TranslateGlslToEs(code);
}

// Through a framebuffer of its own, bound for reading only; the renderer's read binding is put
// back after.
bool TargetReadTexture(unsigned int texture, int w, int h, void *rgbaOut)
{
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    bool complete = glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgbaOut);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, (GLuint)previous);
    glDeleteFramebuffers(1, &framebuffer);
    return complete && glGetError() == GL_NO_ERROR;
}
