// bench_game_frame_sdl — the game's heaviest frame, drawn by DrawFrame on the real backend.
//
// The playfield at its fullest: every cell of the sand field that can hold sand holds some
// (the bins full, their pictures revealed), all 1,600 entity slots alive (enemies, bombers with
// their auras, a burst of glowing shots, debris, erasers and falling grains), the
// game-over mosaic under way and the CRT copy to the window on. Nothing is updated between
// frames, so every frame draws the same work (the flicker still draws from the generator).
//
// Prints the median whole-frame time (BeginDrawing to the end of EndDrawing, vertical sync off)
// and the frames per second it allows, the median process CPU time of a frame (every thread,
// the software rasteriser's included: the figure a busy machine disturbs least), then the share
// of each pass, measured on separate frames with the renderer finishing each pass before the
// next begins:
//   scene     the playfield into SceneTarget;
//   mosaic    SceneTarget through the mosaic shader into ScratchTarget, and back;
//   CRT copy  SceneTarget through the CRT shader into the window;
//   present   what EndDrawing does after that: showing the picture (the swap) and the frame's
//             bookkeeping.
//
// Run in a folder that holds the game's assets (build/run), under Xvfb with Mesa:
//   cd build/run && DISPLAY=:NN LIBGL_ALWAYS_SOFTWARE=1 ../bench_game_frame_sdl [frames]
// With "shots FOLDER" instead, it times nothing: it draws each page of the game (title, play
// plain and through the CRT, the heaviest frame, summary, initials) from the same state and
// saves the window's read-back of each as FOLDER/<page>.png, what the X server shows of the
// window as FOLDER/<page>_x11.png (with ImageMagick's import), and the composed scene before
// its copy to the window as FOLDER/<page>_scene.png, to compare two builds.
#include "bench_game_state.h"
#include "bench_gl.h"
#include "bench_timing.h"
#include "entities/entities.h"
#include "platform_hooks.h"
#include "sand/sand.h"
#include "shell/shell.h"
#include "util/util.h"

#include <algorithm>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <time.h>
#include <vector>

enum { PASS_SCENE, PASS_MOSAIC, PASS_CRT, PASS_PRESENT, PASS_KINDS };
static const char *PASS_NAMES[PASS_KINDS] = { "scene", "mosaic", "CRT copy", "present" };

static double lastFrameCpu = 0.0;  // process CPU seconds of the last TimeFrame, all threads

static double TimeFrame(void)
{
    double cpu = ClockSeconds(CLOCK_PROCESS_CPUTIME_ID);
    double start = ClockSeconds(CLOCK_MONOTONIC);
    DrawFrame(MODE_PLAY);
    double wall = ClockSeconds(CLOCK_MONOTONIC) - start;
    lastFrameCpu = ClockSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu;
    return wall;
}

// One timed frame's passes, summed by kind; returns the frame's whole time.
static double TimePasses(double passSeconds[PASS_KINDS])
{
    double frame = TimeFrame();
    const GlPassTime *times = nullptr;
    int count = GlRendererPassTimes(&times);
    for (int k = 0; k < PASS_KINDS; k++) passSeconds[k] = 0.0;
    double passes = 0.0;
    bool sceneDone = false;
    for (int i = 0; i < count; i++) {
        int kind = PASS_MOSAIC;
        if (times[i].targetId == 0) kind = PASS_CRT;
        else if (times[i].targetId == SceneTarget.id && !sceneDone) kind = PASS_SCENE;
        if (times[i].targetId != SceneTarget.id) sceneDone = true;
        passSeconds[kind] += times[i].seconds;
        passes += times[i].seconds;
    }
    passSeconds[PASS_PRESENT] = frame - passes;
    return frame;
}

struct ShotPage {
    const char *name;
    int mode;
    unsigned char crt;
    float mosaic;
};

