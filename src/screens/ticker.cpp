// ticker.cpp — the scrolling bar at the top of the title screen that shows the top-score banner.
//
// The text is drawn three times side by side and the scroll drops back by one text width once
// it passes it, so the strip moves left without a seam.

#include "screens/screens.h"

#include "shared/shared.h"

TickerRecord Ticker;

// Entry 5 is the top-score banner: the built-in one, 26 characters and 28 spaces (the gap
// between repetitions), until the top-score file has been read.
const char *TickerTexts[10] = {
    "LEAVE BLANK",
    "...",
    "...",
    "...",
    "...",
    "TOP SCORE: 00000666 BY QWT                            ",
    "...",
    "...",
    "...",
    "...",
};

void ResetTicker(void)
{
    Ticker.enabled = false;
    Ticker.textAlpha = 0;
    Ticker.height = 60;
    Ticker.scroll = 0;
    Ticker.speed = 3;
    Ticker.textIndex = 0;
    Ticker.font = MainFont;
    Ticker.scale = 3.0f;
    Ticker.spacing = 3.0f;
    Ticker.textColor = WHITE;
    Ticker.barColor = BLACK;
}

// The font size of the ticker's text: the record's font's baseSize times its scale.
static float TickerFontSize(void)
{
    return (float)Ticker.font.baseSize * Ticker.scale;
}

// The whole text as the record's font measures it; its width is the strip's repeat.
static Vector2 MeasureTickerText(void)
{
    return MeasureTextEx(Ticker.font, TickerTexts[Ticker.textIndex], TickerFontSize(),
                         Ticker.spacing);
}

// The text keeps scrolling while the ticker is off; only its fade counter waits.
void StepTicker(void)
{
    if (Ticker.enabled && Ticker.textAlpha > 0) Ticker.textAlpha -= 1;
    Ticker.scroll += Ticker.speed;
    float w = MeasureTickerText().x;
    if ((float)Ticker.scroll > w) Ticker.scroll = (int)((float)Ticker.scroll - w);
}

// textAlpha as unsigned: 0 hides the text, 1..254 fade it, 255 and above (-1 included) leave it
// opaque.
static bool TickerTextColor(Color *color)
{
    unsigned int alpha = (unsigned int)Ticker.textAlpha;
    if (alpha == 0) return false;
    *color = Ticker.textColor;
    if (alpha < 255) *color = Fade(Ticker.textColor, (float)Ticker.textAlpha / 255.0f);
    return true;
}

// The text is measured with the record's font but drawn with MainFont, three copies side by
// side so that the strip has no gap whatever the scroll.
void DrawTicker(void)
{
    if (!Ticker.enabled) return;
    DrawRectangleGradientV(0, 0, SCREEN_WIDTH, Ticker.height, Fade(Ticker.barColor, 0.75f),
                           Fade(Ticker.barColor, 0.25f));
    Color color;
    if (!TickerTextColor(&color)) return;
    const char *text = TickerTexts[Ticker.textIndex];
    float size = TickerFontSize();
    Vector2 measured = MeasureTickerText();
    float y = ((float)Ticker.height - measured.y) * 0.5f;
    for (int copy = 0; copy < 3; copy++) {
        float x = (float)-Ticker.scroll + measured.x * (float)copy;
        DrawTextEx(MainFont, text, Vector2{ x, y }, size, Ticker.spacing, color);
    }
}
