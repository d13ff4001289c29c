// gl_trim.cpp — what the renderer may leave out or join without changing a pixel.
//
// On a software rasteriser every quad costs its set-up and every covered pixel its shading, so
// the renderer skips work no pixel shows: neighbouring plain cells of one colour become one
// quad, work on a target that a later opaque quad covers whole is dropped, and a full-size copy
// of one target into another replaces the pixels instead of blending over them. The tests here
// read only vertices and what the renderer learnt of each texture when its pixels were given;
// no GL call is made in this file.
#include "sdl/sdl_internal.h"

#include <string.h>

// ---------------------------------------------------------------- globals

// What is known of a texture, by GL id (ids beyond the table are simply not known).
enum {
    GL_TEXTURE_OPAQUE = 1,         // every texel has alpha 255
    GL_TEXTURE_ONE_TEXEL = 2,      // 1 x 1: every texture coordinate samples the same colour
    GL_TEXTURE_WHITE = 4,          // that one texel is opaque white
    GL_TEXTURE_RENDER_TARGET = 8   // the colour texture of a render target
};
static const unsigned int GL_KNOWN_TEXTURES = 4096;
static unsigned char textureFlags[GL_KNOWN_TEXTURES];
static int textureSizes[GL_KNOWN_TEXTURES][2];   // width and height as noted

// ---------------------------------------------------------------- helpers

static unsigned char FlagsOf(unsigned int id)
{
    return id < GL_KNOWN_TEXTURES ? textureFlags[id] : 0;
}

static bool SameColour(const BackendVertex &a, const BackendVertex &b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Corners TL, BL, BR, TR of an upright rectangle, left to right and top to bottom.
static bool IsUprightBox(const BackendVertex *q)
{
    return q[0].x == q[1].x && q[2].x == q[3].x && q[0].y == q[3].y && q[1].y == q[2].y &&
           q[0].x < q[3].x && q[0].y < q[1].y;
}

static bool OneColour(const BackendVertex *q)
{
    return SameColour(q[0], q[1]) && SameColour(q[0], q[2]) && SameColour(q[0], q[3]);
}

// ---------------------------------------------------------------- textures

static bool AllOpaque(const unsigned char *p, size_t texels)
{
    for (size_t i = 0; i < texels; i++) {
        if (p[4 * i + 3] != 255) return false;
    }
    return true;
}

void GlNoteTexture(unsigned int id, int w, int h, const void *rgba)
{
    if (id >= GL_KNOWN_TEXTURES) return;
    textureSizes[id][0] = w;
    textureSizes[id][1] = h;
    unsigned char flags = 0;
    if (rgba) {
        const unsigned char *p = (const unsigned char *)rgba;
        flags = AllOpaque(p, (size_t)w * (size_t)h) ? GL_TEXTURE_OPAQUE : 0;
        if (w == 1 && h == 1) {
            flags |= GL_TEXTURE_ONE_TEXEL;
            if (p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 255) flags |= GL_TEXTURE_WHITE;
        }
    }
    textureFlags[id] = flags;
}

// A part replaced keeps the texture opaque only if it was and the part is; the whole replaced
// is noted afresh.
void GlNoteTextureUpdate(unsigned int id, int x, int y, int w, int h, const void *rgba)
{
    if (id >= GL_KNOWN_TEXTURES) return;
    if (x == 0 && y == 0 && w == textureSizes[id][0] && h == textureSizes[id][1]) {
        GlNoteTexture(id, w, h, rgba);
        return;
    }
    if (!AllOpaque((const unsigned char *)rgba, (size_t)w * (size_t)h)) {
        textureFlags[id] &= (unsigned char)~GL_TEXTURE_OPAQUE;
    }
}

void GlNoteRenderTargetTexture(unsigned int id)
{
    if (id < GL_KNOWN_TEXTURES) textureFlags[id] = GL_TEXTURE_RENDER_TARGET;
}

void GlForgetTexture(unsigned int id)
{
    if (id >= GL_KNOWN_TEXTURES) return;
    textureFlags[id] = 0;
    textureSizes[id][0] = textureSizes[id][1] = 0;
}

bool GlTextureIsWhite(unsigned int id)
{
    return (FlagsOf(id) & GL_TEXTURE_WHITE) != 0;
}

bool GlTextureIsOneTexel(unsigned int id)
{
    return (FlagsOf(id) & GL_TEXTURE_ONE_TEXEL) != 0;
}

// ---------------------------------------------------------------- quads

// Every pixel centre of the target lies inside the quad (an upright box reaching its edges).
bool GlQuadCoversTarget(const BackendVertex *q, int width, int height)
{
    return IsUprightBox(q) && q[0].x <= 0.0f && q[0].y <= 0.0f && q[3].x >= (float)width &&
           q[1].y >= (float)height;
}

// Drawn with alpha blending through the default program, an opaque quad leaves nothing of what
// lay beneath: the texture and every corner's alpha are 255, so source alpha is exactly 1.
bool GlQuadIsOpaque(const BackendVertex *q, unsigned int textureId)
{
    return (FlagsOf(textureId) & GL_TEXTURE_OPAQUE) && q[0].a == 255 && q[1].a == 255 &&
           q[2].a == 255 && q[3].a == 255;
}

// A copy of a render target's whole picture onto a target it covers, untinted: it stands for
// the picture itself, so it replaces what the target held, alpha and all.
bool GlQuadIsPictureCopy(const BackendVertex *q, unsigned int textureId)
{
    return (FlagsOf(textureId) & GL_TEXTURE_RENDER_TARGET) && OneColour(q) && q[0].r == 255 &&
           q[0].g == 255 && q[0].b == 255 && q[0].a == 255;
}

// Two upright quads of one texel's colour, next drawn right after last and starting where last
// ends, on the same rows: one quad from last's left to next's right covers exactly the pixels
// the two covered, each once, in the same colour, so any blend gives the same result. last is
// widened to it. The texture coordinates are left as they are: one texel samples alike.
bool GlJoinPlainQuad(BackendVertex *last, const BackendVertex *next)
{
    if (next[0].x != last[3].x || next[0].y != last[0].y || next[1].y != last[1].y) return false;
    if (!SameColour(next[0], last[0]) || !OneColour(next) || !OneColour(last)) return false;
    if (!IsUprightBox(next) || !IsUprightBox(last)) return false;
    last[2].x = next[2].x;
    last[3].x = next[3].x;
    return true;
}