static const ShotPage SHOT_PAGES[] = {
    { "title", MODE_TITLE, 1, 0.0f },    { "play_plain", MODE_PLAY, 0, 0.0f },
    { "play", MODE_PLAY, 1, 0.0f },      { "heaviest", MODE_PLAY, 1, 0.5f },
    { "summary", MODE_SUMMARY, 1, 0.0f }, { "initials", MODE_INITIALS, 1, 0.0f },
};

// Each page twice from the same generator state, as in play, where a page follows itself.
static void SaveShots(const char *folder)
{
    HookKeepWindowPixels(true);
    for (const ShotPage &page : SHOT_PAGES) {
        GameMode = page.mode;
        CrtEnabled = page.crt;
        MosaicAmount = page.mosaic;
        UpdateShaderClocks();
        for (int i = 0; i < 2; i++) {
            SeedRng(99);
            DrawFrame(page.mode);
        }
        std::string path = std::string(folder) + "/" + page.name;
        Image image = HookReadWindowPixels();
        ExportImage(image, (path + ".png").c_str());
        UnloadImage(image);
        image = LoadImageFromTexture(SceneTarget.texture);
        ExportImage(image, (path + "_scene.png").c_str());
        UnloadImage(image);
        std::string grab = "import -window bench_game_frame_sdl " + path + "_x11.png";
        if (system(grab.c_str()) != 0) printf("could not grab the window with import\n");
    }
}

int main(int argc, char **argv)
{
    const char *shots = argc > 2 && strcmp(argv[1], "shots") == 0 ? argv[2] : nullptr;
    int frames = argc > 1 && !shots ? atoi(argv[1]) : 40;
    if (frames < 1) frames = 1;
    SetTraceLogLevel(LOG_WARNING);
    OpenWindowAndTargets("bench_game_frame_sdl");
    if (!IsWindowReady()) {
        printf("no window: is DISPLAY set?\n");
        return 1;
    }
    ClearWindowState(FLAG_VSYNC_HINT);  // the frame's own cost, not the display's pace
    LoadAssets();
    SeedRng(2024);
    NewGameReset();
    FillSand(GRID_ROWS * GRID_COLS);
    FillEntityTable();
    PrintEntityCounts();
    GameMode = MODE_PLAY;
    CrtEnabled = 1;
    ShakeTimer = 0;
    FadeAlpha = 0.0f;
    MosaicAmount = 0.5f;
    UpdateShaderClocks();
    if (shots) {
        SaveShots(shots);
        CloseWindow();
        return 0;
    }

    for (int i = 0; i < 5; i++) TimeFrame();
    std::vector<double> frameMs, cpuMs, timedMs, passMs[PASS_KINDS];
    // Untimed and timed frames alternate in blocks, so both see the same machine.
    for (int block = 0; block < 4; block++) {
        for (int i = 0; i < frames / 4 + 1; i++) {
            frameMs.push_back(TimeFrame() * 1e3);
            cpuMs.push_back(lastFrameCpu * 1e3);
        }
        GlRendererTimePasses(true);
        for (int i = 0; i < frames / 4 + 1; i++) {
            double seconds[PASS_KINDS];
            timedMs.push_back(TimePasses(seconds) * 1e3);
            for (int k = 0; k < PASS_KINDS; k++) passMs[k].push_back(seconds[k] * 1e3);
        }
        GlRendererTimePasses(false);
    }
    double frame = Median(frameMs);
    printf("heaviest frame, 1280x1024, mosaic and CRT on: median %.2f ms over %d frames, %.1f fps\n",
           frame, (int)frameMs.size(), 1000.0 / frame);
    printf("process CPU time per frame (all threads, the rasteriser's included): median %.2f ms\n",
           Median(cpuMs));
    double timed = Median(timedMs);
    printf("passes (frames timed pass by pass: median %.2f ms):\n", timed);
    for (int k = 0; k < PASS_KINDS; k++) {
        double ms = Median(passMs[k]);
        printf("  %-10s %8.2f ms  %5.1f %%\n", PASS_NAMES[k], ms, 100.0 * ms / timed);
    }
    CloseWindow();
    return 0;
}
