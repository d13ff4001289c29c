// gl_present.cpp — where the game's screen goes in the window this frame, and the present.
//
// The game's screen has the size InitWindow asked for, whatever the window's drawable. It is
// drawn straight into the window's back buffer, through a viewport that places it whole,
// centred and aspect kept, with black bars around (gl_targets.cpp clears them and keeps quads
// off them): in a plain window that viewport is the whole drawable and the frame costs no
// more than its own drawing; in fullscreen or on a HiDPI display the picture is drawn at the
// larger size, as raylib scales its screen. Only a drawable too small for the game's screen
// keeps an off-screen picture, copied and filtered down at present, because drawing below the
// game's resolution would drop whole rows and columns of pixels (one-pixel lines, the CRT's
// scanlines) that a filtered copy keeps.
//
// The present is GlRendererPresent: the frame's queued work issued, the picture finished and
// kept for tests when asked, then the swap.
#include "sdl/gl_internal.h"

#include <SDL.h>

// ---------------------------------------------------------------- globals

GlWindowLayout GlLayout = { 0, 0, 0, 0, 0, 0, false, false };

// ---------------------------------------------------------------- the window's layout

// The largest rectangle of the screen's aspect that fits the drawable, centred (in GL's y,
// bottom row 0, as the blit and viewport of the earlier present placed it).
static void FitBox(int drawableWidth, int drawableHeight, GlWindowLayout *l)
{
    const int screenWidth = GlRenderer.screenWidth, screenHeight = GlRenderer.screenHeight;
    int w = drawableWidth, h = drawableHeight;
    if ((long long)w * screenHeight > (long long)h * screenWidth) {
        w = (int)((long long)h * screenWidth / screenHeight);
    } else {
        h = (int)((long long)w * screenHeight / screenWidth);
    }
    l->drawableWidth = drawableWidth;
    l->drawableHeight = drawableHeight;
    l->w = w > 0 ? w : 1;
    l->h = h > 0 ? h : 1;
    l->x = (drawableWidth - l->w) / 2;
    l->y = (drawableHeight - l->h) / 2;
}

// Decides, at the start of a frame, how the game's screen reaches this drawable. Called before
// anything of the frame is queued, so every command of a frame sees one layout.
static void LayOutWindow(int drawableWidth, int drawableHeight)
{
    GlRendererState &r = GlRenderer;
    if (drawableWidth <= 0 || drawableHeight <= 0) {
        drawableWidth = r.screenWidth;
        drawableHeight = r.screenHeight;
    }
    GlFlushCommands();
    GlWindowLayout l = GlLayout;
    FitBox(drawableWidth, drawableHeight, &l);
    l.offscreen = l.w < r.screenWidth;
    if (l.offscreen && !r.screenFbo) {
        r.screenFbo = GlCreateFramebuffer(r.screenWidth, r.screenHeight, &r.screenTexture);
        GlForgetBoundTarget();
        if (!r.screenFbo) l.offscreen = false;  // drawn small rather than not at all
    }
    l.barsPending = !l.offscreen && !(l.w == drawableWidth && l.h == drawableHeight);
    GlLayout = l;
}

void GlRendererBeginFrame(int drawableWidth, int drawableHeight)
{
    LayOutWindow(drawableWidth, drawableHeight);
    GlRenderer.drawCallsThisFrame = 0;
    GlObserve(GL_EVENT_FRAME, 0);
}

// ---------------------------------------------------------------- the present

// The small-drawable case: the off-screen picture, filtered down into the box on black.
static void PresentOffscreen(void)
{
    const GlRendererState &r = GlRenderer;
    const GlWindowLayout &l = GlLayout;
    GlSetScissor(false, 0, 0, 0, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r.screenFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBlitFramebuffer(0, 0, r.screenWidth, r.screenHeight, l.x, l.y, l.x + l.w, l.y + l.h,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    GlKeepPicture(r.screenFbo, 0, 0, r.screenWidth, r.screenHeight);
}

// Everything of the frame is already in the window's back buffer, except for a small drawable.
// The picture's alpha (often below 255 where translucent layers were blended into the scene)
// stays as drawn: SDL shows a GL window opaque whatever its alpha (see AskForGlContext in
// sdl_window.cpp).
static void FinishPicture(void)
{
    const GlWindowLayout &l = GlLayout;
    if (l.offscreen) {
        PresentOffscreen();
    } else {
        GlBindFramebuffer(0);  // clears the bars of a frame that never drew on the window
        GlKeepPicture(0, l.x, l.y, l.w, l.h);
    }
    GlForgetBoundTarget();
}

void GlRendererFinishUnshown(void)
{
    if (!GlRenderer.ready) return;
    GlFlushCommands();
    GlForgetBoundTarget();
}

void GlRendererPresent(SDL_Window *window)
{
    if (GlRenderer.ready) {
        GlFlushCommands();
        GlObserve(GL_EVENT_PRESENT_BEGIN, 0);
        FinishPicture();
    }
    SDL_GL_SwapWindow(window);
    GlObserve(GL_EVENT_PRESENT_END, 0);
}
