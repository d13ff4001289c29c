// batch.cpp — the quad batcher and the drawing modes (target, shader, blend, camera).
//
// Every shape, texture and glyph becomes one quad whose four corners are transformed here on the
// CPU (camera offset, target, rotation and zoom), so a camera change never breaks a batch.
// Consecutive quads with the same texture, shader, blend mode and target are handed to the
// backend in one batch: a frame of tens of thousands of sand cells is a handful of draw calls.
// The vertex buffer is fixed; nothing is allocated per quad.
#include "core.h"

#include <math.h>
#include <string.h>

#define BATCH_MAX_QUADS 16384

CoreDrawState CoreDraw = {0, 0, 0, 0, BLEND_ALPHA, false, {{0, 0}, {0, 0}, 0, 1}, 1.0f, 0.0f};

static BackendVertex Vertices[BATCH_MAX_QUADS * 4];
static int QueuedQuads;
static unsigned int QueuedTexture;      // texture of the queued quads
static unsigned int WhiteTextureId;

// ---------------------------------------------------------------- the queue

unsigned int CoreWhiteTexture(void)
{
    if (WhiteTextureId == 0) {
        static const unsigned char white[4] = {255, 255, 255, 255};
        WhiteTextureId = BackendCreateTexture(1, 1, white);
    }
    return WhiteTextureId;
}

void CoreForgetGpuObjects(void)
{
    QueuedQuads = 0;
    WhiteTextureId = 0;
    CoreTexturePixels = 0;
}

static int WindowTargetWidth(void) { return CoreWindow.screenWidth > 0 ? CoreWindow.screenWidth : 1280; }
static int WindowTargetHeight(void) { return CoreWindow.screenHeight > 0 ? CoreWindow.screenHeight : 1024; }

void CoreFlush(void)
{
    if (QueuedQuads == 0) return;
    if (!CoreFrameDrawn) {
        QueuedQuads = 0;
        return;
    }
    BackendBatch batch;
    batch.vertices = Vertices;
    batch.quadCount = QueuedQuads;
    batch.textureId = QueuedTexture;
    batch.shaderId = CoreDraw.shaderId != 0 ? CoreDraw.shaderId : BackendDefaultShader();
    batch.blendMode = CoreDraw.blendMode;
    batch.targetId = CoreDraw.targetId;
    batch.targetWidth = CoreDraw.targetId != 0 ? CoreDraw.targetWidth : WindowTargetWidth();
    batch.targetHeight = CoreDraw.targetId != 0 ? CoreDraw.targetHeight : WindowTargetHeight();
    QueuedQuads = 0;
    CoreCaptureBatch(&batch);
    BackendDrawBatch(&batch);
}

// Room for one more quad of this texture: a texture change or a full buffer flushes first.
// (Shader, blend and target changes flush where they are made.)
static inline BackendVertex *NextQuad(unsigned int textureId)
{
    if (QueuedQuads > 0 && (textureId != QueuedTexture || QueuedQuads == BATCH_MAX_QUADS)) {
        CoreFlush();
    }
    QueuedTexture = textureId;
    return &Vertices[4 * QueuedQuads++];
}

static inline void SetVertex(BackendVertex *v, float x, float y, float u, float t, Color c)
{
    if (CoreDraw.inMode2D) {
        // World to screen: scale and rotate about the camera's target, then put the target at
        // the offset (raylib's camera matrix, applied on the CPU).
        float dx = x - CoreDraw.camera.target.x;
        float dy = y - CoreDraw.camera.target.y;
        x = CoreDraw.camA * dx - CoreDraw.camB * dy + CoreDraw.camera.offset.x;
        y = CoreDraw.camB * dx + CoreDraw.camA * dy + CoreDraw.camera.offset.y;
    }
    v->x = x;
    v->y = y;
    v->u = u;
    v->v = t;
    v->r = c.r;
    v->g = c.g;
    v->b = c.b;
    v->a = c.a;
}

void CoreQuad(unsigned int textureId, const float xy[8], const float uv[8], const Color colors[4])
{
    BackendVertex *v = NextQuad(textureId);
    for (int i = 0; i < 4; i++) {
        SetVertex(&v[i], xy[2 * i], xy[2 * i + 1], uv[2 * i], uv[2 * i + 1], colors[i]);
    }
}

void CoreRect(float x, float y, float w, float h, Color color)
{
    BackendVertex *v = NextQuad(CoreWhiteTexture());
    SetVertex(&v[0], x, y, 0.0f, 0.0f, color);
    SetVertex(&v[1], x, y + h, 0.0f, 1.0f, color);
    SetVertex(&v[2], x + w, y + h, 1.0f, 1.0f, color);
    SetVertex(&v[3], x + w, y, 1.0f, 0.0f, color);
}

