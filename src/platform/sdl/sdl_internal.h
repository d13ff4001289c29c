// sdl_internal.h — how the files of the sdl backend reach each other.
//
// The window file owns SDL's window and GL context; the renderer (gl_*.cpp, see gl_internal.h)
// owns every GL object and alone calls gl*. These are the few calls between them.
#ifndef SDL_INTERNAL_H
#define SDL_INTERNAL_H

#include "backend.h"

struct SDL_Window;

// Called by the window file once the GL 3.3 context is current: builds the default shader and
// the streaming buffers. False on failure.
bool GlRendererInit(int screenWidth, int screenHeight);

// Called by the window file before the context goes away.
void GlRendererShutdown(void);

// Called by the window file as a frame begins, with the window's drawable size in pixels: the
// frame's drawing goes straight into the window's back buffer, placed whole, centred and aspect
// kept with black bars; a drawable smaller than the game's screen gets an off-screen picture
// instead, scaled down at present.
void GlRendererBeginFrame(int drawableWidth, int drawableHeight);

// Called by the window file at the end of a frame: issues what is queued, finishes the picture
// in the back buffer (the scaled copy of a small drawable's off-screen picture, the bars),
// makes the copy HookKeepWindowPixels asked for, and swaps the window's buffers.
void GlRendererPresent(struct SDL_Window *window);
// A frame a fast replay does not show: its queued work issued (targets keep what it drew), no
// swap.
void GlRendererFinishUnshown(void);

// Called by the window file for HookKeepWindowPixels: from the next present on, the renderer
// copies each picture into a kept copy of the game's screen size just before the swap.
void GlRendererKeepWindowPixels(bool keep);

// The kept copy of the picture last presented, top row first, into rgbaOut (width*height*4
// bytes). False, with a warning, when no copy has been kept.
bool GlRendererReadScreen(void *rgbaOut);

// Called by the window file as the window closes: closes the open gamepads.
void SdlInputShutdown(void);

// Issues every queued draw and clear now (the present does so itself).
void GlRendererFlush(void);

// For the frame benchmarks, which time the renderer's work with it (the game sets none):
// observer is called with each of these events as it happens; null stops.
enum GlRendererEvent {
    GL_EVENT_FRAME,          // a frame begins, its window layout settled
    GL_EVENT_QUEUE,          // a clear or a batch is queued for targetId
    GL_EVENT_FLUSH_BEGIN,    // queued work is about to be issued to GL
    GL_EVENT_FLUSH_END,      // and has been
    GL_EVENT_PRESENT_BEGIN,  // the frame's work is issued: the picture is finished and swapped
    GL_EVENT_PRESENT_END     // the swap has returned
};
void GlRendererObserve(void (*observer)(int event, unsigned int targetId));
// For the benchmarks' reference: while program is not 0, whatever the default program would
// draw is drawn by it, with nothing left out or joined (see gl_trim.cpp).
void GlRendererStandInForDefaultProgram(unsigned int program);
// For a benchmark that draws with GL itself between frames: the renderer binds everything it
// needs afresh (its buffers, program, texture, blend, target) at its next draw.
void GlRendererForgetBoundState(void);

// What the renderer may leave out or join without changing a pixel (gl_trim.cpp). The renderer
// tells it each texture's pixels as they are given, and asks about quads as they are queued.
void GlNoteTexture(unsigned int id, int w, int h, const void *rgba);   // rgba null: unknown
// The texels of the rectangle (x, y, w, h) of a noted texture were replaced by rgba.
void GlNoteTextureUpdate(unsigned int id, int x, int y, int w, int h, const void *rgba);
void GlNoteRenderTargetTexture(unsigned int id);
void GlForgetTexture(unsigned int id);
bool GlTextureIsWhite(unsigned int id);      // 1 x 1, opaque white
bool GlTextureIsOneTexel(unsigned int id);   // 1 x 1: samples alike everywhere
// q: the four corners TL, BL, BR, TR of one quad in target pixels.
bool GlQuadCoversTarget(const BackendVertex *q, int width, int height);
bool GlQuadIsOpaque(const BackendVertex *q, unsigned int textureId);
bool GlQuadIsPictureCopy(const BackendVertex *q, unsigned int textureId);
// Widens last over next where one quad covers exactly the pixels of both; false: left apart.
bool GlJoinPlainQuad(BackendVertex *last, const BackendVertex *next);

#endif // SDL_INTERNAL_H
