// ticker.cpp — the scrolling bar at the top of the title screen that shows the top-score banner.
//
// The text is drawn three times side by side and the scroll drops back by one text width once
// it passes it, so the strip moves left without a seam.

#include "screens/screens.h"

#include "shell/shell.h"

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

// The text keeps scrolling while the ticker is off; only its fade counter waits.
void StepTicker(void)
{
    if (Ticker.enabled && Ticker.textAlpha > 0) Ticker.textAlpha -= 1;
    Ticker.scroll += Ticker.speed;
    float size = (float)Ticker.font.baseSize * Ticker.scale;
    float w = MeasureTextEx(Ticker.font, TickerTexts[Ticker.textIndex], size, Ticker.spacing).x;
    if ((float)Ticker.scroll > w) Ticker.scroll = (int)((float)Ticker.scroll - w);
}
