// bench_game_frames_sdl — six frames of the game, each beside the floor of its work.
//
// The frames are drawn by DrawFrame from real states of the game: the title; play with 800,
// 10,700 and 21,187 sand cells (a few enemy waves in the sky); the summary over a full field;
// the heaviest frame (every entity slot alive, the full field, the mosaic under way). The CRT
// copy is on and vertical sync off, so a frame's time is its own cost.
//
// The floor is the least a GL program must do for the same picture, replayed here by hand: the
// frame's quads as the layer received them (captured once), less the work a later opaque quad
// over the whole target hides, with touching plain cells of one colour in a row joined, drawn
// through a colour-only program where the texture is one white texel, every copy of a picture
// replacing its target's pixels, and every opaque quad of the default program (texture and
// corners of alpha 255) drawn with blending off; one upload, one draw call per run of one state,
// then the swap. Frames and floors take turns, round after round; per frame it prints the medians
// of both (wall time, and the process's CPU time, which a busy machine disturbs less), their
// ratios, and the passes of the game's frame (timed apart, see bench_gl.h).
//
// Run in a folder that holds the game's assets (build/run), under Xvfb with Mesa:
//   cd build/run && DISPLAY=:NN LIBGL_ALWAYS_SOFTWARE=1 ../bench_game_frames_sdl [rounds] [frames]
// With "shots FOLDER [repeats]" it times nothing: it draws each frame repeats times (2 unless
// told) and saves the window's read-back as FOLDER/<frame>.png, the finished scene the window
// copy read as FOLDER/<frame>_scene.png, and what the X server shows of
// the window as FOLDER/<frame>_x11.png, to compare two builds; then what the X server shows
// after the floor's replay of the frame, FOLDER/<frame>_floor_x11.png, which must be the same.
#include "bench_game_state.h"
#include "bench_gl.h"
#include "bench_timing.h"
#include "entities/entities.h"
#include "platform_hooks.h"
#include "sand/sand.h"
#include "sdl/sdl_internal.h"
#include "shell/shell.h"
#include "util/util.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <map>
#include <string>
#include <vector>

// ---------------------------------------------------------------- the six states

struct FrameState {
    const char *name;
    int mode;
    int sandCells;      // cells of the open field holding sand, filled from the bottom row up
    bool everyEntity;   // all 1,600 slots alive and the mosaic under way
};

static const FrameState FRAMES[] = {
    { "title", MODE_TITLE, 0, false },
    { "play_800", MODE_PLAY, 800, false },
    { "play_10700", MODE_PLAY, 10700, false },
    { "play_full", MODE_PLAY, GRID_ROWS * GRID_COLS, false },
    { "summary", MODE_SUMMARY, GRID_ROWS * GRID_COLS, false },
    { "heaviest", MODE_PLAY, GRID_ROWS * GRID_COLS, true },
};
static const int FRAME_COUNT = (int)(sizeof FRAMES / sizeof FRAMES[0]);

static void SetUpState(const FrameState &f)
{
    SeedRng(2024);
    NewGameReset();
    FillSand(f.sandCells);
    if (f.everyEntity) FillEntityTable();
    else for (int i = 0; i < 3; i++) SpawnEnemyWave();
    GameMode = f.mode;
    CrtEnabled = 1;
    ShakeTimer = 0;
    FadeAlpha = 0.0f;
    MosaicAmount = f.everyEntity ? 0.5f : 0.0f;
    UpdateShaderClocks();
}

// ---------------------------------------------------------------- the floor

enum { FLOOR_COLOUR, FLOOR_TEXTURE, FLOOR_PROGRAMS };

struct FloorRun {
    unsigned int target;
    int width, height;
    GLuint program, texture;
    bool replace;           // the copy of a picture, or opaque quads: blending off
    bool additive;
    int firstQuad, quads;
};

struct Floor {
    std::vector<BackendVertex> vertices;
    std::vector<FloorRun> runs;
    bool clearScene;        // SceneTarget's clear is not hidden
};

static GLuint floorPrograms[FLOOR_PROGRAMS];
static GLuint floorVertexArray, floorVertices, floorIndices;
static const int FLOOR_MAX_QUADS = 60000;

