// bench_platform_batch — CPU cost of the platform layer for one of the game's heaviest frames.
//
// On the headless backend (batches are counted, not drawn), so the figure is the layer's own
// work: building and transforming quads and cutting them into batches, without any GPU wait.
// The frame: a full sand field of 6 x 6 squares, the bins' pixels, 1,600 sprites turned about
// their centres, and a glow pass drawing 735 of them nine times more with additive blending, all
// through a shaking camera into a scene target, which is then copied to the window through a
// shader. Prints the median and other percentiles over the measured frames.
#include <algorithm>
#include <stdio.h>
#include <stdlib.h>
#include <vector>

#include "bench_timing.h"
#include "platform_hooks.h"
#include "raylib.h"

namespace {

const int SCREEN_W = 1280, SCREEN_H = 1024;
const int CELL = 6;
const int FIELD_COLUMNS = 213, FIELD_ROWS = 167;   // 35,571 squares
const int BIN_PIXELS = 1215;
const int SPRITES = 1600;
const int GLOWING = 735;                           // each drawn 9 more times
const int WARMUP_FRAMES = 20, FRAMES = 200;

struct Sprite {
    float x, y, angle;
    Rectangle frame;
    Color tint;
};

struct Scene {
    Texture2D sheet;
    RenderTexture2D target;
    Shader post;
    int secondsLoc;
    std::vector<Color> field;     // one colour per cell
    std::vector<Sprite> sprites;
};

Scene MakeScene(void)
{
    Scene scene;
    Image sheet = GenImageColor(512, 512, WHITE);
    scene.sheet = LoadTextureFromImage(sheet);
    UnloadImage(sheet);
    scene.target = LoadRenderTexture(SCREEN_W, SCREEN_H);
    scene.post = LoadShaderFromMemory(nullptr, "uniform float seconds; void main() {}");
    scene.secondsLoc = GetShaderLocation(scene.post, "seconds");
    srand(7);
    for (int i = 0; i < FIELD_COLUMNS * FIELD_ROWS; i++) {
        scene.field.push_back(Color{(unsigned char)(rand() % 256), (unsigned char)(rand() % 256), 90, 255});
    }
    for (int i = 0; i < SPRITES; i++) {
        Sprite s;
        s.x = (float)(rand() % SCREEN_W);
        s.y = (float)(rand() % SCREEN_H);
        s.angle = (float)(rand() % 360);
        s.frame = Rectangle{(float)(32 * (i % 16)), (float)(32 * (i / 16 % 16)), (i % 3) ? 32.0f : -32.0f, 32.0f};
        s.tint = Color{255, (unsigned char)(i % 256), 128, 255};
        scene.sprites.push_back(s);
    }
    return scene;
}

void DrawPlayfield(const Scene &scene)
{
    for (int row = 0; row < FIELD_ROWS; row++) {
        for (int col = 0; col < FIELD_COLUMNS; col++) {
            DrawRectangle(col * CELL, 22 + row * CELL, CELL, CELL, scene.field[row * FIELD_COLUMNS + col]);
        }
    }
    for (int i = 0; i < BIN_PIXELS; i++) DrawRectangle(200 + (i % 81) * 4, 700 + (i / 81) * 4, 4, 4, GRAY);
    for (const Sprite &s : scene.sprites) {
        DrawTexturePro(scene.sheet, s.frame, Rectangle{s.x, s.y, 32, 32}, Vector2{16, 16}, s.angle, s.tint);
    }
    BeginBlendMode(BLEND_ADDITIVE);
    for (int i = 0; i < GLOWING; i++) {
        const Sprite &s = scene.sprites[i];
        for (int k = 0; k < 9; k++) {
            float grow = 32.0f + 4.0f * k;
            DrawTexturePro(scene.sheet, s.frame, Rectangle{s.x, s.y, grow, grow}, Vector2{grow / 2, grow / 2},
                           s.angle + 10.0f * k, Fade(s.tint, 0.1f));
        }
    }
    EndBlendMode();
}

void DrawFrame(const Scene &scene, int frame)
{
    BeginDrawing();
    BeginTextureMode(scene.target);
    ClearBackground(BLACK);
    Camera2D camera = {{(float)(frame % 3), (float)(frame % 2)}, {0, 0}, 0.0f, 1.0f};
    BeginMode2D(camera);
    DrawPlayfield(scene);
    EndMode2D();
    EndTextureMode();
    float seconds = frame / 60.0f;
    SetShaderValue(scene.post, scene.secondsLoc, &seconds, SHADER_UNIFORM_FLOAT);
    BeginShaderMode(scene.post);
    DrawTextureRec(scene.target.texture, Rectangle{0, 0, (float)SCREEN_W, (float)-SCREEN_H}, Vector2{0, 0}, WHITE);
    EndShaderMode();
    EndDrawing();
}

} // namespace

int main(void)
{
    InitWindow(SCREEN_W, SCREEN_H, "bench_platform_batch");
    Scene scene = MakeScene();
    for (int f = 0; f < WARMUP_FRAMES; f++) DrawFrame(scene, f);

    HookStartBatchCapture();   // one frame captured to count its quads and batches
    DrawFrame(scene, 0);
    HookStopBatchCapture();
    size_t quads = 0;
    for (const RecordedBatch &b : HookCapturedBatches()) quads += b.vertices.size() / 4;
    size_t batches = HookCapturedBatches().size();
    HookClearCapturedBatches();

    std::vector<double> ms;
    for (int f = 0; f < FRAMES; f++) {
        double start = ClockSeconds(CLOCK_MONOTONIC);
        DrawFrame(scene, f);
        ms.push_back((ClockSeconds(CLOCK_MONOTONIC) - start) * 1e3);
    }
    printf("bench_platform_batch: %zu quads in %zu batches per frame, %d frames\n", quads, batches, FRAMES);
    printf("layer CPU time per frame: median %.3f ms, p10 %.3f ms, p90 %.3f ms, max %.3f ms\n",
           Median(ms), Percentile(ms, 0.1), Percentile(ms, 0.9), *std::max_element(ms.begin(), ms.end()));
    CloseWindow();
    return 0;
}
