// bench_platform_scenes_sdl — whole frames of four scenes through the layer on the real backend.
//
// Each scene is a frame as a raylib program draws it: BeginDrawing, ClearBackground, the
// drawing, EndDrawing (vertical sync off, so the figure is the frame's own cost):
//   sand     the full sand field, 214 x 100 squares of 6 x 6 pixels (21,400 rectangles);
//   sprites  1,600 sprites of 32 x 32 pixels, each turned by its own angle;
//   erasers  400 erasers, each three additive squares between a blend switch and back;
//   mix      a game frame: part of the field, the bins' cells, 1,200 sprites, 100 of them
//            glowing (nine faint additive copies), 200 erasers, all into a render texture
//            that is then copied to the window.
// The scenes take turns, round after round, so that a change in the machine's load falls on
// all of them alike. Per scene it prints the median over all rounds of the whole frame's wall
// time (under a software rasteriser this includes drawing the pixels, which happens before the
// swap can hand the picture over) and of the process's CPU time in that frame (all threads,
// the rasteriser's included).
//
// Each scene is also drawn, in the same rounds, with the reference default program: the one
// raylib draws with, which multiplies by colDiffuse at every pixel and interpolates with
// perspective correction. raylib draws straight into the window too, so the reference frame is
// the same drawing at raylib's cost per pixel (its heavier CPU side left out), and the last
// column is our frame over that one.
//
// Run under Xvfb with Mesa's software renderer:
//   Xvfb :NN -screen 0 1600x1200x24 &
//   DISPLAY=:NN LIBGL_ALWAYS_SOFTWARE=1 build/bench_platform_scenes_sdl [rounds] [frames per round]
// With "shots FOLDER" instead, it times nothing and saves each scene's window read-back as
// FOLDER/<scene>.png, to compare the pictures of two builds.
#include "bench_gl.h"
#include "bench_sprites.h"
#include "bench_timing.h"
#include "platform_hooks.h"
#include "raylib.h"
#include "sdl/sdl_internal.h"

#include <algorithm>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <time.h>
#include <vector>

static const int SCREEN_WIDTH = 1280, SCREEN_HEIGHT = 1024;
static const int FIELD_COLUMNS = 214, FIELD_ROWS = 100, FIELD_TOP = 424, CELL = 6;
static const int SPRITES = 1600;
static const int ERASERS = 400;
static const int MIX_SPRITES = 1200, MIX_GLOWING = 100, MIX_ERASERS = 200;

struct BenchEraser {
    int x, y;
    Color colour;
};

static std::vector<BenchSprite> Sprites;
static std::vector<BenchEraser> Erasers;
static Texture2D Sheet;
static RenderTexture2D MixTarget;

static void MakeScenes(void)
{
    Sheet = MakeSpriteSheet();
    MixTarget = LoadRenderTexture(SCREEN_WIDTH, SCREEN_HEIGHT);
    for (int i = 0; i < SPRITES; i++) {
        Sprites.push_back(RandomBenchSprite(SCREEN_WIDTH, SCREEN_HEIGHT));
    }
    for (int i = 0; i < ERASERS; i++) {
        Erasers.push_back(BenchEraser{ BenchRandom(SCREEN_WIDTH), BenchRandom(SCREEN_HEIGHT),
                                       ColorFromHSV((float)BenchRandom(360), 1.0f, 1.0f) });
    }
}

static void DrawField(int firstRow)
{
    for (int row = firstRow; row < FIELD_ROWS; row++) {
        for (int col = 0; col < FIELD_COLUMNS; col++) {
            Color c = { (unsigned char)(120 + col % 64), (unsigned char)(90 + row % 64), 40, 255 };
            DrawRectangle(col * CELL, FIELD_TOP + row * CELL, CELL, CELL, c);
        }
    }
}

static void DrawBinCells(void)
{
    for (int bin = 0; bin < 3; bin++) {
        for (int i = 0; i < 15 * 27; i++) {
            DrawRectangle(282 + 318 * bin + (i % 15) * CELL, 856 + (i / 15) * CELL, CELL, CELL, GRAY);
        }
    }
}

static void DrawSprite(const BenchSprite &s, Color tint)
{
    DrawTexturePro(Sheet, s.source, s.dest, Vector2{ 16, 16 }, s.rotation, tint);
}

static void DrawGlowingSprite(const BenchSprite &s)
{
    static const int taps[9][2] = { { 0, 0 }, { -3, 0 }, { 0, -3 }, { 3, 0 }, { 0, 3 },
                                    { -2, 3 }, { 0, 1 }, { 2, 3 }, { 0, 5 } };
    BeginBlendMode(BLEND_ADDITIVE);
    for (const auto &tap : taps) {
        BenchSprite moved = s;
        moved.dest.x += (float)tap[0];
        moved.dest.y += (float)tap[1];
        DrawSprite(moved, Fade(s.tint, 0.1f));
    }
    EndBlendMode();
}

static void DrawEraser(const BenchEraser &e)
{
    BeginBlendMode(BLEND_ADDITIVE);
    DrawRectangle(e.x, e.y - 3, 6, 6, e.colour);
    DrawRectangle(e.x - 3, e.y - 3, 6, 6, e.colour);
    DrawRectangle(e.x + 3, e.y - 3, 6, 6, e.colour);
    EndBlendMode();
}

