// tutorial.cpp — the tutorial run's nine messages, opened in turn by the play clock.
//
// Message k is held open inside its window of PlayTicks (below 600 for the first, then 800k to
// 800k + 600, bounds exclusive) and starts closing on the first step after the window. The play
// clock counts from the reset before the title screen, so time spent on the title moves every
// window earlier in the run; after more than 600 ticks there the first message never opens.

#include "screens/screens.h"

#include "entities/entities.h"
#include "shared/shared.h"

TutorialMessage TutorialMessages[TUTORIAL_MESSAGE_COUNT];

const char *const TutorialTexts[20] = {
    ".",
    "USE THE ARROW KEYS, WASD, OR A GAMEPAD TO MOVE",
    "PRESS PRIMARY BUTTON TO FIRE",
    "PRESS SECONDARY BUTTON TO FLIP ROCKET",
    "SHOOT ENEMIES AND FILL BINS WITH SAND TO SCORE",
    "EACH BIN HAS A SINGLE COLOR. PAY ATTENTION",
    "SHOOT YO! BLOCKS TO ERASE BUILDUP AND DIRT",
    "AVOID BROWN BOMBERS. THEY DROP DIRT",
    "GAME ENDS WHEN ALL BINS ARE COVERED UP WITH SAND",
    "END OF TUTORIAL. PRESS ESC TO RETURN TO MENU",
    ".", ".", ".", ".", ".", ".", ".", ".", ".", ".",
};

// Steps a counted tutorial box stays open once its window has passed.
static const int TUTORIAL_HOLD_STEPS = 10;
// Which messages send in what they explain.
static const int YO_BLOCK_MESSAGE = 5;
static const int BOMBER_MESSAGE = 6;

void ResetTutorialMessages(void)
{
    for (int i = 0; i < TUTORIAL_MESSAGE_COUNT; i++) {
        TutorialMessages[i] = TutorialMessage{ true, i + 1, SCREEN_CENTRE_X, 170.0f, 1152.0f, 204.8f };
    }
}

static bool InsideWindow(int k, float ticks)
{
    if (k == 0) return ticks < 600.0f;
    return ticks > 800.0f * (float)k && ticks < 800.0f * (float)k + 600.0f;
}

// The record's float position and size are truncated, so the box is 204 pixels high. The spawn
// clears held; the next frame inside the window sets it again.
static void OpenTutorialMessage(int k)
{
    const TutorialMessage &m = TutorialMessages[k];
    SpawnMessageBox(k, (int)m.centerX, (int)m.centerY, (int)m.width, (int)m.height,
                    m.textNumber, 0, TUTORIAL_HOLD_STEPS);
    if (k == YO_BLOCK_MESSAGE) SpawnYoBlock();
    if (k == BOMBER_MESSAGE) SpawnBomber();
}

void RunTutorialScript(void)
{
    float t = PlayTicks;
    for (int k = 0; k < TUTORIAL_STEPS_USED; k++) {
        if (InsideWindow(k, t)) {
            MessageBoxes[k].held = true;
            if (!MessageBoxes[k].active) OpenTutorialMessage(k);
        } else {
            MessageBoxes[k].held = false;
        }
    }
}
