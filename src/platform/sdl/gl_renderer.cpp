// gl_renderer.cpp — the sdl backend's renderer: OpenGL 3.3 core on the desktop, OpenGL ES 3.0
// (WebGL 2) in the browser, through the calls both share; set-up, shutdown and the state its
// files share (gl_internal.h lists them; only they call gl*). What differs between the two
// targets (context attributes, shader dialect) is in sdl_target_desktop.cpp and sdl_target_web.cpp.
//
// The core hands over batches of quads whose vertices are already transformed into target
// pixels; each batch becomes one glDrawElements call (two handed over back to back with the
// same state share one), so that a frame of the game is a handful of draw calls. The queue
// (gl_queue.cpp) holds them until something must see their result, then uploads the whole
// frame's vertices at once. The game's screen is drawn straight into the window's back buffer,
// placed whole, centred and aspect kept (gl_present.cpp).
//
// Every target is drawn with an orthographic projection in its own pixels, y down. OpenGL
// stores the bottom row first, so a render texture's picture sits bottom-up in its texture,
// as it does in raylib: drawing it plainly shows it upside down.
//
// The benchmarks ride on three hooks here, which the game never sets: an observer told of the
// renderer's work as it happens (the benchmarks time flushes, passes and the present with it),
// a stand-in for the default program, and a way to draw with GL between frames.
#include "sdl/gl_internal.h"

#include <SDL.h>

#include <stdio.h>

// ---------------------------------------------------------------- globals

GlRendererState GlRenderer = {};
GlBoundState GlBound = { 0, 0, GL_NO_FBO, -1, 0, 0, -1, -1, false, { -1, -1, -1, -1 } };

// ---------------------------------------------------------------- state helpers

void GlBindBlend(int mode)
{
    if (mode == GlBound.blend) return;
    GlBound.blend = mode;
    GLenum equation = GL_FUNC_ADD;
    GLenum src = GL_SRC_ALPHA, dst = GL_ONE_MINUS_SRC_ALPHA;
    switch (mode) {
    case BLEND_ADDITIVE:          src = GL_SRC_ALPHA; dst = GL_ONE; break;
    case BLEND_MULTIPLIED:        src = GL_DST_COLOR; dst = GL_ONE_MINUS_SRC_ALPHA; break;
    case BLEND_ADD_COLORS:        src = GL_ONE; dst = GL_ONE; break;
    case BLEND_SUBTRACT_COLORS:   src = GL_ONE; dst = GL_ONE; equation = GL_FUNC_SUBTRACT; break;
    case BLEND_ALPHA_PREMULTIPLY: src = GL_ONE; dst = GL_ONE_MINUS_SRC_ALPHA; break;
    case GL_BLEND_REPLACE:        src = GL_ONE; dst = GL_ZERO; break;
    default: break;  // BLEND_ALPHA and the custom modes the game never sets
    }
    glBlendEquation(equation);
    glBlendFunc(src, dst);
}

// ---------------------------------------------------------------- set-up and shutdown

bool GlRendererInit(int width, int height)
{
    printf("INFO: GL: Renderer %s, version %s\n", (const char *)glGetString(GL_RENDERER),
           (const char *)glGetString(GL_VERSION));
    GlRenderer.screenWidth = width;
    GlRenderer.screenHeight = height;
    GlBound.program = GlBound.texture = 0;
    GlBound.blend = -1;
    GlBound.scissorOn = false;
    GlForgetBoundTarget();
    GlLayout = GlWindowLayout{ width, height, 0, 0, width, height, false, false };
    if (!GlBuildDefaultPrograms()) return false;
    GlBuildBuffers();
    GlResetQueue();
    const unsigned char white[4] = { 255, 255, 255, 255 };
    GlRenderer.ready = true;
    GlRenderer.whiteTexture = BackendCreateTexture(1, 1, white);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    GlBindBlend(BLEND_ALPHA);
    GlRenderer.drawCallsThisFrame = 0;
    return true;
}

void GlRendererShutdown(void)
{
    if (!GlRenderer.ready) return;
    GlFlushCommands();
    GlRendererKeepWindowPixels(false);
    if (GlRenderer.screenFbo) glDeleteFramebuffers(1, &GlRenderer.screenFbo);
    if (GlRenderer.screenTexture) glDeleteTextures(1, &GlRenderer.screenTexture);
    glDeleteTextures(1, &GlRenderer.whiteTexture);
    GlDeleteBuffers();
    GlDeletePrograms();
    GlRenderer.screenFbo = GlRenderer.screenTexture = GlRenderer.whiteTexture = 0;
    GlRenderer.standInProgram = 0;
    GlRenderer.observer = nullptr;
    GlRenderer.ready = false;
}

void GlRendererFlush(void)
{
    if (GlRenderer.ready) GlFlushCommands();
}

int BackendGpuDrawCallsLastFrame(void)
{
    return GlRenderer.drawCallsThisFrame;
}

// The GL implementation's largest texture side; 0 before a context exists (no window yet).
int BackendMaxTextureSize(void)
{
    if (SDL_GL_GetCurrentContext() == NULL) return 0;
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size > 0 ? (int)size : 0;
}

// ---------------------------------------------------------------- the benchmarks' hooks

void GlRendererObserve(void (*observer)(int event, unsigned int targetId))
{
    GlRenderer.observer = observer;
}

void GlRendererStandInForDefaultProgram(unsigned int program)
{
    if (!GlRenderer.ready) return;
    GlFlushCommands();
    GlRenderer.standInProgram = GlFindProgram(program) ? program : 0;
}

// Whatever GL state the caller changed, the next draw binds its own again.
void GlRendererForgetBoundState(void)
{
    if (!GlRenderer.ready) return;
    GlFlushCommands();
    GlBound.program = GlBound.texture = 0;
    GlBound.blend = -1;
    GlForgetBoundTarget();
    glDisable(GL_SCISSOR_TEST);
    GlBound.scissorOn = false;
    glEnable(GL_BLEND);
    GlBindBuffers();
}