static void DrawSandScene(void) { DrawField(0); }

static void DrawSpriteScene(void)
{
    for (const BenchSprite &s : Sprites) DrawSprite(s, s.tint);
}

static void DrawEraserScene(void)
{
    for (const BenchEraser &e : Erasers) DrawEraser(e);
}

// The game's shape of a frame: the scene into a render texture, then one copy to the window.
static void DrawMixScene(void)
{
    BeginTextureMode(MixTarget);
    ClearBackground(BLACK);
    DrawField(40);
    DrawBinCells();
    for (int i = 0; i < MIX_SPRITES; i++) {
        if (i % (MIX_SPRITES / MIX_GLOWING) == 0) DrawGlowingSprite(Sprites[i]);
        else DrawSprite(Sprites[i], Sprites[i].tint);
    }
    for (int i = 0; i < MIX_ERASERS; i++) DrawEraser(Erasers[i]);
    EndTextureMode();
    DrawTextureRec(MixTarget.texture, Rectangle{ 0, 0, SCREEN_WIDTH, -SCREEN_HEIGHT },
                   Vector2{ 0, 0 }, WHITE);
}

struct BenchScene {
    const char *name;
    const char *file;
    void (*draw)(void);
    std::vector<double> wallMs, cpuMs;        // our default program
    std::vector<double> refWallMs, refCpuMs;  // the reference default program
};

static void RunFrame(BenchScene &scene, bool keep, bool reference = false)
{
    double wall = ClockSeconds(CLOCK_MONOTONIC), cpu = ClockSeconds(CLOCK_PROCESS_CPUTIME_ID);
    BeginDrawing();
    ClearBackground(BLACK);
    scene.draw();
    EndDrawing();
    if (!keep) return;
    (reference ? scene.refWallMs : scene.wallMs).push_back((ClockSeconds(CLOCK_MONOTONIC) - wall) * 1e3);
    (reference ? scene.refCpuMs : scene.cpuMs).push_back((ClockSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu) * 1e3);
}

static void SaveShot(BenchScene &scene, const char *folder)
{
    HookKeepWindowPixels(true);
    RunFrame(scene, false);
    Image image = HookReadWindowPixels();
    ExportImage(image, (std::string(folder) + "/" + scene.file + ".png").c_str());
    UnloadImage(image);
}

int main(int argc, char **argv)
{
    const char *shots = argc > 2 && strcmp(argv[1], "shots") == 0 ? argv[2] : nullptr;
    int rounds = argc > 1 && !shots ? atoi(argv[1]) : 5;
    int frames = argc > 2 ? atoi(argv[2]) : 20;
    if (rounds < 1) rounds = 1;
    if (frames < 1) frames = 1;
    SetTraceLogLevel(LOG_WARNING);
    InitWindow(SCREEN_WIDTH, SCREEN_HEIGHT, "bench_platform_scenes_sdl");
    if (!IsWindowReady()) {
        printf("no window: is DISPLAY set?\n");
        return 1;
    }
    MakeScenes();
    BenchScene scenes[] = { { "sand (21,400 rects)", "sand", DrawSandScene, {}, {}, {}, {} },
                            { "sprites (1,600 rotated)", "sprites", DrawSpriteScene, {}, {}, {}, {} },
                            { "erasers (400, blend switches)", "erasers", DrawEraserScene, {}, {}, {}, {} },
                            { "mix (render texture + copy)", "mix", DrawMixScene, {}, {}, {}, {} } };
    const int sceneCount = (int)(sizeof scenes / sizeof scenes[0]);
    if (shots) {
        for (BenchScene &scene : scenes) SaveShot(scene, shots);
        CloseWindow();
        return 0;
    }
    for (int round = 0; round < rounds; round++) {
        for (int k = 0; k < sceneCount; k++) {
            // Every other round runs the scenes in reverse, so no scene always follows another.
            BenchScene &scene = scenes[round % 2 ? sceneCount - 1 - k : k];
            // Ours and the reference take turns too, first one then the other.
            for (int turn = 0; turn < 2; turn++) {
                bool reference = (turn + round) % 2 == 1;
                GlRendererUseReferenceDefaultShader(reference);
                for (int f = 0; f < 3; f++) RunFrame(scene, false);  // the switch settles
                for (int f = 0; f < frames; f++) RunFrame(scene, true, reference);
            }
            GlRendererUseReferenceDefaultShader(false);
        }
    }
    printf("%d rounds of %d frames per scene, %dx%d, vsync off\n", rounds, frames, SCREEN_WIDTH,
           SCREEN_HEIGHT);
    printf("%-32s %10s %10s %14s %14s %12s\n", "scene", "frame ms", "CPU ms", "ref. frame ms",
           "ref. CPU ms", "frame/ref.");
    for (BenchScene &scene : scenes) {
        double ours = Median(scene.wallMs), reference = Median(scene.refWallMs);
        printf("%-32s %10.2f %10.2f %14.2f %14.2f %12.2f\n", scene.name, ours, Median(scene.cpuMs),
               reference, Median(scene.refCpuMs), ours / reference);
    }
    UnloadRenderTexture(MixTarget);
    UnloadTexture(Sheet);
    CloseWindow();
    return 0;
}
