// sdl_internal.h — how the files of the sdl backend reach each other.
//
// The window file owns SDL's window and GL context; the renderer owns every GL object and is
// the only file that calls gl*. These are the few calls between them.
#ifndef SDL_INTERNAL_H
#define SDL_INTERNAL_H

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

// Pass timing, for the frame benchmarks. With it on, the renderer issues and finishes the
// queued work wherever the frame moves to another target, and records how long each run of
// work on one target took, from the end of the previous one (so a pass includes the CPU work
// that queued it). The present's own copy and swap are not a pass: the caller times the whole
// frame and takes the rest as the present. Timing serialises CPU and rasteriser, so a timed
// frame is a little slower than an untimed one: use it for shares, not for the frame time.
#define GL_MAX_PASS_TIMES 32
struct GlPassTime {
    unsigned int targetId;  // 0: the window
    double seconds;
};
void GlRendererTimePasses(bool on);
// The passes of the frame in progress or, after EndDrawing, of the last frame.
int GlRendererPassTimes(const GlPassTime **times);

// For the frame benchmarks: while on, whatever the default program would draw is drawn by a
// program shaped as raylib's default (colDiffuse multiplied at every pixel, outputs
// interpolated with perspective correction), so that a run can compare our frame with the same
// frame at raylib's per-pixel cost. The picture is the same; only the cost differs.
void GlRendererUseReferenceDefaultShader(bool on);

#endif // SDL_INTERNAL_H
