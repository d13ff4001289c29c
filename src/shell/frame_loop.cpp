// frame_loop.cpp — one displayed frame: hotkeys, fixed 1/60-second update steps, the play clock
// and the drawing; plus the global tickers and ramps advanced by every step.
//
// The number of steps follows the real frame time scaled by TimeScale, with the fraction carried
// to the next frame, so the simulation runs at the same speed at any display rate and thins out
// to a stop as TimeScale falls to 0. Frames are never interpolated between steps.

#include "shell/shell.h"

#include "entities/entities.h"
#include "sand/sand.h"
#include "screens/screens.h"

#include <math.h>
#include <stdlib.h>

unsigned char VsyncKeyLatch = 0;
unsigned char CrtKeyLatch = 0;
unsigned char FullscreenKeyLatch = 0;

// The float nearest to 1/60 second.
static const float STEP_SECONDS = 0.016666668f;

// ------------------------------------------------------------------ tickers and ramps

static void StepBannerTimer(void)
{
    if (BannerKind == -1) return;
    BannerAge++;
    if (BannerAge > BannerDuration) {
        BannerKind = -1;
        BannerAge = 0;
        BannerDuration = 0;
    }
}

// A ramp stops itself at either end by zeroing its rate.
static void StepRamp(float *value, float *rate)
{
    if (*rate == 0.0f) return;
    *value += *rate;
    if (*value >= 1.0f) {
        *value = 1.0f;
        *rate = 0.0f;
    } else if (*value <= 0.0f) {
        *value = 0.0f;
        *rate = 0.0f;
    }
}

static void StepPhaseTickers(void)
{
    PulsePhase += 4.0f;
    if (PulsePhase > 360.0f) PulsePhase -= 360.0f;
    FastPhase += 8.0f;
    if (FastPhase > 360.0f) FastPhase -= 360.0f;
    WarningScroll += 1.0f;
    if (WarningScroll > 32.0f) WarningScroll -= 32.0f;
    CloudScroll += 2.0f;
    if (CloudScroll >= 1024.0f) CloudScroll -= 1024.0f;
    AuraSpin += 2.0f;
    if (AuraSpin >= 360.0f) AuraSpin -= 360.0f;
    TitleSpinA += 1.5f;
    if (TitleSpinA >= 360.0f) TitleSpinA -= 360.0f;
    TitleSpinB += 0.5f;
    if (TitleSpinB >= 360.0f) TitleSpinB -= 360.0f;
}

void StepGlobalTickers(void)
{
    StepBannerTimer();
    StepTicker();
    StepRamp(&FadeAlpha, &FadeRate);
    StepRamp(&MosaicAmount, &MosaicRate);
    StepRamp(&TimeScale, &TimeScaleRate);
    StepPhaseTickers();
}

// ------------------------------------------------------------------ update steps

// One 1/60-second step of the whole game, in this order: shader clocks; player controls and
// ship; sprite animation, then the global tickers; the message boxes; the spawning director (play
// only); while the run is not over, the covered-bins check (play only) and the score counter;
// last, every entity's motion law.
static void RunUpdateStep(void)
{
    UpdateShaderClocks();
    UpdatePlayer();
    StepAnimations();
    StepGlobalTickers();
    UpdateMessageBoxes();
    if (GameMode == MODE_PLAY) RunDirector();
    if (!GameOver && GameMode >= MODE_PLAY) {
        if (GameMode == MODE_PLAY) CheckBinsCovered();
        TickScore();
    }
    UpdateEntities();
}

void RunUpdateSteps(void)
{
    float s = TimeScale;
    float dt = GetFrameTime();
    FrameTime = dt;
    PlayTicks = (float)((double)PlayTicks + (double)dt * 60.0);

    // A vanishing ratio (a frame of 1/6000 s or less) is not trusted: the next frame runs
    // one plain step's worth whatever its own time.
    float n;
    if (FrameRatio > 0.01) {
        FrameRatio = dt / STEP_SECONDS;
        n = s * FrameRatio + StepCarry;
    } else {
        FrameRatio = 1.0f;
        n = s + StepCarry;
    }
    StepsThisFrame = (int)n;
    StepCarry = (float)fmod((double)n, 1.0);

    for (int i = 0; i < StepsThisFrame; i++) RunUpdateStep();
    // Once per displayed frame, even in a frame that ran no step.
    if (TutorialMode) RunTutorialScript();
}

void UpdatePlayClock(void)
{
    if (GameMode == MODE_PLAY) ClockMinutes = (int)PlayTicks / 3600;
}

// ------------------------------------------------------------------ the frame

// Each latch is set by a toggle and cleared by the next frame without a press, so one key
// press never toggles twice.
static void HandleHotkeys(void)
{
    if (IsKeyPressed(KEY_F10) && !VsyncKeyLatch) {
        VsyncKeyLatch = 1;
        if (IsWindowState(FLAG_VSYNC_HINT)) ClearWindowState(FLAG_VSYNC_HINT);
        else SetWindowState(FLAG_VSYNC_HINT);
    } else {
        VsyncKeyLatch = 0;
    }

    bool crtPressed = IsKeyPressed(KEY_F2);
    if (crtPressed && CrtKeyLatch) crtPressed = false;
    if (crtPressed) CrtEnabled = !CrtEnabled;
    CrtKeyLatch = crtPressed;

    if (IsKeyPressed(KEY_F3) && !FullscreenKeyLatch) {
        FullscreenKeyLatch = 1;
        ToggleFullscreen();
    } else {
        FullscreenKeyLatch = 0;
    }
}

void RunFrame(void)
{
    // The close button or a termination signal ends the program at once; the exit handler
    // closes the log and window.
    if (WindowShouldClose()) exit(0);
    ExitIfTerminationRequested();
    HandleHotkeys();
    RunUpdateSteps();
    UpdatePlayClock();
    DrawFrame(GameMode);
}
