// math_helpers.cpp — remapping with easing curves, screen angles and colour tests.
//
// Screen angles are degrees with 0 pointing up and turning clockwise, because y grows downward.
// The easing curves work in long double and round once, so that their results do not depend on
// how a compiler keeps intermediates.

#include "util/util.h"

#include <math.h>

// ------------------------------------------------------------------ remapping and easing

float InverseLerp(float v, float lo, float hi)
{
    // The result is not clamped: 5 in 0..20 gives 0.25, while 30 in 0..20 gives 1.5.
    return (v - lo) / (hi - lo);
}

float RemapSafe(float v, float lo, float hi, float from, float to)
{
    float d = hi - lo;
    if (d == 0.0f) return 0.0f;
    float t = (v - lo) / d;
    // No clamp here either, so v past hi extrapolates: 15 in 0..10 mapped to 0..100 gives 150.
    long double r = (long double)t * ((long double)to - (long double)from) + (long double)from;
    return (float)r;
}

float EaseTanh(float v, float lo, float hi, float from, float to)
{
    if (hi == lo) return 0.0f;
    if (v <= lo) return from;
    if (v >= hi) return to;
    long double t = ((long double)v - lo) / ((long double)hi - lo);
    // The floor 0.0003 equals 3 * 0.0001, so the curve joins it without a jump. Just below hi f is
    // tanh(3), about 0.995, and the earlier test on hi supplies the exact end value.
    long double f = t < 0.0001L ? 0.0003L : tanhl(3.0L * t);
    return (float)(from + f * ((long double)to - from));
}

float EaseLog(float v, float lo, float hi, float from, float to)
{
    if (hi == lo) return 0.0f;
    if (v <= lo) return from;
    if (v >= hi) return to;
    long double t = ((long double)v - lo) / ((long double)hi - lo);
    long double g = 1.0L - t;
    // Pinning h at 0.01 keeps log10l away from zero and stops f at 1 + 0.5 * 2 = 2.
    long double h = g < 0.0001L ? 0.01L : 100.0L * g;
    long double f = 1.0L - 0.5L * log10l(h);  // 0 at t = 0, 1 at t = 0.99, up to 2 near t = 1
    return (float)(from + f * ((long double)to - from));
}

float EaseOutBack(float v, float lo, float hi, float from, float to, float s)
{
    if (hi == lo) return 0.0f;
    long double c = v < lo ? lo : (v > hi ? hi : v);
    long double t = (c - lo) / ((long double)hi - lo);
    long double u = t - 1.0L;
    // u runs from -1 to 0, so f is 0 at the start and 1 at the end for any s. In between it can
    // pass 1: s = 1 and t = 0.75 give 1.03125.
    long double f = 1.0L + ((long double)s + 1.0L) * u * u * u + (long double)s * u * u;
    return (float)(from + f * ((long double)to - from));
}

double EaseInOutCubic(double x)
{
    if (x < 0.5) return 4.0 * x * x * x;
    // At x = 0.5 k is 1 and the result 0.5, which meets the first half's 4 * 0.125.
    double k = 2.0 - 2.0 * x;
    return 1.0 - k * k * k / 2.0;
}

// ------------------------------------------------------------------ angles and directions

float DegToRad(float a)
{
    return a * 0.017453293f;
}

// Single-precision pi divided by 180 in double precision.
static const double DEG_TO_RAD = (double)3.14159274f / 180.0;

double SinDegrees(float degrees)
{
    return sin((double)degrees * DEG_TO_RAD);
}

double CosDegrees(float degrees)
{
    return cos((double)degrees * DEG_TO_RAD);
}

float SinScaled(float a, float r)
{
    return sinf(DegToRad(a)) * r;
}

float CosScaled(float a, float r)
{
    return cosf(DegToRad(a)) * r;
}

Vector2 HeadingVector(float a, float r)
{
    float rad = DegToRad(a);
    return Vector2{ sinf(rad) * r, -cosf(rad) * r };
}

float AngleTo(float x1, float y1, float x2, float y2)
{
    // Adding 90 moves atan2's zero from right to up. Only up-left directions come out negative:
    // -135 + 90 = -45, wrapped to 315. Coinciding points give 90.
    double d = atan2((double)y2 - y1, (double)x2 - x1) * 180.0 / M_PI + 90.0;
    if (d < 0.0) d += 360.0;
    return (float)d;
}

float AngleTo(int x1, int y1, int x2, int y2)
{
    // The casts select the float overload; without them this would call itself endlessly.
    return AngleTo((float)x1, (float)y1, (float)x2, (float)y2);
}

int DirectionOf(int x1, int y1, int x2, int y2)
{
    float d = AngleTo(x1, y1, x2, y2);
    if (d >= 45.0f && d < 135.0f) return 3;   // right
    if (d >= 135.0f && d < 225.0f) return 1;  // down
    if (d >= 225.0f && d < 315.0f) return 2;  // left
    // Up spans the wrap at 0: from 315 upward and below 45.
    return 0;                                 // up
}

int AngleDifference(int a, int b)
{
    int d = (b - a + 360) % 360;
    // The result lies in -180..179 while b - a is at least -360: 350 to 10 gives 20, and an exact
    // half turn gives -180.
    return d > 179 ? d - 360 : d;
}

Vector2 RotatePoint(float px, float py, float cx, float cy, float a)
{
    float rad = DegToRad(a);
    float c = cosf(rad), s = sinf(rad);
    float dx = px - cx, dy = py - cy;
    // With y growing downward a positive angle turns clockwise: a point right of the centre moves
    // below it at 90.
    return Vector2{ cx + dx * c - dy * s, cy + dx * s + dy * c };
}

// ------------------------------------------------------------------ colours and tests

unsigned int PackColor(int r, int g, int b, int a)
{
    // Masking wraps rather than clamps: 256 becomes 0 and -1 becomes 255.
    return (unsigned int)(r & 0xFF) | ((unsigned int)(g & 0xFF) << 8) |
           ((unsigned int)(b & 0xFF) << 16) | ((unsigned int)(a & 0xFF) << 24);
}

bool SameRgb(Color c1, Color c2)
{
    return c1.r == c2.r && c1.g == c2.g && c1.b == c2.b;
}

bool IsNear(float a, float b, float tolerance)
{
    // The bound is inclusive, and a NaN operand yields false.
    return fabsf(a - b) <= tolerance;
}
