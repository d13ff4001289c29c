// draw_helpers.cpp — placing text with the game's image fonts, drawing sprite frames, and the
// colour and number blends the screens share.

#include "screens/screens.h"

#include "shared/shared.h"

#include <math.h>

// ------------------------------------------------------------------ text

static float FontSizeOf(const Font &font, int sizeMultiplier)
{
    // DrawTextEx scales glyphs by size over baseSize, so a whole multiplier enlarges each font
    // pixel by a whole factor.
    return (float)(sizeMultiplier * font.baseSize);
}

// Measures with the same size and spacing that DrawTextAt draws with; if the two differed, centred
// and right-aligned text would shift. Spacing is in screen pixels and is not multiplied by
// sizeMultiplier.
static float TextWidth(const char *text, const Font &font, int sizeMultiplier, int spacing)
{
    return MeasureTextEx(font, text, FontSizeOf(font, sizeMultiplier), (float)spacing).x;
}

// Half the width, truncated toward zero (computed in double precision).
static int HalfWidth(float width)
{
    return (int)((double)width * 0.5);
}

void DrawTextAt(const char *text, float x, float y, const Font &font, Color color,
                int sizeMultiplier, int spacing)
{
    DrawTextEx(font, text, Vector2{ x, y }, FontSizeOf(font, sizeMultiplier), (float)spacing,
               color);
}

void DrawTextScreenCentred(const char *text, float y, const Font &font, Color color,
                           int sizeMultiplier, int spacing)
{
    // Both terms are whole, so the text starts on a whole pixel: a width of 301 gives 640 - 150 =
    // 490.
    int x = SCREEN_WIDTH / 2 - HalfWidth(TextWidth(text, font, sizeMultiplier, spacing));
    DrawTextAt(text, (float)x, y, font, color, sizeMultiplier, spacing);
}

void DrawTextCentred(const char *text, float x, float y, const Font &font, Color color,
                     int sizeMultiplier, int spacing)
{
    // Only the half width is truncated; a fraction in x survives. Truncating as
    // DrawTextScreenCentred does keeps a shadow centred on 643 exactly 3 pixels right of its text.
    float left = x - (float)HalfWidth(TextWidth(text, font, sizeMultiplier, spacing));
    DrawTextAt(text, left, y, font, color, sizeMultiplier, spacing);
}

void DrawTextRightAligned(const char *text, float x, float y, const Font &font, Color color,
                          int sizeMultiplier, int spacing)
{
    // The width is not rounded, so the right edge stays on x while the left may fall between
    // pixels.
    float left = x - TextWidth(text, font, sizeMultiplier, spacing);
    DrawTextAt(text, left, y, font, color, sizeMultiplier, spacing);
}

// ------------------------------------------------------------------ sprite frames

void DrawFrameTinted(Texture2D texture, int srcX, int srcY, int dstX, int dstY, int width,
                     int height, float scale, Color tint)
{
    Rectangle source = MakeRect((float)srcX, (float)srcY, (float)width, (float)height);
    Rectangle dest = MakeRect((float)dstX, (float)dstY, (float)width * scale,
                              (float)height * scale);
    // With a zero origin, dstX and dstY are the top left corner; in DrawFrameRotated they place
    // the pivot.
    DrawTexturePro(texture, source, dest, Vector2{ 0.0f, 0.0f }, 0.0f, tint);
}

// The pivot halves the integer size first, so an odd width of 7 at scale 2 turns about 6.
void DrawFrameRotated(Texture2D texture, int srcX, int srcY, int dstX, int dstY, int width,
                      int height, float rotation, float scale, Color tint)
{
    Rectangle source = MakeRect((float)srcX, (float)srcY, (float)width, (float)height);
    Rectangle dest = MakeRect((float)dstX, (float)dstY, (float)width * scale,
                              (float)height * scale);
    // The origin is measured in destination pixels, hence the scale: a 64 x 64 frame at scale 3
    // turns about (96, 96).
    Vector2 origin = { (float)(width / 2) * scale, (float)(height / 2) * scale };
    DrawTexturePro(texture, source, dest, origin, rotation, tint);
}

// ------------------------------------------------------------------ blends

Rectangle MakeRect(float x, float y, float width, float height)
{
    return Rectangle{ x, y, width, height };
}

// Linear and unclamped: values outside the input range extrapolate. The output may fall, as 15
// from 10..30 onto 1..0 gives 0.75. inStart and inEnd must differ.
float Remap(float value, float inStart, float inEnd, float outStart, float outEnd)
{
    return (value - inStart) / (inEnd - inStart) * (outEnd - outStart) + outStart;
}

static unsigned char LerpChannel(unsigned char from, unsigned char to, float steps, float t)
{
    float d = (float)((int)to - (int)from);
    if (steps > 1.0f) {
        // The 0.01 keeps a product just under a whole number from losing a step. From 0 to 200 in
        // 4 steps, t = 0.6 gives q = 2 and a channel of 100.
        float q = floorf((float)((double)(t * steps) + 0.01));
        return (unsigned char)(int)(d / steps * q + (float)from);
    }
    return (unsigned char)(int)(d * t + (float)from);
}

Color LerpColor(Color from, Color to, float steps, float t)
{
    // t is held below 1 so that to itself is never reached.
    if (t >= 1.0f) t = 0.99f;
    else if (t < 0.0f) t = 0.0f;
    // The result is opaque whatever alpha the two inputs carry.
    return Color{ LerpChannel(from.r, to.r, steps, t), LerpChannel(from.g, to.g, steps, t),
                  LerpChannel(from.b, to.b, steps, t), 255 };
}
