// bench_shell_frame — the CPU cost of the shell's per-step and per-frame work.
//
// Runs on the headless backend: draw calls are recorded nowhere and reach no GPU, so the figures
// are the game side of a frame (update scheduling, tickers, ramps, shader clocks, composition
// with the mosaic and CRT passes), not the GPU's fill time. The scene is empty: the title mode
// with nothing spawned, so no playfield layer draws and the director does not run.

#include "bench_timing.h"
#include "shell/shell.h"
#include "platform_hooks.h"

#include <stdio.h>

static double SecondsSince(double start)
{
    return ClockSeconds(CLOCK_MONOTONIC) - start;
}

// One step per call: a 60 Hz frame time at full speed.
static double TimeUpdateStep(int rounds)
{
    HookSetFrameTime(1.0f / 60.0f);
    StepCarry = 0.0f;
    FrameRatio = 1.0f;
    double start = ClockSeconds(CLOCK_MONOTONIC);
    for (int i = 0; i < rounds; i++) RunUpdateSteps();
    return SecondsSince(start) / rounds;
}

// The shell's own share of a step: the shader clocks and the global tickers and ramps.
static double TimeShellShare(int rounds)
{
    double start = ClockSeconds(CLOCK_MONOTONIC);
    for (int i = 0; i < rounds; i++) {
        UpdateShaderClocks();
        StepGlobalTickers();
    }
    return SecondsSince(start) / rounds;
}

static double TimeDrawFrame(int rounds)
{
    MosaicAmount = 0.5f;
    CrtEnabled = 1;
    FadeAlpha = 0.0f;
    double start = ClockSeconds(CLOCK_MONOTONIC);
    for (int i = 0; i < rounds; i++) DrawFrame(MODE_TITLE);
    return SecondsSince(start) / rounds;
}

int main(void)
{
    OpenWindowAndTargets("BRISKVANE");
    LoadAssets();
    ResetFlowState();
    ResetFrameLoop();
    ResetFrameDraw();

    TimeUpdateStep(1000);  // warm-up
    double step = TimeUpdateStep(200000);
    double share = TimeShellShare(1000000);
    TimeDrawFrame(1000);
    double frame = TimeDrawFrame(100000);

    printf("backend: headless (CPU side only, no GPU)\n");
    printf("RunUpdateSteps, one step:                    %8.1f ns\n", step * 1e9);
    printf("  of which shader clocks and tickers:        %8.1f ns\n", share * 1e9);
    printf("DrawFrame, empty scene, mosaic and CRT on:   %8.1f ns\n", frame * 1e9);
    CloseWindow();
    return 0;
}
