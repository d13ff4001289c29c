// gl_readback.cpp — reading pictures back from GL: a texture's pixels, and the kept copy of the
// window's picture that tests and tools read.
//
// The window's back buffer is undefined after the swap, so the picture is read from a copy
// made at each present, once HookKeepWindowPixels asked for one; the game never keeps one.
#include "sdl/gl_internal.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// ---------------------------------------------------------------- globals

static bool keptValid = false;   // a present has filled the kept copy

// ---------------------------------------------------------------- the kept copy

// Made at the present, before the swap.
void GlKeepPicture(GLuint fromFbo, int x, int y, int w, int h)
{
    const GlRendererState &r = GlRenderer;
    if (!r.keptFbo) return;
    GlSetScissor(false, 0, 0, 0, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fromFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, r.keptFbo);
    bool exact = (w == r.screenWidth && h == r.screenHeight);
    glBlitFramebuffer(x, y, x + w, y + h, 0, 0, r.screenWidth, r.screenHeight, GL_COLOR_BUFFER_BIT,
                      exact ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    keptValid = true;
}

void GlRendererKeepWindowPixels(bool keep)
{
    GlRendererState &r = GlRenderer;
    if (!r.ready || keep == (r.keptFbo != 0)) return;
    GlFlushCommands();
    keptValid = false;
    if (keep) {
        r.keptFbo = GlCreateFramebuffer(r.screenWidth, r.screenHeight, &r.keptTexture);
        GlForgetBoundTarget();
        return;
    }
    glDeleteFramebuffers(1, &r.keptFbo);
    glDeleteTextures(1, &r.keptTexture);
    r.keptFbo = r.keptTexture = 0;
}

// glReadPixels gives the bottom row first; the caller wants the top row first.
bool GlRendererReadScreen(void *rgbaOut)
{
    // No flush: what the current frame has queued is not part of the presented picture.
    const GlRendererState &r = GlRenderer;
    if (!r.ready || !rgbaOut) return false;
    if (!keptValid) {
        printf("WARNING: DISPLAY: No copy of the window's picture was kept (HookKeepWindowPixels)\n");
        return false;
    }
    const size_t rowBytes = (size_t)r.screenWidth * 4;
    unsigned char *swap = (unsigned char *)malloc(rowBytes);
    if (!swap) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, r.keptFbo);
    GlForgetBoundTarget();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, r.screenWidth, r.screenHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgbaOut);
    unsigned char *rows = (unsigned char *)rgbaOut;
    for (int top = 0, bottom = r.screenHeight - 1; top < bottom; top++, bottom--) {
        memcpy(swap, rows + top * rowBytes, rowBytes);
        memcpy(rows + top * rowBytes, rows + bottom * rowBytes, rowBytes);
        memcpy(rows + bottom * rowBytes, swap, rowBytes);
    }
    free(swap);
    return true;
}

// ---------------------------------------------------------------- textures

// The texture's rows as stored, row 0 first: a render texture's picture comes out bottom-up.
bool BackendReadTexture(unsigned int id, int w, int h, void *rgbaOut)
{
    (void)w;
    (void)h;
    if (!GlRenderer.ready || id == 0 || !rgbaOut) return false;
    GlFlushCommands();
    GlBindTexture(id);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgbaOut);
    return glGetError() == GL_NO_ERROR;
}
