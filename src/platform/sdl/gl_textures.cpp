// gl_textures.cpp — the renderer's textures: upload, sampling and deletion.
//
// Every texture is RGBA8, uploaded with row 0 at v = 0, sampled by the nearest texel and
// repeated, as a raylib texture is by default. As its pixels are given, gl_trim.cpp is told
// what they are (opaque, one texel, white), so that it may join or leave out quads later.
#include "sdl/gl_internal.h"

// ---------------------------------------------------------------- helpers

void GlBindTexture(GLuint texture)
{
    if (texture != GlBound.texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        GlBound.texture = texture;
    }
}

void GlSetTextureParameters(GLenum wrap)
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// ---------------------------------------------------------------- textures

// Point sampling and repeat, the defaults of a raylib texture.
unsigned int BackendCreateTexture(int w, int h, const void *rgba)
{
    if (!GlRenderer.ready || w <= 0 || h <= 0) return 0;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    GlBindTexture(texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    GlSetTextureParameters(GL_REPEAT);
    GlNoteTexture(texture, w, h, rgba);
    return texture;
}

void BackendUpdateTexture(unsigned int id, int x, int y, int w, int h, const void *rgba)
{
    if (!GlRenderer.ready || id == 0 || !rgba) return;
    GlFlushCommands();
    GlBindTexture(id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    GlNoteTextureUpdate(id, x, y, w, h, rgba);
}

void BackendDeleteTexture(unsigned int id)
{
    if (!GlRenderer.ready || id == 0 || id == GlRenderer.whiteTexture) return;
    if (id == GlRenderer.screenTexture || id == GlRenderer.keptTexture) return;
    GlFlushCommands();
    if (GlBound.texture == id) GlBound.texture = 0;
    GlForgetTexture(id);
    GLuint texture = id;
    glDeleteTextures(1, &texture);
}

void BackendSetTextureWrap(unsigned int id, int wrap)
{
    if (!GlRenderer.ready || id == 0) return;
    GlFlushCommands();
    GLenum mode = GL_REPEAT;
    switch (wrap) {
    case TEXTURE_WRAP_CLAMP:         mode = GL_CLAMP_TO_EDGE; break;
    case TEXTURE_WRAP_MIRROR_REPEAT: mode = GL_MIRRORED_REPEAT; break;
    case TEXTURE_WRAP_MIRROR_CLAMP:
        // Core only from GL 4.4; without the extension the nearest thing is a plain clamp.
        mode = epoxy_has_gl_extension("GL_ARB_texture_mirror_clamp_to_edge")
                   ? GL_MIRROR_CLAMP_TO_EDGE : GL_CLAMP_TO_EDGE;
        break;
    default: break;
    }
    GlBindTexture(id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
}

// Point sampling unless the game asks for smoothing; mipmaps are never built, so trilinear
// and anisotropic filtering fall back to bilinear.
void BackendSetTextureFilter(unsigned int id, int filter)
{
    if (!GlRenderer.ready || id == 0) return;
    GlFlushCommands();
    GLenum mode = filter == TEXTURE_FILTER_POINT ? GL_NEAREST : GL_LINEAR;
    GlBindTexture(id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode);
}

