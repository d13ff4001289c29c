// gl_queue.cpp — the draw queue: batches and clears staged as they come, issued to GL at once.
//
// Batches and clears are queued with their vertices copied into one staging array, and the
// queue is issued when something must see its result (the present, a read-back, a uniform or
// texture change): the whole frame's vertices then go to the GPU in one upload into a freshly
// orphaned buffer, so the driver never waits for the previous frame and pays its per-upload
// cost once. The index buffer of quads is built once. As a batch is staged, what a quad over
// the whole target hides is dropped and plain cells are joined (gl_trim.cpp says what may be).
#include "sdl/gl_internal.h"

#include <stddef.h>
#include <stdlib.h>
#include <string.h>

// ---------------------------------------------------------------- types and globals

// Queued work, issued in order by GlFlushCommands.
enum GlCommandKind { GL_COMMAND_DRAW, GL_COMMAND_CLEAR };

struct GlCommand {
    GlCommandKind kind;
    GLuint targetId;          // 0: the game's screen
    int width, height;        // the target's size
    GLuint program, texture;
    int blendMode;
    int firstQuad, quadCount; // in the staging array
    Color clearColor;
};

static const int GL_MAX_COMMANDS = 8192;
static GlCommand commands[GL_MAX_COMMANDS];
static int commandCount = 0;
// The first command of the core's current run (see BackendEndRun): commands from here on are
// drawn with the uniform values set after them, as a raylib batch is drawn at its flush.
static int runStart = 0;
static BackendVertex *stagingVertices = nullptr;  // GL_BUFFER_QUADS quads
static int stagingQuads = 0;

// The state a run of quads is drawn with.
struct GlDrawState {
    GLuint targetId;
    int width, height;
    GLuint program, texture;
    int blendMode;
};

static GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;

// ---------------------------------------------------------------- buffers

// Two triangles per quad over the vertices TL, BL, BR, TR.
static void BuildIndexBuffer(void)
{
    const int count = GL_BUFFER_QUADS * 6;
    GLuint *indices = (GLuint *)malloc((size_t)count * sizeof(GLuint));
    for (int q = 0; q < GL_BUFFER_QUADS; q++) {
        GLuint v = (GLuint)q * 4;
        GLuint *i = indices + q * 6;
        i[0] = v; i[1] = v + 1; i[2] = v + 2;
        i[3] = v; i[4] = v + 2; i[5] = v + 3;
    }
    glGenBuffers(1, &indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)count * sizeof(GLuint), indices,
                 GL_STATIC_DRAW);
    free(indices);
}

void GlBuildBuffers(void)
{
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)GL_BUFFER_QUADS * 4 * sizeof(BackendVertex),
                 nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(GL_ATTRIB_POSITION);
    glEnableVertexAttribArray(GL_ATTRIB_TEXCOORD);
    glEnableVertexAttribArray(GL_ATTRIB_COLOR);
    BuildIndexBuffer();  // recorded in the vertex array
}

void GlDeleteBuffers(void)
{
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
    vertexBuffer = indexBuffer = vertexArray = 0;
}

void GlBindBuffers(void)
{
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
}

void GlResetQueue(void)
{
    if (!stagingVertices) {
        stagingVertices = (BackendVertex *)malloc((size_t)GL_BUFFER_QUADS * 4 * sizeof(BackendVertex));
    }
    commandCount = 0;
    runStart = 0;
    stagingQuads = 0;
}

// ---------------------------------------------------------------- issuing

// Orthographic projection of the target's pixels, y down, column-major.
static void SetProjection(const GlShaderLocations *entry, int width, int height)
{
    if (!entry || entry->mvp < 0) return;
    GLfloat m[16] = { 0 };
    m[0] = 2.0f / (float)width;
    m[5] = -2.0f / (float)height;
    m[10] = -1.0f;
    m[12] = -1.0f;
    m[13] = 1.0f;
    m[15] = 1.0f;
    glUniformMatrix4fv(entry->mvp, 1, GL_FALSE, m);
}

// Points the vertex attributes at the quads that start at firstQuad in the vertex buffer, so
// the fixed index buffer serves every batch.
static void PointAttributes(int firstQuad)
{
    // Offsets into the bound buffer travel as pointers: computed as numbers, since pointer
    // arithmetic on a null pointer is undefined.
    const size_t stride = sizeof(BackendVertex);
    const size_t base = (size_t)firstQuad * 4 * stride;
    glVertexAttribPointer(GL_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, stride,
                          (const void *)(base + offsetof(BackendVertex, x)));
    glVertexAttribPointer(GL_ATTRIB_TEXCOORD, 2, GL_FLOAT, GL_FALSE, stride,
                          (const void *)(base + offsetof(BackendVertex, u)));
    glVertexAttribPointer(GL_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          (const void *)(base + offsetof(BackendVertex, r)));
}