static GLuint FloorProgram(const char *fragment)
{
    static const char *vertex =
        "#version 330\n"
        "in vec2 vertexPosition; in vec2 vertexTexCoord; in vec4 vertexColor;\n"
        "uniform mat4 mvp;\n"
        "noperspective out vec2 fragTexCoord; noperspective out vec4 fragColor;\n"
        "void main() { fragTexCoord = vertexTexCoord; fragColor = vertexColor;\n"
        "  gl_Position = mvp*vec4(vertexPosition, 0.0, 1.0); }\n";
    GLuint program = glCreateProgram();
    const char *codes[2] = { vertex, fragment };
    GLenum kinds[2] = { GL_VERTEX_SHADER, GL_FRAGMENT_SHADER };
    for (int i = 0; i < 2; i++) {
        GLuint shader = glCreateShader(kinds[i]);
        glShaderSource(shader, 1, &codes[i], nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        glDeleteShader(shader);
    }
    glBindAttribLocation(program, 0, "vertexPosition");
    glBindAttribLocation(program, 1, "vertexTexCoord");
    glBindAttribLocation(program, 2, "vertexColor");
    glLinkProgram(program);
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "texture0"), 0);
    return program;
}

static void BuildFloorObjects(void)
{
    floorPrograms[FLOOR_COLOUR] = FloorProgram(
        "#version 330\nnoperspective in vec4 fragColor; out vec4 finalColor;\n"
        "void main() { finalColor = fragColor; }\n");
    floorPrograms[FLOOR_TEXTURE] = FloorProgram(
        "#version 330\nnoperspective in vec2 fragTexCoord; noperspective in vec4 fragColor;\n"
        "uniform sampler2D texture0; out vec4 finalColor;\n"
        "void main() { finalColor = texture(texture0, fragTexCoord)*fragColor; }\n");
    glGenVertexArrays(1, &floorVertexArray);
    glBindVertexArray(floorVertexArray);
    glGenBuffers(1, &floorVertices);
    glBindBuffer(GL_ARRAY_BUFFER, floorVertices);
    std::vector<GLuint> indices((size_t)FLOOR_MAX_QUADS * 6);
    for (GLuint q = 0; q < (GLuint)FLOOR_MAX_QUADS; q++) {
        GLuint corners[6] = { 4 * q, 4 * q + 1, 4 * q + 2, 4 * q, 4 * q + 2, 4 * q + 3 };
        memcpy(&indices[(size_t)q * 6], corners, sizeof corners);
    }
    glGenBuffers(1, &floorIndices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, floorIndices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    for (int a = 0; a < 3; a++) glEnableVertexAttribArray(a);
}

// Every texel of the texture has alpha 255 (read back once per texture and capture).
static std::map<GLuint, bool> opaqueTextures;

static bool ReadTextureIsOpaque(GLuint texture)
{
    GLint w = 0, h = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    std::vector<unsigned char> texels((size_t)w * h * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    for (size_t i = 3; i < texels.size(); i += 4)
        if (texels[i] != 255) return false;
    return w > 0;
}

static bool TextureIsOpaque(GLuint texture)
{
    auto known = opaqueTextures.find(texture);
    if (known != opaqueTextures.end()) return known->second;
    return opaqueTextures[texture] = ReadTextureIsOpaque(texture);
}

static bool IsSceneTexture(unsigned int id);

// A quad of the default program, alpha-blended, that leaves nothing beneath showing: drawn with
// blending off it gives the same pixels.
static bool QuadIsOpaque(const RecordedBatch &b, const RecordedVertex *q)
{
    if (b.shaderId != BackendDefaultShader() || b.blendMode != BLEND_ALPHA || IsSceneTexture(b.textureId))
        return false;
    for (int i = 0; i < 4; i++)
        if (q[i].color.a != 255) return false;
    return TextureIsOpaque(b.textureId);
}

static bool IsWhiteTexel(GLuint texture)
{
    GLint w = 0, h = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    if (w != 1 || h != 1) return false;
    unsigned char texel[4] = { 0, 0, 0, 0 };
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    return texel[0] == 255 && texel[1] == 255 && texel[2] == 255 && texel[3] == 255;
}

static bool IsSceneTexture(unsigned int id)
{
    return id == SceneTarget.texture.id || id == ScratchTarget.texture.id;
}

static bool SameColour(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

template <typename V> static bool Upright(const V *q)
{
    return q[0].x == q[1].x && q[2].x == q[3].x && q[0].y == q[3].y && q[1].y == q[2].y;
}

// Appends quad q to the floor, joined to the quad before it where both are upright plain cells
// of one colour on the same rows, the second starting where the first ends.
static void AddQuad(Floor &floor, FloorRun &run, const RecordedVertex *q, bool plain)
{
    if (plain && run.quads > 0) {
        BackendVertex *last = &floor.vertices[floor.vertices.size() - 4];
        Color colour = { last[0].r, last[0].g, last[0].b, last[0].a };
        bool oneColour = true;
        for (int i = 0; i < 4; i++) {
            Color lastColour = { last[i].r, last[i].g, last[i].b, last[i].a };
            oneColour = oneColour && SameColour(q[i].color, colour) && SameColour(lastColour, colour);
        }
        if (oneColour && Upright(q) && Upright(last) && q[0].x == last[3].x &&
            q[0].y == last[0].y && q[1].y == last[1].y) {
            last[2].x = q[2].x;
            last[3].x = q[3].x;
            return;
        }
    }
    for (int i = 0; i < 4; i++) {
        floor.vertices.push_back(BackendVertex{ q[i].x, q[i].y, q[i].u, q[i].v, q[i].color.r,
                                                q[i].color.g, q[i].color.b, q[i].color.a });
    }
    run.quads++;
}

// The frame's minimal work, from the batches the layer received while drawing it once.
static Floor BuildFloor(const std::vector<RecordedBatch> &batches)
{
    Floor floor;
    floor.clearScene = true;
    for (const RecordedBatch &b : batches) {
        int quads = (int)b.vertices.size() / 4;
        bool defaultProgram = b.shaderId == BackendDefaultShader();
        int first = 0;
        bool replace = false;
        for (int i = quads - 1; i >= 0 && b.blendMode == BLEND_ALPHA; i--) {
            const RecordedVertex *q = &b.vertices[(size_t)i * 4];
            if (!Upright(q) || q[0].x > 0 || q[0].y > 0 || q[2].x < b.targetWidth ||
                q[2].y < b.targetHeight) {
                continue;
            }
            bool white = SameColour(q[0].color, WHITE);
            replace = IsSceneTexture(b.textureId) && white;
            bool opaque = defaultProgram && !IsSceneTexture(b.textureId) && q[0].color.a == 255 &&
                          TextureIsOpaque(b.textureId);
            if (!replace && !opaque) continue;
            while (!floor.runs.empty() && floor.runs.back().target == b.targetId) {
                floor.vertices.resize((size_t)floor.runs.back().firstQuad * 4);
                floor.runs.pop_back();
            }
            if (b.targetId == SceneTarget.id) floor.clearScene = false;
            first = i;
            break;
        }
        bool plain = defaultProgram && IsWhiteTexel(b.textureId);
        GLuint program = b.shaderId;
        if (defaultProgram) program = floorPrograms[plain ? FLOOR_COLOUR : FLOOR_TEXTURE];
        for (int i = first; i < quads; i++) {
            bool copy = replace && i == first;
            bool blendOff = copy || QuadIsOpaque(b, &b.vertices[(size_t)i * 4]);
            FloorRun *run = floor.runs.empty() ? nullptr : &floor.runs.back();
            if (!run || run->target != b.targetId || run->program != program ||
                run->texture != b.textureId || run->replace != blendOff ||
                run->additive != (b.blendMode == BLEND_ADDITIVE) || copy) {
                floor.runs.push_back(FloorRun{ b.targetId, b.targetWidth, b.targetHeight, program,
                                               b.textureId, blendOff, b.blendMode == BLEND_ADDITIVE,
                                               (int)floor.vertices.size() / 4, 0 });
                run = &floor.runs.back();
            }
            AddQuad(floor, *run, &b.vertices[(size_t)i * 4], plain && !copy);
        }
    }
    return floor;
}

static void SetFloorProjection(GLuint program, int w, int h)
{
    GLfloat m[16] = { 2.0f / w, 0, 0, 0, 0, -2.0f / h, 0, 0, 0, 0, -1, 0, -1, 1, 0, 1 };
    glUniformMatrix4fv(glGetUniformLocation(program, "mvp"), 1, GL_FALSE, m);
}

// One frame of the floor's work, the swap included.
static void DrawFloor(const Floor &floor)
{
    glBindVertexArray(floorVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, floorVertices);
    glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(floor.vertices.size() * sizeof(BackendVertex)),
                 floor.vertices.data(), GL_STREAM_DRAW);
    glDisable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    if (floor.clearScene) {
        glBindFramebuffer(GL_FRAMEBUFFER, SceneTarget.id);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    const size_t stride = sizeof(BackendVertex);
    for (const FloorRun &r : floor.runs) {
        glBindFramebuffer(GL_FRAMEBUFFER, r.target);
        glViewport(0, 0, r.width, r.height);
        glUseProgram(r.program);
        SetFloorProjection(r.program, r.width, r.height);
        glBindTexture(GL_TEXTURE_2D, r.texture);
        if (r.replace) glDisable(GL_BLEND);
        else glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, r.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        size_t base = (size_t)r.firstQuad * 4 * stride;
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, (const void *)(base + offsetof(BackendVertex, x)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, (const void *)(base + offsetof(BackendVertex, u)));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (const void *)(base + offsetof(BackendVertex, r)));
        glDrawElements(GL_TRIANGLES, r.quads * 6, GL_UNSIGNED_INT, nullptr);
    }
    SDL_GL_SwapWindow(SDL_GL_GetCurrentWindow());
    GlRendererForgetBoundState();
}

// ---------------------------------------------------------------- timing and shots

enum { PASS_SCENE, PASS_MOSAIC, PASS_CRT, PASS_PRESENT, PASS_KINDS };

struct FrameFigures {
    std::vector<double> frameMs, floorMs, frameCpuMs, floorCpuMs, passMs[PASS_KINDS];
    int floorRuns = 0, floorQuads = 0;
};

static double TimeFrame(void)
{
    double start = ClockSeconds(CLOCK_MONOTONIC);
    DrawFrame(GameMode);
    return (ClockSeconds(CLOCK_MONOTONIC) - start) * 1e3;
}

static void TimePasses(FrameFigures &figures)
{
    GlRendererTimePasses(true);
    double frame = TimeFrame();
    const GlPassTime *times = nullptr;
    int count = GlRendererPassTimes(&times);
    GlRendererTimePasses(false);
    double seconds[PASS_KINDS] = { 0, 0, 0, 0 }, passes = 0.0;
    bool sceneDone = false;
    for (int i = 0; i < count; i++) {
        int kind = PASS_MOSAIC;
        if (times[i].targetId == 0) kind = PASS_CRT;
        else if (times[i].targetId == SceneTarget.id && !sceneDone) kind = PASS_SCENE;
        if (times[i].targetId != SceneTarget.id) sceneDone = true;
        seconds[kind] += times[i].seconds * 1e3;
        passes += times[i].seconds * 1e3;
    }
    seconds[PASS_PRESENT] = frame - passes;
    for (int k = 0; k < PASS_KINDS; k++) figures.passMs[k].push_back(seconds[k]);
}

static Floor CaptureFloor(const FrameState &f);

// A render target's picture, the right way up.
static void SaveTarget(RenderTexture2D target, const std::string &path)
{
    Image image = LoadImageFromTexture(target.texture);
    ImageFlipVertical(&image);
    ExportImage(image, path.c_str());
    UnloadImage(image);
}

// Each frame's picture, the scene it was copied from (with the mosaic under way, the scratch
// target the mosaic filtered the scene into), and what the X server shows after the floor's
// replay of its work.
static void SaveShots(const char *folder, int repeats)
{
    HookKeepWindowPixels(true);
    for (const FrameState &f : FRAMES) {
        SetUpState(f);
        for (int i = 0; i < repeats; i++) {
            SeedRng(99);
            DrawFrame(GameMode);
        }
        std::string path = std::string(folder) + "/" + f.name;
        Image image = HookReadWindowPixels();
        ExportImage(image, (path + ".png").c_str());
        UnloadImage(image);
        SaveTarget(MosaicAmount > 0.0f ? ScratchTarget : SceneTarget, path + "_scene.png");
        std::string grab = "import -window bench_game_frames_sdl " + path;
        if (system((grab + "_x11.png").c_str()) != 0) printf("could not grab the window\n");
        DrawFloor(CaptureFloor(f));
        if (system((grab + "_floor_x11.png").c_str()) != 0) printf("could not grab the window\n");
    }
}

static Floor CaptureFloor(const FrameState &f)
{
    opaqueTextures.clear();   // the sand's texture changes between captures
    SetUpState(f);
    HookClearCapturedBatches();
    HookStartBatchCapture();
    SeedRng(99);
    DrawFrame(GameMode);
    HookStopBatchCapture();
    return BuildFloor(HookCapturedBatches());
}

int main(int argc, char **argv)
{
    const char *shots = argc > 2 && strcmp(argv[1], "shots") == 0 ? argv[2] : nullptr;
    int rounds = argc > 1 && !shots ? atoi(argv[1]) : 8;
    int frames = argc > 2 && !shots ? atoi(argv[2]) : 6;
    if (rounds < 1) rounds = 1;
    if (frames < 1) frames = 1;
    SetTraceLogLevel(LOG_WARNING);
    OpenWindowAndTargets("bench_game_frames_sdl");
    if (!IsWindowReady()) {
        printf("no window: is DISPLAY set?\n");
        return 1;
    }
    ClearWindowState(FLAG_VSYNC_HINT);  // the frame's own cost, not the display's pace
    LoadAssets();
    BuildFloorObjects();
    GlRendererForgetBoundState();
    if (shots) {
        SaveShots(shots, argc > 3 ? atoi(argv[3]) : 2);
        CloseWindow();
        return 0;
    }
    FrameFigures figures[FRAME_COUNT];
    for (int round = 0; round < rounds; round++) {
        for (int k = 0; k < FRAME_COUNT; k++) {
            const FrameState &f = FRAMES[round % 2 ? FRAME_COUNT - 1 - k : k];
            FrameFigures &fig = figures[&f - FRAMES];
            Floor floor = CaptureFloor(f);
            fig.floorRuns = (int)floor.runs.size();
            fig.floorQuads = (int)floor.vertices.size() / 4;
            for (int i = 0; i < 2; i++) TimeFrame();  // settles
            for (int i = 0; i < frames; i++) {
                double cpu = ClockSeconds(CLOCK_PROCESS_CPUTIME_ID);
                fig.frameMs.push_back(TimeFrame());
                double start = ClockSeconds(CLOCK_MONOTONIC);
                double floorCpu = ClockSeconds(CLOCK_PROCESS_CPUTIME_ID);
                DrawFloor(floor);
                fig.floorMs.push_back((ClockSeconds(CLOCK_MONOTONIC) - start) * 1e3);
                fig.frameCpuMs.push_back((floorCpu - cpu) * 1e3);
                fig.floorCpuMs.push_back((ClockSeconds(CLOCK_PROCESS_CPUTIME_ID) - floorCpu) * 1e3);
            }
            TimePasses(fig);
        }
    }
    printf("%d rounds of %d frames, 1280x1024, CRT on, vsync off; passes from frames timed pass by pass\n",
           rounds, frames);
    printf("wall time (ms) of the frame and the floor, and the process CPU time (all threads) of each\n");
    printf("%-11s %8s %8s %6s %8s %8s %6s %7s %7s %7s %7s %12s\n", "frame", "frame", "floor",
           "ratio", "CPU", "fl. CPU", "ratio", "scene", "mosaic", "CRT", "present", "floor draws");
    for (int k = 0; k < FRAME_COUNT; k++) {
        FrameFigures &fig = figures[k];
        double frame = Median(fig.frameMs), floor = Median(fig.floorMs);
        double cpu = Median(fig.frameCpuMs), floorCpu = Median(fig.floorCpuMs);
        printf("%-11s %8.2f %8.2f %6.2f %8.2f %8.2f %6.2f %7.2f %7.2f %7.2f %7.2f %5d/%-6d\n",
               FRAMES[k].name, frame, floor, frame / floor, cpu, floorCpu, cpu / floorCpu,
               Median(fig.passMs[PASS_SCENE]), Median(fig.passMs[PASS_MOSAIC]),
               Median(fig.passMs[PASS_CRT]), Median(fig.passMs[PASS_PRESENT]), fig.floorRuns,
               fig.floorQuads);
    }
    printf("(floor draws: draw calls / quads of the floor's replay)\n");
    CloseWindow();
    return 0;
}
