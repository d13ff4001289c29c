// controls_help.cpp — the one-line controls help along the bottom of every page, for the
// keyboard or the gamepad, on the title or during a run and its end pages.
//
// Drawn last, above the fade, in screen coordinates: it ends the camera mode and re-enters
// SceneCamera when done.

#include "screens/screens.h"

#include "shared/shared.h"

// One row per device (UseGamepad 0, 1) and page (title, then play, summary and initials).
struct HelpLine {
    const char *left;
    const char *right;
};

static const HelpLine HELP_LINES[2][2] = {
    { { "ARROWS/WASD - MOVE         Z - SELECT", "J/K - JOYSTICK/KEYBOARD" },
      { "ARROWS/WASD - MOVE", "Z - FIRE      X - FLIP" } },
    { { "ANALOG STICK 1 - MOVE      Z - SELECT", "J/K - JOYSTICK/KEYBOARD" },
      { "ANALOG STICK 1 - MOVE", "TOP BUTTON - FIRE       LEFT BUTTON - FLIP" } },
};

// A shadow 3 pixels right and down, then the text in white.
static void DrawHelpText(const char *text, float x, float y)
{
    DrawTextAt(text, x + 3.0f, y + 3.0f, HelpFont, Fade(BLACK, 0.75f), 3, 3);
    DrawTextAt(text, x, y, HelpFont, WHITE, 3, 3);
}

void DrawControlsHelp(bool inPlay)
{
    EndMode2D();
    float size = (float)(3 * HelpFont.baseSize);
    float y = (float)SCREEN_HEIGHT - MeasureTextEx(HelpFont, "A", size, 3.0f).y - 9.0f;
    const HelpLine &line = HELP_LINES[UseGamepad ? 1 : 0][inPlay ? 1 : 0];
    float wr = MeasureTextEx(HelpFont, line.right, size, 3.0f).x;
    DrawHelpText(line.left, 9.0f, y);
    DrawHelpText(line.right, 1271.0f - wr, y);
    BeginMode2D(SceneCamera);
}