// DrawTexturePro's geometry: the destination rectangle turns clockwise (degrees) about the
// origin, which is given in destination pixels from its top-left corner; a negative source width
// or height mirrors the picture within the same source rectangle.
void CoreTexturePro(Texture2D texture, Rectangle source, Rectangle dest, Vector2 origin,
                    float rotation, Color tint)
{
    if (texture.id == 0 || texture.width <= 0 || texture.height <= 0) return;
    bool flipX = source.width < 0.0f;
    bool flipY = source.height < 0.0f;
    if (flipX) source.width = -source.width;
    if (flipY) source.height = -source.height;

    float w = (float)texture.width, h = (float)texture.height;
    float left = source.x / w, right = (source.x + source.width) / w;
    float top = source.y / h, bottom = (source.y + source.height) / h;
    if (flipX) { float s = left; left = right; right = s; }
    if (flipY) { float s = top; top = bottom; bottom = s; }

    float xy[8];
    if (rotation == 0.0f) {
        float x = dest.x - origin.x, y = dest.y - origin.y;
        float x2 = x + dest.width, y2 = y + dest.height;
        float corners[8] = {x, y, x, y2, x2, y2, x2, y};
        memcpy(xy, corners, sizeof xy);
    } else {
        float radians = rotation * DEG2RAD;
        float c = cosf(radians), s = sinf(radians);
        float dx = -origin.x, dy = -origin.y;
        float ex = dx + dest.width, ey = dy + dest.height;
        float corners[8] = {
            dest.x + dx * c - dy * s, dest.y + dx * s + dy * c,   // top-left
            dest.x + dx * c - ey * s, dest.y + dx * s + ey * c,   // bottom-left
            dest.x + ex * c - ey * s, dest.y + ex * s + ey * c,   // bottom-right
            dest.x + ex * c - dy * s, dest.y + ex * s + dy * c,   // top-right
        };
        memcpy(xy, corners, sizeof xy);
    }
    float uv[8] = {left, top, left, bottom, right, bottom, right, top};
    Color colors[4] = {tint, tint, tint, tint};
    CoreQuad(texture.id, xy, uv, colors);
}

// ---------------------------------------------------------------- modes

// Where raylib flushes its batch: a uniform set after this point no longer reaches the quads
// drawn before it. (A camera change is not such a point here: the camera is applied on the CPU,
// so 2D mode keeps batching.)
static void EndRun(void)
{
    CoreFlush();
    BackendEndRun();
}

void CoreResetDrawState(void)
{
    EndRun();
    CoreDraw.targetId = 0;
    CoreDraw.targetWidth = WindowTargetWidth();
    CoreDraw.targetHeight = WindowTargetHeight();
    CoreDraw.shaderId = 0;
    CoreDraw.blendMode = BLEND_ALPHA;
    CoreDraw.inMode2D = false;
}

// Clearing flushes first, so that what was drawn into this target before the clear is cleared
// too (raylib clears at once and can leave earlier, still queued quads on top).
void ClearBackground(Color color)
{
    if (CoreRecording) CoreRecordDraw(REC_CLEAR_BACKGROUND).color = color;
    CoreFlush();
    if (CoreFrameDrawn) BackendClear(CoreDraw.targetId, color);
}

// The camera is applied to each vertex as it is queued, so entering or leaving 2D mode needs no
// flush.
void BeginMode2D(Camera2D camera)
{
    CoreDraw.inMode2D = true;
    CoreDraw.camera = camera;
    float radians = camera.rotation * DEG2RAD;
    CoreDraw.camA = camera.zoom * cosf(radians);
    CoreDraw.camB = camera.zoom * sinf(radians);
}

void EndMode2D(void) { CoreDraw.inMode2D = false; }

void BeginTextureMode(RenderTexture2D target)
{
    EndRun();
    CoreDraw.targetId = target.id;
    CoreDraw.targetWidth = target.texture.width;
    CoreDraw.targetHeight = target.texture.height;
    // raylib resets the transform when the target changes: a camera does not carry over.
    CoreDraw.inMode2D = false;
}

void EndTextureMode(void)
{
    EndRun();
    CoreDraw.targetId = 0;
    CoreDraw.targetWidth = WindowTargetWidth();
    CoreDraw.targetHeight = WindowTargetHeight();
    CoreDraw.inMode2D = false;
}

void BeginShaderMode(Shader shader)
{
    unsigned int id = shader.id == BackendDefaultShader() ? 0 : shader.id;
    if (id == CoreDraw.shaderId) return;
    EndRun();
    CoreDraw.shaderId = id;
}

void EndShaderMode(void)
{
    if (CoreDraw.shaderId == 0) return;
    EndRun();
    CoreDraw.shaderId = 0;
}

void BeginBlendMode(int mode)
{
    if (mode == CoreDraw.blendMode) return;
    EndRun();
    CoreDraw.blendMode = mode;
}

void EndBlendMode(void) { BeginBlendMode(BLEND_ALPHA); }
