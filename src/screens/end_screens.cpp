// end_screens.cpp — the pages after a run: the game-over summary with the run's counters, and
// the initials page for a beaten top score with its blinking cursor.
//
// The summary reads the record copied when the game ended, never the live counters, so the page
// stays still while it is shown. The cursor blink counts drawn frames and is the only state a
// page changes.

#include "screens/screens.h"

#include "shared/shared.h"
#include "util/util.h"

static const char *const SUMMARY_LABELS[4] = {
    "CONTAINERS LAUNCHED", "ENEMIES SHOT", "ENEMIES ESCAPED", "YO BLOCKS SHOT"
};
// Printed after each counter; all empty, so the counters read as bare numbers.
static const char *const SUMMARY_SUFFIXES[4] = { "", "", "", "" };

// Frames the initials cursor stays shown, and then hidden: it flips once the count passes 20.
static const int CURSOR_BLINK_FRAMES = 20;

// A pulsing prompt above the bottom line, with a black shadow 3 pixels right and down.
static void DrawPrompt(const char *text, const Font &font, float alpha)
{
    DrawTextCentred(text, 643.0f, 962.0f, font, Fade(BLACK, alpha), 3, 3);
    DrawTextScreenCentred(text, 959.0f, font, Fade(WHITE, alpha), 3, 3);
}

static void DrawSummaryCounters(void)
{
    const int counters[4] = { Summary.containersLaunched, Summary.enemiesShot,
                              Summary.enemiesEscaped, Summary.yoBlocksShot };
    for (int i = 0; i < 4; i++) {
        float y = (float)(358 + 128 * i);
        DrawTextAt(SUMMARY_LABELS[i], 192.0f, y, SummaryFont, ColorFromHSV(40.0f, 1.0f, 1.0f),
                   3, 3);
        DrawTextRightAligned(TextFormat("%d%s", counters[i], SUMMARY_SUFFIXES[i]), 1088.0f, y,
                             SummaryFont, ColorFromHSV(64.0f, 1.0f, 1.0f), 3, 3);
    }
}

void DrawSummary(void)
{
    DrawTextureEx(SummaryBackground, Vector2{ 0.0f, 0.0f }, 0.0f, 2.5f, WHITE);
    DrawTextCentred("G A M E   O V E R", 648.0f, 33.6f, SummaryFont, BLACK, 6, 6);
    DrawTextScreenCentred("G A M E   O V E R", 25.6f, SummaryFont, WHITE, 6, 6);
    const int bands[5] = { 184, 332, 460, 588, 716 };
    for (int y : bands) DrawRectangle(128, y, 1024, 102, Fade(BLACK, 0.65f));
    DrawTextScreenCentred(TextFormat("%s   %d", "FINAL SCORE", Summary.score), 210.0f,
                          SummaryFont, ColorFromHSV(185.0f, 1.0f, 1.0f), 3, 3);
    DrawSummaryCounters();
    DrawPrompt("[ PRESS 'Z' TO CONTINUE ]", SummaryFont,
               (float)(0.5 * SinDegrees(PulsePhase) + 0.5));
}

// Each position shows its letter, or "_" while empty; the cursor's position always shows "_",
// and only while the cursor is not hidden. Once the third letter is typed the cursor has moved
// past the last position and all three letters show.
static void DrawInitialsLetters(void)
{
    float size = (float)(10 * InitialsFont.baseSize);
    for (int i = 0; i < 3; i++) {
        char shown[2] = { '_', 0 };
        if (InitialsEntry.letters[i] != 0) shown[0] = (char)InitialsEntry.letters[i];
        if (i == InitialsEntry.cursor) {
            if (InitialsEntry.cursorHidden != 0) continue;
            shown[0] = '_';
        }
        DrawTextEx(InitialsFont, shown, Vector2{ (float)(360 + 200 * i), 350.0f }, size, 1.0f,
                   YELLOW);
    }
}

// Counts drawn frames: shown for 21, hidden for 21.
static void StepCursorBlink(void)
{
    InitialsEntry.blinkFrames += 1;
    if (InitialsEntry.blinkFrames > CURSOR_BLINK_FRAMES) {
        InitialsEntry.cursorHidden = !InitialsEntry.cursorHidden;
        InitialsEntry.blinkFrames = 0;
    }
}

void DrawInitialsScreen(void)
{
    DrawTextureEx(SummaryBackground, Vector2{ 0.0f, 0.0f }, 0.0f, 2.5f, WHITE);
    DrawInitialsLetters();
    StepCursorBlink();
    DrawPrompt("ENTER INITIALS TO CONTINUE", InitialsFont,
               (float)(0.25 * SinDegrees(PulsePhase) + 0.75));
}
