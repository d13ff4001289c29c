// game_flow_interim.cpp — a temporary game flow that goes straight into play, run after run.
//
// Until the title menu, the run and the end screens exist, the program enters MODE_PLAY at once
// and, when a run ends (Escape, or the buried-bins ending), lets the ending's fade reach black
// and starts a fresh run. The window's close button ends the program (RunFrame exits the
// process). The full flow replaces this file.

#include "shell/shell.h"

#include "entities/entities.h"
#include "sand/sand.h"

// The frame loop's per-run values back to what a new game starts from: ramps at rest with
// the time scale at 1, tickers at 1, no shake, no banner, the camera still, the play clock 0.
static void ResetShellForInterimRun(void)
{
    GameOver = 0;
    EndingStarted = 0;
    FadeColor = BLACK;
    FadeAlpha = 0.0f, FadeRate = 0.0f;
    MosaicAmount = 0.0f, MosaicRate = 0.0f;
    TimeScale = 1.0f, TimeScaleRate = 0.0f;
    PulsePhase = FastPhase = WarningScroll = CloudScroll = 1.0f;
    AuraSpin = TitleSpinA = TitleSpinB = 1.0f;
    ShakeTimer = 0;
    BannerKind = -1, BannerAge = 0, BannerDuration = 0;
    BannerFadeInEnd = 0.0f, BannerFadeOutStart = 0.0f;
    SceneCamera = Camera2D{{640.0f, 512.0f}, {640.0f, 512.0f}, 0.0f, 1.0f};
    FrameTime = 0.0f, FrameRatio = 1.0f, StepCarry = 0.0f, StepsThisFrame = 0;
    PlayTicks = 0.0f, ClockMinutes = 0;
}

void StartInterimRun(void)
{
    ResetShellForInterimRun();
    ResetEntitiesForNewGame();
    ResetSandForNewGame();
    GameMode = MODE_PLAY;
}

// Once GameOver is set: the ending's fade is let reach black (it stops by itself at 1; a
// stopped clock could never finish it), and a run ended with Escape waits for the key to be
// let go, so that holding it does not end the next run at once.
void FinishInterimRun(void)
{
    while (EndingStarted && FadeRate != 0.0f && TimeScale > 0.0f) RunFrame();
    while (IsKeyDown(KEY_ESCAPE)) RunFrame();
}

void RunGameFlow(void)
{
    for (;;) {
        StartInterimRun();
        while (!GameOver) RunFrame();
        FinishInterimRun();
    }
}
