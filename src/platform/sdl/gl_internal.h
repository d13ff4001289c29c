// gl_internal.h — how the renderer's files (gl_*.cpp) reach each other; nothing else includes it.
//
// The renderer is the only part of the program that calls gl*. Its files, by concern:
//   gl_renderer.cpp  set-up and shutdown, the state every file reads, the benchmarks' hooks;
//   gl_programs.cpp  the shaders: compiling, linking, uniforms;
//   gl_textures.cpp  textures: upload, sampling, deletion;
//   gl_targets.cpp   render targets, and binding a target (the window's box, bars and scissor);
//   gl_queue.cpp     the draw queue: staging batches and clears, issuing them to GL;
//   gl_present.cpp   the window's layout for a frame, and the present;
//   gl_readback.cpp  reading pictures back: a texture's pixels, the kept copy of the window;
//   gl_trim.cpp      what may be left out or joined without changing a pixel (no GL call).
#ifndef GL_INTERNAL_H
#define GL_INTERNAL_H

#include "backend.h"
#include "sdl/sdl_internal.h"

#include <epoxy/gl.h>

// ---------------------------------------------------------------- shared codes

enum {
    GL_ATTRIB_POSITION = 0,
    GL_ATTRIB_TEXCOORD = 1,
    GL_ATTRIB_COLOR = 2
};

static const int GL_BUFFER_QUADS = 50000;  // quads staged at most; a fuller frame is issued in parts

// A blend mode of the renderer's own, beside raylib's: the source replaces the target's pixel.
static const int GL_BLEND_REPLACE = 1000;

static const GLuint GL_NO_FBO = 0xFFFFFFFFu;   // forces the next framebuffer bind

// ---------------------------------------------------------------- state (gl_renderer.cpp)

struct GlRendererState {
    bool ready;                     // a context exists and the default programs are built
    int screenWidth, screenHeight;  // the game's screen, pixels
    GLuint whiteTexture;            // stands in for a texture id of 0
    GLuint defaultProgram;
    GLuint colourProgram;           // the default program for the one white texel
    // A program drawn in place of the default one, with nothing left out or joined, while set
    // (GlRendererStandInForDefaultProgram): the benchmarks' reference. 0 in the game.
    GLuint standInProgram;
    // The renderer's own pictures, which the game's deletes leave alone.
    GLuint screenFbo, screenTexture;  // the off-screen picture, for small drawables
    GLuint keptFbo, keptTexture;      // the copy of the presented picture, for tests
    int drawCallsThisFrame;           // glDrawElements calls since the frame began
    // Told of the renderer's work as it happens (GlRendererObserve); null in the game.
    void (*observer)(int event, unsigned int targetId);
};
extern GlRendererState GlRenderer;

// What is bound now, so that a batch changes only what differs from the previous one.
struct GlBoundState {
    GLuint program, texture, fbo;   // fbo GL_NO_FBO: not known
    int blend;                      // -1: not known
    int viewportX, viewportY, viewportWidth, viewportHeight;   // width -1: not known
    bool scissorOn;
    int scissorBox[4];
};
extern GlBoundState GlBound;

static inline void GlObserve(int event, unsigned int targetId)
{
    if (GlRenderer.observer) GlRenderer.observer(event, targetId);
}

void GlBindBlend(int mode);   // one blend function for colour and alpha

// ---------------------------------------------------------------- programs (gl_programs.cpp)

struct GlShaderLocations {
    GLuint program;
    GLint mvp;
};

bool GlBuildDefaultPrograms(void);   // at set-up; false when the default program fails
void GlDeletePrograms(void);         // at shutdown: every program and the kept vertex shader
GlShaderLocations *GlFindProgram(GLuint program);   // null: not one of ours
void GlBindProgram(GLuint program);

// ---------------------------------------------------------------- textures (gl_textures.cpp)

void GlBindTexture(GLuint texture);        // on unit 0
void GlSetTextureParameters(GLenum wrap);  // of the bound texture: point sampling, this wrap

// ---------------------------------------------------------------- targets (gl_targets.cpp)

// A framebuffer with one RGBA8 colour texture, cleared to transparent black; 0 on failure.
GLuint GlCreateFramebuffer(int w, int h, GLuint *colourTexture);
// Target 0 is the game's screen: the window's box or, for a small drawable, screenFbo.
void GlBindFramebuffer(GLuint targetId);
void GlBindTarget(GLuint targetId, int width, int height);   // framebuffer and viewport
void GlSetScissor(bool on, int x, int y, int w, int h);
void GlForgetBoundTarget(void);   // after the present or a read-back bound behind our back

// ---------------------------------------------------------------- the window (gl_present.cpp)

// Where the game's screen goes this frame (set at the frame's start, see GlRendererBeginFrame).
struct GlWindowLayout {
    int drawableWidth, drawableHeight;  // the window's drawable, pixels
    int x, y, w, h;                     // the picture's box in it, GL's y (bottom row 0)
    bool offscreen;                     // drawn into screenFbo and scaled down at present
    bool barsPending;                   // the bars around the box are still to be cleared
};
extern GlWindowLayout GlLayout;

// ---------------------------------------------------------------- draw queue (gl_queue.cpp)

void GlBuildBuffers(void);    // at set-up: the vertex array, its streaming and index buffers
void GlDeleteBuffers(void);   // at shutdown
void GlBindBuffers(void);     // binds them again after a caller's own GL work
void GlResetQueue(void);      // at set-up: nothing queued
void GlFlushCommands(void);   // issues everything queued, in order
// Issues what the runs before the core's current one queued, so that a uniform set now reaches
// only the current run's quads.
void GlFlushEarlierRuns(void);

// ---------------------------------------------------------------- read-back (gl_readback.cpp)

// Copies the presented picture, the rectangle (x, y, w, h) of fromFbo (bottom-up), into the
// kept copy, if one is kept; leaves the draw framebuffer bound to the window.
void GlKeepPicture(GLuint fromFbo, int x, int y, int w, int h);

#endif // GL_INTERNAL_H
