// Shared set-up for the shell tests: a headless window with the two render targets and the
// shaders, and the frame values put back to their start values.
#ifndef SHELL_TEST_SUPPORT_H
#define SHELL_TEST_SUPPORT_H

#include "shell/shell.h"
#include "platform_hooks.h"

// Opens the headless window, the targets and the shaders once per test program.
inline void ShellTestOpenWindow(void)
{
    if (IsWindowReady()) return;
    InitWindow(1280, 1024, "BRISKVANE");
    SceneTarget = LoadRenderTexture(1280, 1024);
    ScratchTarget = LoadRenderTexture(1280, 1024);
    ScreenAspect = 1.25f;
    ScreenSize = Vector2{ (float)GetScreenWidth(), (float)GetScreenHeight() };
    LoadShaders();
}

// The values a new game starts from, as far as the frame loop and the frame drawing go.
inline void ShellTestResetFrameValues(void)
{
    GameMode = MODE_TITLE;  // no director: the playfield stays out of the frame-loop tests
    GameOver = 0;
    TutorialMode = 0;
    FrameTime = 0.0f;
    FrameRatio = 1.0f;
    StepCarry = 0.0f;
    StepsThisFrame = 0;
    PlayTicks = 0.0f;
    ClockMinutes = 0;
    FadeAlpha = 0.0f;
    FadeRate = 0.0f;
    FadeColor = BLACK;
    MosaicAmount = 0.0f;
    MosaicRate = 0.0f;
    TimeScale = 1.0f;
    TimeScaleRate = 0.0f;
    BannerKind = -1;
    BannerAge = 0;
    BannerDuration = 0;
    PulsePhase = FastPhase = WarningScroll = CloudScroll = 1.0f;
    AuraSpin = TitleSpinA = TitleSpinB = 1.0f;
    ShakeTimer = 0;
    CrtEnabled = 1;
    SceneCamera = Camera2D{ { 640.0f, 512.0f }, { 640.0f, 512.0f }, 0.0f, 1.0f };
}

#endif // SHELL_TEST_SUPPORT_H
