// sdl_internal.h — how the files of the sdl backend reach each other.
//
// The window file owns SDL's window and GL context; the renderer owns every GL object and is
// the only file that calls gl*. These are the few calls between them.
#ifndef SDL_INTERNAL_H
#define SDL_INTERNAL_H

#include "backend.h"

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

// Called by the window file at the end of a frame, just before the swap: issues what is queued,
// finishes the picture in the back buffer (the scaled copy of a small drawable's off-screen
// picture, the bars) and makes the copy HookKeepWindowPixels asked for.
void GlRendererPresent(void);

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

// Seconds the last BackendPresent spent finishing the picture and swapping, after the queued
// draws were issued: where the CPU waits for the GPU to finish the frame.
double SdlLastPresentSeconds(void);

// Seconds spent inside GL issuing the queued draws since the frame began (with a software
// rasterizer this includes its vertex work). The frame benchmark reports it apart.
double GlRendererFlushSeconds(void);

// For the frame benchmarks (the game sets neither): observer is called with the target of each
// clear and batch as it is queued, and with GL_PRESENT_TARGET as the present begins; null stops.
#define GL_PRESENT_TARGET 0xFFFFFFFFu
void GlRendererObserveTargets(void (*observer)(unsigned int targetId));
// For the benchmarks' reference: while program is not 0, whatever the default program would
// draw is drawn by it, with nothing left out or joined (see gl_trim.cpp).
void GlRendererStandInForDefaultProgram(unsigned int program);
// For a benchmark that draws with GL itself between frames: the renderer binds everything it
// needs afresh (its buffers, program, texture, blend, target) at its next draw.
void GlRendererForgetBoundState(void);

// What the renderer may leave out or join without changing a pixel (gl_trim.cpp). The renderer
// tells it each texture's pixels as they are given, and asks about quads as they are queued.
void GlNoteTexture(unsigned int id, int w, int h, const void *rgba);   // rgba null: unknown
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