static void IssueDraw(const GlCommand &c)
{
    GlBindTarget(c.targetId, c.width, c.height);
    GlBindProgram(c.program);
    SetProjection(GlFindProgram(c.program), c.width, c.height);
    GlBindTexture(c.texture);
    GlBindBlend(c.blendMode);
    PointAttributes(c.firstQuad);
    glDrawElements(GL_TRIANGLES, c.quadCount * 6, GL_UNSIGNED_INT, nullptr);
    GlRenderer.drawCallsThisFrame++;
}

// A clear of the window clears its box only (the scissor), as the game's screen is the box.
static void IssueClear(const GlCommand &c)
{
    GlBindFramebuffer(c.targetId);
    const Color k = c.clearColor;
    glClearColor(k.r / 255.0f, k.g / 255.0f, k.b / 255.0f, k.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Uploads the staged vertices into fresh buffer storage and issues the first end commands in
// order. The rest stay queued with their staged vertices (uploaded again at the next flush).
static void FlushCommandsBefore(int end)
{
    if (end <= 0) return;
    GlObserve(GL_EVENT_FLUSH_BEGIN, 0);
    if (stagingQuads > 0) {
        glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)GL_BUFFER_QUADS * 4 * sizeof(BackendVertex),
                     nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, (GLsizeiptr)stagingQuads * 4 * sizeof(BackendVertex),
                        stagingVertices);
    }
    for (int i = 0; i < end; i++) {
        if (commands[i].kind == GL_COMMAND_DRAW) IssueDraw(commands[i]);
        else IssueClear(commands[i]);
    }
    int kept = commandCount - end;
    memmove(commands, commands + end, (size_t)kept * sizeof *commands);
    commandCount = kept;
    runStart = runStart > end ? runStart - end : 0;
    if (kept == 0) stagingQuads = 0;
    GlObserve(GL_EVENT_FLUSH_END, 0);
}

void GlFlushCommands(void) { FlushCommandsBefore(commandCount); }

void GlFlushEarlierRuns(void) { FlushCommandsBefore(runStart); }

// The core passed a point where raylib flushes its batch: what follows is a new run.
void BackendEndRun(void) { runStart = commandCount; }

// ---------------------------------------------------------------- staging

static GlCommand *QueueCommand(void)
{
    if (commandCount == GL_MAX_COMMANDS) GlFlushCommands();
    return &commands[commandCount++];
}

void BackendClear(unsigned int targetId, Color color)
{
    if (!GlRenderer.ready) return;
    GlObserve(GL_EVENT_QUEUE, targetId);
    GlCommand *c = QueueCommand();
    c->kind = GL_COMMAND_CLEAR;
    c->targetId = targetId;
    c->clearColor = color;
}

// The last queued draw when quads of state s may be appended to it (same state, same run, its
// quads last in the staging array), else null.
static GlCommand *OpenDraw(const GlDrawState &s)
{
    if (commandCount == 0 || commandCount - 1 < runStart) return nullptr;
    GlCommand *last = &commands[commandCount - 1];
    if (last->kind != GL_COMMAND_DRAW || last->targetId != s.targetId ||
        last->program != s.program || last->texture != s.texture ||
        last->blendMode != s.blendMode || last->firstQuad + last->quadCount != stagingQuads) {
        return nullptr;
    }
    return last;
}

// Stages up to the room left and queues one draw; a run of the same state as the last queued
// draw joins it (the core may hand over one state in two pieces, around a mode begun and ended).
static int StageQuads(const GlDrawState &s, const BackendVertex *vertices, int quads)
{
    // Room first: QueueCommand must not flush once these vertices are staged.
    if (stagingQuads == GL_BUFFER_QUADS || commandCount == GL_MAX_COMMANDS) GlFlushCommands();
    if (quads > GL_BUFFER_QUADS - stagingQuads) quads = GL_BUFFER_QUADS - stagingQuads;
    memcpy(stagingVertices + (size_t)stagingQuads * 4, vertices, (size_t)quads * 4 * sizeof *vertices);
    GlCommand *open = OpenDraw(s);
    if (open) {
        open->quadCount += quads;
    } else {
        GlCommand *c = QueueCommand();
        *c = GlCommand{ GL_COMMAND_DRAW, s.targetId, s.width, s.height, s.program, s.texture,
                        s.blendMode, stagingQuads, quads, Color{ 0, 0, 0, 0 } };
    }
    stagingQuads += quads;
    return quads;
}

static void StageAll(const GlDrawState &s, const BackendVertex *vertices, int quads)
{
    while (quads > 0) {
        int staged = StageQuads(s, vertices, quads);
        vertices += staged * 4;
        quads -= staged;
    }
}

// Quads of one texel through the default program: each joins the quad staged just before it
// where that covers the same pixels (a row of sand cells of one colour becomes one quad).
static void StagePlainQuads(const GlDrawState &s, const BackendVertex *vertices, int quads)
{
    for (int i = 0; i < quads; i++) {
        const BackendVertex *q = vertices + 4 * i;
        if (OpenDraw(s) && GlJoinPlainQuad(stagingVertices + 4 * (stagingQuads - 1), q)) continue;
        StageQuads(s, q, 1);
    }
}

