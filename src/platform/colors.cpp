// colors.cpp — colour arithmetic. Results truncate toward zero where raylib's do (Fade of 0.5
// gives alpha 127, ColorFromHSV of hue 40 gives (255, 170, 0)): the game's colours depend on it.
#include "core.h"

#include <math.h>

// alpha is clamped to 0..1 and 255 * alpha truncated.
Color ColorAlpha(Color color, float alpha)
{
    if (alpha < 0.0f) alpha = 0.0f;
    else if (alpha > 1.0f) alpha = 1.0f;
    return Color{color.r, color.g, color.b, (unsigned char)(255.0f * alpha)};
}

Color Fade(Color color, float alpha) { return ColorAlpha(color, alpha); }

int ColorToInt(Color color)
{
    unsigned int value = ((unsigned int)color.r << 24) | ((unsigned int)color.g << 16) |
                         ((unsigned int)color.b << 8) | (unsigned int)color.a;
    return (int)value;
}

Color GetColor(unsigned int hexValue)
{
    return Color{(unsigned char)(hexValue >> 24), (unsigned char)(hexValue >> 16),
                 (unsigned char)(hexValue >> 8), (unsigned char)hexValue};
}

// One channel of the usual HSV formula: value - value * saturation * clamp(min(k, 4 - k), 0, 1)
// with k = (n + hue / 60) mod 6, in single precision, truncated to a byte.
static unsigned char HsvChannel(float n, float hue, float saturation, float value)
{
    float k = fmodf(n + hue / 60.0f, 6.0f);
    float t = 4.0f - k;
    k = (t < k) ? t : k;
    k = (k < 1.0f) ? k : 1.0f;
    k = (k > 0.0f) ? k : 0.0f;
    return (unsigned char)((value - value * saturation * k) * 255.0f);
}

// hue in degrees (0..360), saturation and value in 0..1; alpha 255.
Color ColorFromHSV(float hue, float saturation, float value)
{
    return Color{HsvChannel(5.0f, hue, saturation, value), HsvChannel(3.0f, hue, saturation, value),
                 HsvChannel(1.0f, hue, saturation, value), 255};
}

// (hue in degrees, saturation 0..1, value 0..1); grey gives hue 0 and saturation 0.
Vector3 ColorToHSV(Color color)
{
    float r = color.r / 255.0f, g = color.g / 255.0f, b = color.b / 255.0f;
    float max = fmaxf(r, fmaxf(g, b));
    float min = fminf(r, fminf(g, b));
    float delta = max - min;
    Vector3 hsv = {0.0f, 0.0f, max};
    if (delta < 0.00001f || max <= 0.0f) return hsv;
    hsv.y = delta / max;
    if (r >= max) hsv.x = (g - b) / delta;
    else if (g >= max) hsv.x = 2.0f + (b - r) / delta;
    else hsv.x = 4.0f + (r - g) / delta;
    hsv.x *= 60.0f;
    if (hsv.x < 0.0f) hsv.x += 360.0f;
    return hsv;
}
