// backgrounds.cpp — the playfield sky, the cloud band, the warning stripes and the two
// full-screen backgrounds of the title and the summary.
//
// Gradients are stepped through a 4 x 4 ordered dither, so the large pictures keep the same
// crisp pixels as the sprites instead of smooth ramps.
#include "pictures.h"

#include <cmath>

namespace {

const Rgba CLEAR = {0, 0, 0, 0};

// A colour from a list of gradient stops at t in 0..1, quantised to steps with dithering.
Rgba DitherRamp(const Rgba *stops, int count, float t, int x, int y, int steps)
{
    t = std::fmin(1.0f, std::fmax(0.0f, t));
    float q = std::floor(t * steps + Bayer4(x, y) - 0.5f) / steps;
    q = std::fmin(1.0f, std::fmax(0.0f, q));
    float pos = q * (count - 1);
    int i = (int)pos;
    if (i >= count - 1) return stops[count - 1];
    return Mix(stops[i], stops[i + 1], pos - i);
}

// Scattered stars: mostly single pixels, some brighter crosses, in a few star colours.
void Starfield(Canvas &c, int x0, int y0, int x1, int y1, float density, int seed)
{
    const Rgba tints[4] = {{255, 255, 255, 255}, {170, 210, 255, 255}, {255, 236, 170, 255}, {255, 170, 210, 255}};
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++) {
            float h = Hash01(x, y, seed);
            if (h >= density) continue;
            Rgba t = tints[(int)(Hash01(x, y, seed + 1) * 4) & 3];
            float b = Hash01(x, y, seed + 2);
            if (b < 0.06f) {  // a bright star with four points
                SetPixel(c, x, y, {255, 255, 255, 255});
                for (int d : {-1, 1}) {
                    SetPixel(c, x + d, y, t);
                    SetPixel(c, x, y + d, t);
                }
            } else {
                SetPixel(c, x, y, Shade(t, 0.45f + b * 0.55f));
            }
        }
}

// Fractal value noise, periodic in x when periodX is given (in noise cells of the first octave).
float Fbm(float x, float y, int seed, int periodX)
{
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < 4; o++) {
        sum += ValueNoise(x, y, seed + o, periodX) * amp;
        norm += amp;
        x *= 2;
        y *= 2;
        periodX *= 2;
        amp *= 0.5f;
    }
    return sum / norm;
}

}  // namespace

Canvas MakeStars()
{
    // Drawn at scale 3 from (-1000, -1000): rows 334..675 cover the screen, so the gradient runs
    // from deep navy at the top of the screen to a violet glow behind the sand field.
    const int w = 768, h = 688;
    const Rgba sky[4] = {{6, 6, 22, 255}, {12, 12, 40, 255}, {34, 18, 64, 255}, {70, 28, 84, 255}};
    Canvas c = MakeCanvas(w, h, sky[0]);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            float t = (y - 334.0f) / 341.0f;
            SetPixel(c, x, y, DitherRamp(sky, 4, t * t, x, y, 24));
        }
    Starfield(c, 0, 0, w, 610, 0.012f, 17);
    // a small ringed planet on the right, below the score
    for (int y = 430; y < 462; y++)
        for (int x = 696; x < 736; x++) {
            float dx = x + 0.5f - 716.0f, dy = y + 0.5f - 446.0f;
            float ring = std::fabs((dx * 0.95f + dy * 0.4f) / 15.0f);
            bool onRing = std::fabs(dy - dx * 0.25f) < 1.2f && std::fabs(dx) < 15.0f && dx * dx + dy * dy > 36.0f;
            if (dx * dx + dy * dy < 49.0f) {
                float l = -(dx + dy) / 10.0f;
                SetPixel(c, x, y, l > 0.3f ? Rgba{255, 190, 150, 255} : l > -0.4f ? Rgba{220, 110, 110, 255}
                                                                                 : Rgba{120, 50, 90, 255});
            }
            if (onRing && ring < 2.0f) SetPixel(c, x, y, {250, 220, 170, 255});
        }
    return c;
}

Canvas MakeClouds()
{
    // A band that thickens downwards; lit from above, so tops are pale and bellies dark.
    // Periodic noise across the 1280 pixels makes the band tile seamlessly.
    const int w = 1280, h = 256;
    const Rgba tones[4] = {{34, 22, 66, 255}, {56, 36, 94, 255}, {92, 62, 128, 255}, {150, 110, 170, 255}};
    Canvas c = MakeCanvas(w, h, CLEAR);
    auto density = [&](int x, int y) {
        float base = (y - 70.0f) / 190.0f;
        return Fbm(x / 80.0f, y / 40.0f, 31, w / 80) * 0.9f + base * 0.7f;
    };
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            float d = density(x, y);
            if (d < 0.62f) continue;
            float lit = d - density(x, y - 4);  // brighter where the cloud thins above
            int tone = lit < -0.03f ? 3 : lit < 0.0f ? 2 : d > 0.9f ? 0 : 1;
            if (tone == 2 && Bayer4(x, y) > 0.6f) tone = 1;
            SetPixel(c, x, y, tones[tone]);
        }
    return c;
}

Canvas MakeStripes()
{
    // Diagonal hazard bands between solid edges, light and dark so the tint gives orange and
    // a deep brown that white letters stand out on.
    Canvas c = MakeCanvas(128, 32, CLEAR);
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 128; x++) {
            Rgba v;
            if (y < 2 || y > 29) v = {255, 255, 255, 255};
            else if (y == 2 || y == 29) v = {40, 36, 40, 255};
            else v = ((x + y) & 31) < 16 ? Rgba{214, 214, 214, 255} : Rgba{52, 44, 48, 255};
            SetPixel(c, x, y, v);
        }
    return c;
}

