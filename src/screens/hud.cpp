// hud.cpp — the head-up display of a run (launches and score over an orange glow) and the
// "CONTAINER LAUNCH" banner shown when a bin is emptied.
//
// Both are drawn in screen coordinates; the HUD lies above the fade so that it stays readable
// while the screen darkens.

#include "screens/screens.h"

#include "entities/entities.h"
#include "shared/shared.h"

// The word and the digits are placed by the widths of "SCORE 00001234" and of "00001234", so
// they read as one line ending 10 pixels from the right edge, in two colours.
static void DrawScoreLine(void)
{
    const char *both = TextFormat("SCORE %08d", Score);
    const char *digits = TextFormat("%08d", Score);
    float size = (float)(3 * HudFont.baseSize);
    float w1 = MeasureTextEx(HudFont, both, size, 3.0f).x;
    float w2 = MeasureTextEx(HudFont, digits, size, 3.0f).x;
    DrawTextAt("SCORE", (float)SCREEN_WIDTH - w1 - 10.0f, 10.0f, HudFont, YELLOW, 3, 3);
    DrawTextAt(digits, (float)SCREEN_WIDTH - w2 - 10.0f, 10.0f, HudFont, WHITE, 3, 3);
}

void DrawHud(void)
{
    DrawRectangleGradientV(0, 3, SCREEN_WIDTH, 140, ORANGE, BLANK);
    DrawTextAt("LAUNCHES", 10.0f, 10.0f, HudFont, YELLOW, 3, 3);
    DrawTextAt(TextFormat("%04d", ContainersLaunched), 230.0f, 10.0f, HudFont, WHITE, 3, 3);
    DrawScoreLine();
}

// 0..1 by the banner's age in steps: up over the fade-in, 1 while it stays, down to 0 from
// the fade-out start to the end.
static float LaunchBannerAlpha(void)
{
    float age = (float)BannerAge;
    float a = 1.0f;
    if (BannerFadeInEnd >= age) a = Remap(age, 0.0f, BannerFadeInEnd, 0.0f, 1.0f);
    if (age >= BannerFadeOutStart) {
        a = Remap(age, BannerFadeOutStart, (float)BannerDuration, 1.0f, 0.0f);
    }
    return a;
}

// One line centred on the screen by its exact half width (not rounded), with a gray shadow offset by
// the size multiplier to the right and down.
static void DrawBannerLine(const char *text, float y, int size, Color color, float alpha)
{
    float w = MeasureTextEx(MainFont, text, (float)(size * MainFont.baseSize), (float)size).x;
    float x = SCREEN_CENTRE_X - w / 2.0f;
    float offset = (float)size;
    DrawTextAt(text, x + offset, y + offset, MainFont, Fade(GRAY, alpha), size, size);
    DrawTextAt(text, x, y, MainFont, Fade(color, alpha), size, size);
}

void DrawLaunchBanner(void)
{
    float a = LaunchBannerAlpha();
    DrawBannerLine("CONTAINER LAUNCH", 102.4f, 6, ORANGE, a);
    DrawBannerLine("10000 POINTS", 225.28f, 4, YELLOW, a);
}
