// game_over.cpp — the start of a run's ending, which the bins call when they stay covered: the
// game flow's values set toward the fade, the slow motion and the mosaic that end the run.

#include "shell/shell.h"

#include "sound/sound.h"

void StartGameOver(void)
{
    EndingStarted = 1;
    FadeColor = BLACK;
    FadeAlpha = 0.0f;
    FadeRate = 0.01f;
    TimeScale = 1.0f;
    TimeScaleRate = -0.0075f;
    MosaicAmount = 0.0f;
    MosaicRate = 0.01f;
    PlaySound(SoundBank[SFX_BOMBER_DOWN]);
    PlaySound(SoundBank[SFX_GAME_END]);
}
