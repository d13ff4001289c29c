// bench_platform_frame_sdl — CPU cost of one full game frame through the real backend.
//
// Submits a frame as heavy as the finished game's worst: a sand field full of 6x6 squares,
// the bins' pixels, 1,600 sprites in depth order of which the glowing ones are drawn nine
// times under additive blending, all into the scene render texture, then the scene copied to
// the window. Prints, per frame (medians over the measured frames):
//   - the layer's CPU time: BeginDrawing to EndDrawing, less the time inside GL issuing the
//     queued draws and less the present (the picture finished and swapped, where the CPU waits
//     for the GPU): what the core's batching and the backend's staging cost;
//   - the time inside GL issuing the draws (upload and glDrawElements calls; with Mesa's
//     software rasterizer this includes its vertex processing, with mesa_glthread=true it is
//     only the hand-over to the driver's thread);
//   - the sum of the two, and the GPU draw calls.
// With "direct" as the second argument the frame is drawn straight into the window, without
// the scene render texture (a software rasterizer must finish the scene before it can sample
// it, which lands in the GL issue time).
//
// Run under Xvfb with Mesa:
//   LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
//   xvfb-run -a -s "-screen 0 1600x1200x24" build/bench_platform_frame_sdl [frames]
#include "bench_gl.h"
#include "bench_sprites.h"
#include "bench_timing.h"
#include "platform_hooks.h"
#include "raylib.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <vector>

static const int SCREEN_WIDTH = 1280, SCREEN_HEIGHT = 1024;
static const int SAND_RECTS = 35600;     // 6x6 squares of the sand field
static const int BIN_PIXELS = 1215;      // the bins' picture, pixel by pixel
static const int SPRITES = 1600;         // the whole entity table
static const int GLOWING_SPRITES = 700;  // drawn nine times more, additive
static const int WARMUP_FRAMES = 20;

static std::vector<BenchSprite> MakeSprites(void)
{
    std::vector<BenchSprite> sprites(SPRITES);
    for (int i = 0; i < SPRITES; i++) {
        BenchSprite &s = sprites[i];
        s = RandomBenchSprite(SCREEN_WIDTH, SCREEN_HEIGHT);
        s.glow = i % 16 < GLOWING_SPRITES * 16 / SPRITES;  // spread through the depth order
    }
    int glowing = 0;
    for (const BenchSprite &s : sprites) glowing += s.glow;
    printf("sprites %d, glowing %d\n", SPRITES, glowing);
    return sprites;
}

static void DrawSandField(void)
{
    const int columns = SCREEN_WIDTH / 6;
    for (int i = 0; i < SAND_RECTS; i++) {
        int x = i % columns, y = i / columns;
        Color c = { (unsigned char)(120 + x % 64), (unsigned char)(90 + y % 64), 40, 255 };
        DrawRectangle(x * 6, 1018 - y * 6 % 1018, 6, 6, c);
    }
}

static void DrawBins(void)
{
    for (int i = 0; i < BIN_PIXELS; i++) {
        DrawRectangle(200 + (i % 45) * 4, 800 + (i / 45) * 4, 4, 4, GRAY);
    }
}

static void DrawSprites(Texture2D sheet, const std::vector<BenchSprite> &sprites)
{
    static const int taps[9][2] = { { 0, 0 }, { -3, 0 }, { 0, -3 }, { 3, 0 }, { 0, 3 },
                                    { -2, 3 }, { 0, 1 }, { 2, 3 }, { 0, 5 } };
    const Vector2 origin = { 16, 16 };
    for (const BenchSprite &s : sprites) {
        if (!s.glow) {
            DrawTexturePro(sheet, s.source, s.dest, origin, s.rotation, s.tint);
            continue;
        }
        BeginBlendMode(BLEND_ADDITIVE);
        for (const auto &tap : taps) {
            Rectangle d = { s.dest.x + tap[0], s.dest.y + tap[1], s.dest.width, s.dest.height };
            DrawTexturePro(sheet, s.source, d, origin, s.rotation, Fade(s.tint, 0.1f));
        }
        EndBlendMode();
    }
}

int main(int argc, char **argv)
{
    int frames = argc > 1 ? atoi(argv[1]) : 300;
    if (frames < 1) frames = 1;
    bool direct = argc > 2 && strcmp(argv[2], "direct") == 0;
    InitWindow(SCREEN_WIDTH, SCREEN_HEIGHT, "bench_platform_frame_sdl");
    if (!IsWindowReady()) {
        printf("no window: is DISPLAY set?\n");
        return 1;
    }
    Texture2D sheet = MakeSpriteSheet();
    RenderTexture2D scene = LoadRenderTexture(SCREEN_WIDTH, SCREEN_HEIGHT);
    std::vector<BenchSprite> sprites = MakeSprites();
    GlRendererTimeIssue(true);
    std::vector<double> layerMs, issueMs, cpuMs;
    int drawCalls = 0;
    for (int f = 0; f < WARMUP_FRAMES + frames; f++) {
        double start = ClockSeconds(CLOCK_MONOTONIC);
        BeginDrawing();
        if (!direct) BeginTextureMode(scene);
        ClearBackground(BLACK);
        DrawSandField();
        DrawBins();
        DrawSprites(sheet, sprites);
        if (!direct) {
            EndTextureMode();
            ClearBackground(BLACK);
            DrawTextureRec(scene.texture, Rectangle{ 0, 0, SCREEN_WIDTH, -SCREEN_HEIGHT },
                           Vector2{ 0, 0 }, WHITE);
        }
        EndDrawing();
        double totalMs = (ClockSeconds(CLOCK_MONOTONIC) - start) * 1000.0;
        double issue = GlRendererIssueSeconds() * 1000.0;
        double cpu = totalMs - GlRendererPresentSeconds() * 1000.0;
        if (f >= WARMUP_FRAMES) {
            layerMs.push_back(cpu - issue);
            issueMs.push_back(issue);
            cpuMs.push_back(cpu);
        }
        drawCalls = HookGpuDrawCallsLastFrame();
    }
    int quads = SAND_RECTS + BIN_PIXELS + (direct ? 0 : 1);
    for (const BenchSprite &s : sprites) quads += s.glow ? 9 : 1;
    printf("frames %d%s, quads per frame %d, GPU draw calls per frame %d\n", frames,
           direct ? " (straight into the window)" : " (through the scene render texture)", quads,
           drawCalls);
    auto report = [](const char *what, const std::vector<double> &ms) {
        printf("%-44s median %7.3f ms  (p10 %.3f, p90 %.3f)\n", what, Median(ms),
               Percentile(ms, 0.1), Percentile(ms, 0.9));
    };
    report("layer CPU per frame (core + backend, no GL):", layerMs);
    report("GL issue per frame (upload + draw calls):", issueMs);
    report("CPU per frame without the present wait:", cpuMs);
    UnloadRenderTexture(scene);
    UnloadTexture(sheet);
    CloseWindow();
    return 0;
}
