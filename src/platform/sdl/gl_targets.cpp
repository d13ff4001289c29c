// gl_targets.cpp — render targets, and binding a target to draw on.
//
// A render target is a framebuffer with one RGBA8 colour texture. Target 0 is the game's
// screen: the window's back buffer, seen through a viewport that is the picture's box for this
// frame (gl_present.cpp lays it out), or, for a drawable too small for the game's screen, the
// off-screen picture. In a letterboxed window the bars around the box are cleared black the
// first time the frame binds the window, and a scissor keeps clears and stray quads off them.
#include "sdl/gl_internal.h"

#include <stdio.h>

// ---------------------------------------------------------------- helpers

static bool BoxFillsDrawable(void)
{
    return GlLayout.w == GlLayout.drawableWidth && GlLayout.h == GlLayout.drawableHeight;
}

void GlSetScissor(bool on, int x, int y, int w, int h)
{
    int *box = GlBound.scissorBox;
    if (on && (x != box[0] || y != box[1] || w != box[2] || h != box[3])) {
        glScissor(x, y, w, h);
        box[0] = x;
        box[1] = y;
        box[2] = w;
        box[3] = h;
    }
    if (on != GlBound.scissorOn) {
        if (on) glEnable(GL_SCISSOR_TEST);
        else glDisable(GL_SCISSOR_TEST);
        GlBound.scissorOn = on;
    }
}

// Black, opaque bars on the drawable outside the box, cleared once a frame before the window is
// first drawn on. Only the bars: inside the box the window keeps what it held, as a plain window
// does (the game's copy of its scene covers the box anyway).
static void ClearBars(void)
{
    const GlWindowLayout &l = GlLayout;
    const int bars[4][4] = {
        { 0, 0, l.x, l.drawableHeight },                                      // left
        { l.x + l.w, 0, l.drawableWidth - l.x - l.w, l.drawableHeight },       // right
        { 0, 0, l.drawableWidth, l.y },                                       // bottom
        { 0, l.y + l.h, l.drawableWidth, l.drawableHeight - l.y - l.h },       // top
    };
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    for (const auto &bar : bars) {
        if (bar[2] <= 0 || bar[3] <= 0) continue;
        GlSetScissor(true, bar[0], bar[1], bar[2], bar[3]);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    GlLayout.barsPending = false;
}

// The framebuffer of a target, and the scissor that goes with it: target 0 is the window
// (or, for a small drawable, the off-screen picture); in a letterboxed window the scissor
// keeps everything inside the box.
void GlBindFramebuffer(GLuint targetId)
{
    bool window = targetId == 0 && !GlLayout.offscreen;
    GLuint fbo = targetId ? targetId : (GlLayout.offscreen ? GlRenderer.screenFbo : 0);
    if (fbo != GlBound.fbo) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        GlBound.fbo = fbo;
    }
    if (window && GlLayout.barsPending) ClearBars();
    GlSetScissor(window && !BoxFillsDrawable(), GlLayout.x, GlLayout.y, GlLayout.w, GlLayout.h);
}

static void BindViewport(int x, int y, int width, int height)
{
    GlBoundState &b = GlBound;
    if (x != b.viewportX || y != b.viewportY || width != b.viewportWidth ||
        height != b.viewportHeight) {
        glViewport(x, y, width, height);
        b.viewportX = x;
        b.viewportY = y;
        b.viewportWidth = width;
        b.viewportHeight = height;
    }
}

// Every target's projection covers its own pixels; the window's viewport is the box, so the
// game's screen is scaled into it.
void GlBindTarget(GLuint targetId, int width, int height)
{
    const GlWindowLayout &l = GlLayout;
    GlBindFramebuffer(targetId);
    if (targetId == 0 && !l.offscreen) BindViewport(l.x, l.y, l.w, l.h);
    else BindViewport(0, 0, width, height);
}

// Forgets what is bound where the present or a read-back changed it behind the helpers' back.
void GlForgetBoundTarget(void)
{
    GlBound.fbo = GL_NO_FBO;
    GlBound.viewportWidth = GlBound.viewportHeight = -1;
}

// ---------------------------------------------------------------- render targets

// A framebuffer with one RGBA8 colour texture, cleared to transparent black.
GLuint GlCreateFramebuffer(int w, int h, GLuint *colourTexture)
{
    GLuint texture = 0, fbo = 0;
    glGenTextures(1, &texture);
    GlBindTexture(texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    GlSetTextureParameters(GL_REPEAT);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    GlBound.fbo = fbo;
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        printf("WARNING: FBO: Framebuffer of %dx%d is not complete\n", w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        GlBound.fbo = 0;
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &texture);
        return 0;
    }
    GlSetScissor(false, 0, 0, 0, 0);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    GlNoteRenderTargetTexture(texture);
    *colourTexture = texture;
    return fbo;
}

unsigned int BackendCreateRenderTarget(int w, int h, unsigned int *colourTextureId)
{
    if (colourTextureId) *colourTextureId = 0;
    if (!GlRenderer.ready || w <= 0 || h <= 0) return 0;
    GLuint texture = 0;
    GLuint fbo = GlCreateFramebuffer(w, h, &texture);
    if (fbo && colourTextureId) *colourTextureId = texture;
    return fbo;
}

// Deletes the framebuffer and the colour texture attached to it.
void BackendDeleteRenderTarget(unsigned int id)
{
    if (!GlRenderer.ready || id == 0) return;
    if (id == GlRenderer.screenFbo || id == GlRenderer.keptFbo) return;
    GlFlushCommands();
    glBindFramebuffer(GL_FRAMEBUFFER, id);
    GLint texture = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &texture);
    GlForgetBoundTarget();
    GLuint fbo = id;
    glDeleteFramebuffers(1, &fbo);
    if (texture > 0) BackendDeleteTexture((unsigned int)texture);
}
