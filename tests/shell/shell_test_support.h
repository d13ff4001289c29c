// Shared set-up for the shell tests: a headless window with the two render targets and the
// shaders, and the frame values put back to their start values.
#ifndef SHELL_TEST_SUPPORT_H
#define SHELL_TEST_SUPPORT_H

#include "shell/shell.h"
#include "platform_hooks.h"

// Opens the headless window, the targets and every asset once per test program, as start-up does.
inline void ShellTestOpenWindow(void)
{
    if (IsWindowReady()) return;
    OpenWindowAndTargets("BRISKVANE");
    LoadAssets();
}

// The values a new game starts from, as far as the game flow, the frame loop and the frame
// drawing go: the title mode, so no director runs and the playfield stays out of the frame.
inline void ShellTestResetFrameValues(void)
{
    ResetFlowState();
    ResetFrameLoop();
    ResetFrameDraw();
}

#endif // SHELL_TEST_SUPPORT_H
