// bench_shell_frame_sdl — one composed frame of an empty scene on the real backend.
//
// Needs an X display (under Xvfb with LIBGL_ALWAYS_SOFTWARE=1 it measures Mesa's software
// renderer). Vertical sync is left off so that the figure is the frame's own cost: the
// full-screen clear, the two mosaic copies, the CRT copy to the window and the present.

#include "bench_timing.h"
#include "shell/shell.h"

#include <stdio.h>

static double TimeFrames(int frames)
{
    double start = ClockSeconds(CLOCK_MONOTONIC);
    for (int i = 0; i < frames; i++) DrawFrame(MODE_TITLE);
    return (ClockSeconds(CLOCK_MONOTONIC) - start) / frames;
}

int main(void)
{
    OpenWindowAndTargets("BRISKVANE bench");
    ClearWindowState(FLAG_VSYNC_HINT);
    LoadAssets();

    CrtEnabled = 1;
    MosaicAmount = 0.5f;
    UpdateShaderClocks();
    TimeFrames(10);  // warm-up
    double both = TimeFrames(100);
    MosaicAmount = 0.0f;
    UpdateShaderClocks();
    double crtOnly = TimeFrames(100);
    CrtEnabled = 0;
    double plain = TimeFrames(100);

    printf("backend: sdl (OpenGL 3.3, whatever driver the display offers)\n");
    printf("DrawFrame, empty scene, mosaic and CRT on:  %8.3f ms\n", both * 1e3);
    printf("DrawFrame, empty scene, CRT only:           %8.3f ms\n", crtOnly * 1e3);
    printf("DrawFrame, empty scene, plain copy:         %8.3f ms\n", plain * 1e3);
    CloseWindow();
    return 0;
}