Canvas MakeTitleBackground()
{
    // A night sky over a glowing grid: a striped sun sinking behind violet hills.
    const int w = 428, h = 342, horizon = 224;
    const Rgba sky[4] = {{8, 6, 28, 255}, {30, 12, 64, 255}, {96, 24, 110, 255}, {200, 60, 120, 255}};
    Canvas c = MakeCanvas(w, h, sky[0]);
    for (int y = 0; y < horizon; y++)
        for (int x = 0; x < w; x++) SetPixel(c, x, y, DitherRamp(sky, 4, std::pow(y / (float)horizon, 1.6f), x, y, 20));
    Starfield(c, 0, 0, w, 150, 0.02f, 5);
    // the sun, cut by bands that widen towards the horizon
    const Rgba sun[3] = {{255, 240, 120, 255}, {255, 150, 80, 255}, {240, 60, 140, 255}};
    for (int y = 120; y < horizon; y++)
        for (int x = 134; x < 294; x++) {
            float dx = x + 0.5f - 214.0f, dy = y + 0.5f - 200.0f;
            if (dx * dx + dy * dy > 78.0f * 78.0f) continue;
            int band = y - 160;
            if (band > 0 && (band % 12) < 1 + band / 14) continue;
            SetPixel(c, x, y, DitherRamp(sun, 3, (y - 122.0f) / 100.0f, x, y, 12));
        }
    // two ranges of hills
    for (int x = 0; x < w; x++) {
        float far = horizon - 14 - 10 * std::sin(x * 0.035f) - 6 * std::sin(x * 0.11f + 1.0f);
        float near = horizon - 4 - 8 * std::fabs(std::sin(x * 0.02f + 0.5f)) - 3 * std::sin(x * 0.2f);
        for (int y = (int)far; y < horizon; y++) SetPixel(c, x, y, {58, 20, 84, 255});
        for (int y = (int)near; y < horizon; y++) SetPixel(c, x, y, {30, 10, 50, 255});
    }
    // the floor: a perspective grid in hot pink fading into the dark
    for (int y = horizon; y < h; y++)
        for (int x = 0; x < w; x++) {
            float depth = (y - horizon + 1.0f) / (h - horizon);  // 0 far .. 1 near
            float z = 1.0f / depth;
            bool row = std::fmod(z * 6.0f, 4.0f) < 0.5f * depth * 4.0f + 0.25f;
            float u = (x + 0.5f - 214.0f) * depth;
            bool col = std::fabs(std::fmod(std::fabs(u) + 8.0f, 24.0f) - 8.0f) < 0.6f + depth * 0.3f;
            Rgba ground = Mix({14, 4, 30, 255}, {34, 8, 54, 255}, depth);
            Rgba line = Mix({120, 30, 120, 255}, {255, 80, 200, 255}, depth);
            SetPixel(c, x, y, (row || col) ? line : ground);
        }
    for (int x = 0; x < w; x++) SetPixel(c, x, horizon, {255, 120, 220, 255});
    return c;
}

Canvas MakeSummaryBackground()
{
    // Deep space over dunes of the three sand colours: the end of a run, its sand at rest.
    const int w = 512, h = 410;
    const Rgba sky[3] = {{4, 4, 18, 255}, {18, 12, 46, 255}, {48, 20, 70, 255}};
    Canvas c = MakeCanvas(w, h, sky[0]);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) SetPixel(c, x, y, DitherRamp(sky, 3, y / (float)h, x, y, 18));
    Starfield(c, 0, 0, w, 330, 0.015f, 23);
    // a large dim planet rising at the lower left
    for (int y = 250; y < h; y++)
        for (int x = 0; x < 200; x++) {
            float dx = x + 0.5f - 40.0f, dy = y + 0.5f - 420.0f;
            float r = std::sqrt(dx * dx + dy * dy);
            if (r > 150.0f) continue;
            float l = (dx * 0.7f - dy * 0.7f) / 150.0f;
            const Rgba ramp[3] = {{20, 16, 50, 255}, {50, 40, 100, 255}, {110, 90, 170, 255}};
            SetPixel(c, x, y, DitherRamp(ramp, 3, l * 0.9f + 0.15f, x, y, 8));
            if (r > 147.0f) SetPixel(c, x, y, {150, 130, 220, 255});
        }
    // dunes: each colour a sine ridge, nearer ones lower and brighter
    const Rgba sand[3][2] = {{{10, 120, 140, 255}, {22, 230, 255, 255}},
                             {{150, 90, 0, 255}, {255, 161, 0, 255}},
                             {{0, 80, 30, 255}, {0, 158, 47, 255}}};
    for (int d = 0; d < 3; d++)
        for (int x = 0; x < w; x++) {
            float top = 352 + d * 16 - 14 * std::sin(x * 0.012f + d * 2.1f) - 5 * std::sin(x * 0.05f + d);
            for (int y = (int)top; y < h; y++) {
                bool edge = y - (int)top < 2;
                Rgba v = edge ? sand[d][1] : Mix(sand[d][0], sand[d][1], Hash01(x, y, 40 + d) < 0.15f ? 0.6f : 0.2f);
                SetPixel(c, x, y, v);
            }
        }
    return c;
}