// Forgets the queued work on targetId back to the last work on another target: what is about
// to be drawn covers all of it. The staged vertices of the dropped draws are the last ones.
static void DropHiddenWork(GLuint targetId)
{
    int keep = commandCount;
    while (keep > 0 && commands[keep - 1].targetId == targetId) keep--;
    for (int i = keep; i < commandCount; i++) {
        if (commands[i].kind != GL_COMMAND_DRAW) continue;
        stagingQuads = commands[i].firstQuad;
        break;
    }
    commandCount = keep;
    if (runStart > keep) runStart = keep;
}

// The last quad of the batch that covers its whole target and leaves nothing beneath it
// showing: an opaque quad through the default program, or a copy of a picture; -1 if none.
static int LastCoveringQuad(const GlDrawState &s, const BackendVertex *vertices, int quads,
                            bool *copy)
{
    if (s.blendMode != BLEND_ALPHA) return -1;
    bool plain = s.program == GlRenderer.defaultProgram || s.program == GlRenderer.colourProgram;
    for (int i = quads - 1; i >= 0; i--) {
        const BackendVertex *q = vertices + 4 * i;
        if (!GlQuadCoversTarget(q, s.width, s.height)) continue;
        *copy = GlQuadIsPictureCopy(q, s.texture);
        if (*copy || (plain && GlQuadIsOpaque(q, s.texture))) return i;
    }
    return -1;
}

// Quads of the default program, alpha-blended: an opaque one (texture and corners of alpha
// 255) gives exactly its own colour and alpha 255 wherever it lands, so it is drawn with
// blending off, which spares the rasteriser reading and mixing the target's pixels (a full
// backdrop, a title background, opaque cells). Runs of one kind keep their order.
static void StageOpaqueAndBlended(GlDrawState s, const BackendVertex *vertices, int quads,
                                  void (*stage)(const GlDrawState &, const BackendVertex *, int))
{
    const bool mayReplace = s.blendMode == BLEND_ALPHA &&
                            (s.program == GlRenderer.defaultProgram || s.program == GlRenderer.colourProgram);
    if (!mayReplace) {
        stage(s, vertices, quads);
        return;
    }
    int start = 0;
    while (start < quads) {
        bool opaque = GlQuadIsOpaque(vertices + 4 * start, s.texture);
        int end = start + 1;
        while (end < quads && GlQuadIsOpaque(vertices + 4 * end, s.texture) == opaque) end++;
        GlDrawState run = s;
        run.blendMode = opaque ? GL_BLEND_REPLACE : BLEND_ALPHA;
        stage(run, vertices + 4 * start, end - start);
        start = end;
    }
}

// Stages a batch, leaving out what a covering quad in it hides. A copy of a picture replaces
// the target's pixels, whatever the picture's alpha: the target shows exactly the picture.
static void StageBatch(GlDrawState s, const BackendVertex *vertices, int quads)
{
    bool copy = false;
    int cover = LastCoveringQuad(s, vertices, quads, &copy);
    if (cover >= 0) {
        DropHiddenWork(s.targetId);
        vertices += 4 * cover;
        quads -= cover;
        if (copy) {
            GlDrawState replace = s;
            replace.blendMode = GL_BLEND_REPLACE;
            StageAll(replace, vertices, 1);
            vertices += 4;
            quads--;
        }
    }
    if (s.program != GlRenderer.defaultProgram || !GlTextureIsOneTexel(s.texture)) {
        StageOpaqueAndBlended(s, vertices, quads, StageAll);
        return;
    }
    if (GlTextureIsWhite(s.texture)) s.program = GlRenderer.colourProgram;
    StageOpaqueAndBlended(s, vertices, quads, StagePlainQuads);
}

// One batch, one glDrawElements; a batch larger than the buffer (never in the game) is split.
void BackendDrawBatch(const BackendBatch *batch)
{
    if (!GlRenderer.ready || !batch || batch->quadCount <= 0) return;
    GLuint program = batch->shaderId ? batch->shaderId : GlRenderer.defaultProgram;
    if (!GlFindProgram(program)) program = GlRenderer.defaultProgram;
    GlObserve(GL_EVENT_QUEUE, batch->targetId);
    const GlRendererState &r = GlRenderer;
    GlDrawState s = { batch->targetId, batch->targetId ? batch->targetWidth : r.screenWidth,
                      batch->targetId ? batch->targetHeight : r.screenHeight, program,
                      batch->textureId ? batch->textureId : r.whiteTexture, batch->blendMode };
    if (GlRenderer.standInProgram && program == GlRenderer.defaultProgram) {
        s.program = GlRenderer.standInProgram;
        StageAll(s, batch->vertices, batch->quadCount);
        return;
    }
    StageBatch(s, batch->vertices, batch->quadCount);
}
