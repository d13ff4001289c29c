// sprites.cpp — the sprite sheet and the pictures drawn over the playfield.
//
// The sheet's cells are painted from shape tests, shaded by where a pixel lies in its shape,
// then outlined in near-black, so every sprite reads clearly at scale 3 on the dark sky.
// Cells the game tints (flames, shots, puffs, enemies, the YO! block) are painted in light
// greys: the tint multiplies them, so white takes the tint's full colour and the dark outline
// stays dark. The ship and the bomber keep their own colours.
#include "fonts.h"
#include "pictures.h"

#include <cmath>
#include <functional>

namespace {

const int CELL = 32;
const Rgba CLEAR = {0, 0, 0, 0};
const Rgba INK = {22, 18, 40, 255};  // outline of every sprite

Rgba Grey(int v) { return {(uint8_t)v, (uint8_t)v, (uint8_t)v, 255}; }

// Paints the pixels of cell column col whose centre lies inside the shape, in colour(x, y).
void Paint(Canvas &c, int col, const std::function<bool(float, float)> &inside,
           const std::function<Rgba(int, int)> &colour)
{
    for (int y = 0; y < CELL; y++)
        for (int x = 0; x < CELL; x++)
            if (inside(x + 0.5f, y + 0.5f)) SetPixel(c, col * CELL + x, y, colour(x, y));
}

void OutlineCell(Canvas &c, int col) { Outline(c, col * CELL, 0, CELL, CELL, INK); }

bool InEllipse(float x, float y, float cx, float cy, float rx, float ry)
{
    float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0f;
}

// Four tones by v in -1..1 (top to bottom of a rounded body): highlight, face, shade, dark.
Rgba Tone4(float v, Rgba hi, Rgba face, Rgba shade, Rgba dark)
{
    if (v < -0.6f) return hi;
    if (v < 0.2f) return face;
    if (v < 0.65f) return shade;
    return dark;
}

// ---------------------------------------------------------------- the ship (columns 1 and 4)

const Rgba HULL_HI = {255, 255, 255, 255}, HULL = {214, 220, 236, 255}, HULL_SH = {150, 160, 190, 255},
           HULL_DK = {96, 100, 140, 255};
const Rgba RED_HI = {255, 128, 128, 255}, RED = {232, 48, 72, 255}, RED_SH = {176, 28, 60, 255},
           RED_DK = {112, 20, 52, 255};

float ShipHalfHeight(float x)
{
    if (x < 3.0f) return 0.0f;
    if (x <= 22.0f) return 4.5f;
    float t = (x - 22.0f) / 8.8f;
    return t >= 1.0f ? 0.0f : 4.5f * std::sqrt(1.0f - t * t);
}

void DrawShip(Canvas &c, int col, bool firing)
{
    const float cy = 16.5f;
    // fins first, so the hull overlaps their roots
    Paint(c, col, [](float x, float y) { return y >= 6 && y < 12.5f && x >= 2 && x <= 5.5f + (y - 6) * 1.25f; },
          [](int, int y) { return y <= 6 ? RED_HI : RED; });
    Paint(c, col, [](float x, float y) { return y > 20.5f && y <= 27 && x >= 2 && x <= 5.5f + (27 - y) * 1.25f; },
          [](int, int y) { return y >= 26 ? RED_DK : RED_SH; });
    Paint(c, col, [&](float x, float y) { return std::fabs(y - cy) < ShipHalfHeight(x); },
          [&](int x, int y) {
              float v = (y + 0.5f - cy) / ShipHalfHeight(x + 0.5f);
              bool red = x >= 22 || x == 8 || x == 9;
              return red ? Tone4(v, RED_HI, RED, RED_SH, RED_DK) : Tone4(v, HULL_HI, HULL, HULL_SH, HULL_DK);
          });
    // the nozzle behind the hull
    Paint(c, col, [](float x, float y) { return x >= 1 && x < 3 && y >= 13 && y < 20; },
          [](int, int y) { return y == 13 ? HULL_SH : HULL_DK; });
    // the porthole
    Paint(c, col, [](float x, float y) { return InEllipse(x, y, 17.5f, 15.5f, 2.6f, 2.6f); },
          [](int x, int y) {
              if (x == 16 && y == 14) return Rgba{255, 255, 255, 255};
              return (x + y <= 31) ? Rgba{150, 235, 255, 255} : Rgba{40, 140, 210, 255};
          });
    // a fin seen edge-on along the hull's middle
    Paint(c, col, [](float x, float y) { return x >= 3 && x < 9 && y >= 16 && y < 18; },
          [](int x, int) { return x < 5 ? RED_DK : RED_SH; });
    OutlineCell(c, col);
    if (!firing) return;
    // muzzle flash at the nose: a hot diamond with short rays
    Paint(c, col, [](float x, float y) {
              float dx = std::fabs(x - 29.5f), dy = std::fabs(y - 16.5f);
              return dx + dy <= 2.6f || (dy < 1.0f && dx < 3.5f) || (dx < 1.0f && dy < 6.0f) ||
                     (std::fabs(dx - dy) < 0.8f && dx < 3.6f);
          },
          [](int x, int y) {
              float dx = std::fabs(x + 0.5f - 29.5f), dy = std::fabs(y + 0.5f - 16.5f);
              return dx + dy <= 1.6f ? Rgba{255, 255, 255, 255} : dx + dy <= 3.0f ? Rgba{255, 240, 140, 255}
                                                                                : Rgba{255, 196, 60, 255};
          });
}

// ---------------------------------------------------------------- flames (columns 2, 10..12)

// Grey tone of a flame pixel: a white core, a light body and a darker rim.
Rgba FlameTone(float across, float along)
{
    if (across < 0.5f && along < 0.8f) return Grey(255);
    if (across < 0.82f) return Grey(228);
    return Grey(184);
}

// Horizontal exhaust pointing left, its base on the cell's right edge (at the ship's tail).
void DrawSideFlame(Canvas &c, int col)
{
    const float cy = 16.5f;
    auto half = [](float x) {
        float t = (31.5f - x) / 28.0f;
        if (t < 0 || t > 1) return 0.0f;
        return 5.6f * std::pow(1.0f - t, 0.6f) + 1.0f * t * std::sin(x * 0.8f);
    };
    Paint(c, col, [&](float x, float y) { return std::fabs(y - cy) < half(x); },
          [&](int x, int y) {
              float hx = half(x + 0.5f);
              return FlameTone(std::fabs(y + 0.5f - cy) / hx, (31.5f - x) / 28.0f);
          });
    for (int x = 0; x < 8; x++)  // loose sparks past the tip
        for (int y = 12; y < 21; y++)
            if (Hash01(x, y, 7) < 0.08f) SetPixel(c, col * CELL + x, y, Grey(200));
}

// Vertical exhaust under a launched container, its base on the cell's top edge.
void DrawDownFlame(Canvas &c, int col, float length, float phase)
{
    const float cx = 15.5f;
    auto half = [&](float y) {
        float t = y / length;
        if (t < 0 || t > 1) return 0.0f;
        return 7.5f * std::pow(1.0f - t, 0.7f) + 1.2f * t * std::sin(y * 0.7f + phase);
    };
    Paint(c, col, [&](float x, float y) { return std::fabs(x - cx) < half(y); },
          [&](int x, int y) { return FlameTone(std::fabs(x + 0.5f - cx) / half(y + 0.5f), (y + 0.5f) / length); });
    for (int y = (int)length; y < CELL; y++)
        for (int x = 10; x < 22; x++)
            if (Hash01(x + col * 50, y, 11) < 0.07f) SetPixel(c, col * CELL + x, y, Grey(200));
}

// ---------------------------------------------------------------- shot, block, puff (3, 5, 6)

// A bolt pointing right. It sits below the cell's middle because shots start 20 pixels above
// the ship's ground line: at scale 4 this lines the bolt up with the ship's nose.
void DrawShot(Canvas &c, int col)
{
    const int ox = col * CELL;
    for (int x = 10; x <= 25; x++) {
        SetPixel(c, ox + x, 20, {140, 230, 255, 255});
        SetPixel(c, ox + x, 23, {140, 230, 255, 255});
    }
    for (int x = 5; x <= 28; x++)
        for (int y = 21; y <= 22; y++) {
            if (x < 12 && (x + y) % 2) continue;  // the tail thins out
            Rgba v = x < 12 ? Rgba{90, 200, 255, 255} : Rgba{255, 255, 255, 255};
            SetPixel(c, ox + x, y, v);
        }
    SetPixel(c, ox + 29, 21, {200, 250, 255, 255});
    SetPixel(c, ox + 29, 22, {200, 250, 255, 255});
}

void DrawYoBlock(Canvas &c, int col)
{
    const int ox = col * CELL;
    Paint(c, col, [](float x, float y) { return x > 3 && x < 29 && y > 3 && y < 29; },
          [](int x, int y) {
              if (x <= 5 || y <= 5) return (x <= 5 && y >= 26) ? Grey(222) : Grey(255);
              if (x >= 26 || y >= 26) return Grey(150);
              return Grey(222);
          });
    // rivets in the corners
    for (int p : {7, 24}) {
        SetPixel(c, ox + p, 7, Grey(150));
        SetPixel(c, ox + p, 24, Grey(150));
    }
    // "YO!" in bold letters (each grid pixel two wide, smeared as in the main font), embossed
    const char *text = "YO!";
    int width = 0;
    for (const char *t = text; *t; t++) width += GetBaseGlyph(*t).colCount + 2;
    int x = 16 - (width - 1) / 2;
    for (const char *t = text; *t; t++) {
        BaseGlyph g = GetBaseGlyph(*t);
        for (int gy = 0; gy < 7; gy++)
            for (int gx = 0; gx <= g.colCount; gx++)
                if (BaseBit(g, gx, gy) || BaseBit(g, gx - 1, gy)) {
                    SetPixel(c, ox + x + gx, 10 + 2 * gy, {40, 36, 64, 255});
                    SetPixel(c, ox + x + gx, 11 + 2 * gy, {40, 36, 64, 255});
                    if (GetPixel(c, ox + x + gx, 12 + 2 * gy).r > 100) SetPixel(c, ox + x + gx, 12 + 2 * gy, Grey(255));
                }
        x += g.colCount + 2;
    }
    OutlineCell(c, col);
}

void DrawPuff(Canvas &c, int col)
{
    struct Ball { float x, y, r; };
    const Ball balls[3] = {{13.0f, 17.5f, 4.2f}, {18.5f, 14.5f, 4.6f}, {19.5f, 19.5f, 3.6f}};
    Paint(c, col, [&](float x, float y) {
              for (const Ball &b : balls) if (InEllipse(x, y, b.x, b.y, b.r, b.r)) return true;
              return false;
          },
          [&](int x, int y) {
              float light = 0;  // brightest toward the upper left of each ball
              for (const Ball &b : balls) {
                  if (!InEllipse(x + 0.5f, y + 0.5f, b.x, b.y, b.r, b.r)) continue;
                  float l = -((x + 0.5f - b.x) + (y + 0.5f - b.y)) / (b.r * 1.4f);
                  light = l > light ? l : light;
              }
              return light > 0.35f ? Grey(255) : light > -0.25f ? Grey(224) : Grey(170);
          });
    SetPixel(c, col * CELL + 8, 11, Grey(224));
    SetPixel(c, col * CELL + 25, 23, Grey(224));
    SetPixel(c, col * CELL + 24, 9, Grey(200));
    OutlineCell(c, col);
}

// ---------------------------------------------------------------- enemies (columns 7, 8, 9)

const Rgba E_HI = Grey(255), E_FACE = Grey(226), E_SH = Grey(172), E_DK = Grey(118);
const Rgba EYE = {12, 10, 24, 255};

// A square eye of size n looking ahead (left), with a dark rim and a glint.
void Eye(Canvas &c, int col, int x, int y, int n)
{
    const int ox = col * CELL;
    FillRect(c, ox + x - 1, y - 1, n + 2, n + 2, INK);
    FillRect(c, ox + x, y, n, n, Grey(255));
    FillRect(c, ox + x, y + n / 2 - 1, n / 2, n / 2 + 1, EYE);
    SetPixel(c, ox + x, y + n / 2 - 1, Grey(255));
}

// A swept-wing dart, beak first.
void DrawDart(Canvas &c, int col)
{
    const float cy = 16.5f;
    auto wing = [](float x, float y) {  // two parallelograms sweeping back and out
        float d = std::fabs(y - 16.5f);
        return d > 3 && d < 11 && x > 14 + (d - 3) * 1.2f && x < 20 + (d - 3) * 1.2f;
    };
    Paint(c, col, wing, [](int, int y) { return y < 16 ? E_FACE : E_DK; });
    Paint(c, col, [&](float x, float y) {
              return InEllipse(x, y, 17.5f, cy, 10.0f, 4.8f) || (x > 3 && x < 10 && std::fabs(y - cy) < (x - 3) * 0.62f);
          },
          [&](int, int y) { return Tone4((y + 0.5f - cy) / 4.8f, E_HI, E_FACE, E_SH, E_DK); });
    Paint(c, col, [](float x, float y) { return x > 25 && x < 30 && std::fabs(y - 16.5f) < 2.5f; },
          [](int, int) { return E_SH; });
    OutlineCell(c, col);
    Eye(c, col, 8, 13, 4);
    DrawLine(c, col * CELL + 7, 11, col * CELL + 12, 12, INK);  // a frown over the eye
}

// A spiked orb with one big eye.
void DrawOrb(Canvas &c, int col)
{
    const float cx = 16.5f, cy = 16.5f;
    Paint(c, col, [&](float x, float y) {
              float dx = x - cx, dy = y - cy, r = std::sqrt(dx * dx + dy * dy);
              float a = std::atan2(dy, dx);
              float spike = std::pow(std::fabs(std::cos(a * 4.0f)), 12.0f) * 4.5f;
              return r < 8.3f + spike;
          },
          [&](int x, int y) {
              float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
              float l = -(dx + dy) / 12.0f, r = std::sqrt(dx * dx + dy * dy);
              if (r > 8.5f) return E_SH;
              return l > 0.35f ? E_HI : l > -0.25f ? E_FACE : l > -0.55f ? E_SH : E_DK;
          });
    OutlineCell(c, col);
    const int ox = col * CELL;
    FillEllipse(c, ox + 13.0f, 15.5f, 3.6f, 3.6f, Grey(255));
    FillRect(c, ox + 10, 14, 3, 3, EYE);
    SetPixel(c, ox + 12, 14, Grey(255));
    DrawLine(c, ox + 12, 22, ox + 18, 22, E_DK);  // a grim mouth
    SetPixel(c, ox + 11, 21, E_DK);
}

// A squid: a domed head leading, three wavy tentacles trailing behind.
void DrawSquid(Canvas &c, int col)
{
    auto tentacle = [](float x, float y, float base, float phase) {
        if (x < 13 || x > 30) return false;
        float centre = base + 1.6f * std::sin(x * 0.55f + phase);
        float thick = 1.4f - (x - 13) * 0.03f;
        return std::fabs(y - centre) < thick;
    };
    Paint(c, col, [&](float x, float y) {
              return tentacle(x, y, 11.0f, 0.0f) || tentacle(x, y, 16.5f, 2.0f) || tentacle(x, y, 22.0f, 4.0f);
          },
          [](int x, int) { return x > 24 ? E_DK : E_SH; });
    Paint(c, col, [](float x, float y) { return InEllipse(x, y, 12.5f, 16.5f, 8.5f, 8.0f); },
          [](int x, int y) {
              float l = -((x + 0.5f - 12.0f) + (y + 0.5f - 16.5f)) / 10.0f;
              return l > 0.4f ? E_HI : l > -0.2f ? E_FACE : l > -0.6f ? E_SH : E_DK;
          });
    OutlineCell(c, col);
    Eye(c, col, 7, 12, 5);
    DrawLine(c, col * CELL + 7, 20, col * CELL + 11, 20, E_DK);  // a small beak-like mouth
}

// ---------------------------------------------------------------- the brown bomber (column 13)

void DrawBomber(Canvas &c, int col)
{
    const Rgba B_HI = {200, 172, 128, 255}, B_FACE = {150, 124, 90, 255}, B_SH = {118, 96, 70, 255},
               B_DK = {82, 64, 48, 255};
    const int ox = col * CELL;
    // engine pods either side: the sprite is never mirrored, so it is symmetric
    Paint(c, col, [](float x, float y) {
              return InEllipse(x, y, 4.5f, 18.5f, 3.5f, 3.0f) || InEllipse(x, y, 27.5f, 18.5f, 3.5f, 3.0f);
          },
          [&](int, int y) { return y < 18 ? B_FACE : B_DK; });
    Paint(c, col, [](float x, float y) { return InEllipse(x, y, 16.0f, 9.5f, 5.5f, 4.5f) && y < 12; },
          [](int x, int y) {
              if ((x == 13 || x == 14) && y == 7) return Rgba{255, 255, 230, 255};
              return y < 9 ? Rgba{255, 226, 120, 255} : Rgba{230, 170, 60, 255};
          });
    Paint(c, col, [](float x, float y) { return InEllipse(x, y, 16.0f, 16.0f, 12.5f, 6.0f); },
          [&](int, int y) { return Tone4((y + 0.5f - 16.0f) / 6.0f, B_HI, B_FACE, B_SH, B_DK); });
    // the bomb bay and a bomb about to drop
    Paint(c, col, [](float x, float y) { return x > 12.5f && x < 19.5f && y > 21 && y < 24; },
          [&](int, int) { return B_DK; });
    Paint(c, col, [](float x, float y) { return InEllipse(x, y, 16.0f, 26.0f, 2.5f, 2.5f); },
          [](int x, int y) { return (x == 15 && y == 25) ? Grey(150) : Rgba{40, 36, 44, 255}; });
    OutlineCell(c, col);
    // glowing windows and rivets along the hull
    for (int x : {9, 15, 21}) {
        FillRect(c, ox + x, 14, 2, 2, {255, 214, 90, 255});
        SetPixel(c, ox + x, 14, {255, 250, 200, 255});
    }
    for (int x = 6; x <= 26; x += 4) SetPixel(c, ox + x, 18, B_DK);
    SetPixel(c, ox + 16, 3, {255, 60, 60, 255});  // a warning light on top
}

}  // namespace

Canvas MakeSpriteSheet()
{
    Canvas c = MakeCanvas(14 * CELL, CELL, CLEAR);
    DrawShip(c, 1, false);
    DrawSideFlame(c, 2);
    DrawShot(c, 3);
    DrawShip(c, 4, true);
    DrawYoBlock(c, 5);
    DrawPuff(c, 6);
    DrawDart(c, 7);
    DrawOrb(c, 8);
    DrawSquid(c, 9);
    DrawDownFlame(c, 10, 25.0f, 0.0f);
    DrawDownFlame(c, 11, 30.0f, 2.1f);
    DrawDownFlame(c, 12, 21.0f, 4.2f);
    DrawBomber(c, 13);
    return c;
}

Canvas MakeBinFrame()
{
    // Walls in columns 0 and 16, the floor in row 27; light so the bin's tint shows fully.
    // The interior is a faint glass pane, so even an empty bin shows its colour.
    Canvas c = MakeCanvas(17, 28, {255, 255, 255, 26});
    for (int y = 1; y < 26; y++) SetPixel(c, 2, y, {255, 255, 255, 60});  // glass sheen
    for (int y = 0; y < 28; y++) {
        SetPixel(c, 0, y, Grey(y == 0 ? 255 : 230));
        SetPixel(c, 16, y, Grey(y == 0 ? 255 : 190));
    }
    for (int x = 0; x < 17; x++) SetPixel(c, x, 27, Grey(x == 0 || x == 16 ? 200 : 170));
    return c;
}

Canvas MakeBinPicture()
{
    // A wide stone head: ears and eyes in the outer slices, the nose and mouth in the middle.
    const Rgba S_HI = {214, 208, 196, 255}, S = {166, 158, 148, 255}, S_SH = {118, 110, 108, 255},
               S_DK = {70, 62, 70, 255}, MOSS = {96, 150, 80, 255};
    Canvas c = MakeCanvas(45, 27, CLEAR);
    for (int y = 0; y < 27; y++)  // a sunset behind the head, half see-through over the sand
        for (int x = 0; x < 45; x++) {
            Rgba sky = Mix({255, 200, 90, 170}, {200, 70, 140, 170}, y / 26.0f);
            SetPixel(c, x, y, sky);
        }
    auto head = [](float x, float y) {
        return (x > 5 && x < 40 && y > 2 && y < 27 && InEllipse(x, y, 22.5f, 16.0f, 17.5f, 14.5f)) ||
               InEllipse(x, y, 4.5f, 14.0f, 2.5f, 6.0f) || InEllipse(x, y, 40.5f, 14.0f, 2.5f, 6.0f);
    };
    for (int y = 0; y < 27; y++)
        for (int x = 0; x < 45; x++) {
            if (!head(x + 0.5f, y + 0.5f)) continue;
            float l = -((x + 0.5f - 18.0f) / 20.0f + (y + 0.5f - 12.0f) / 14.0f);
            Rgba v = l > 0.45f ? S_HI : l > -0.2f ? S : S_SH;
            if (Hash01(x, y, 3) < 0.12f) v = Shade(v, 0.85f);                 // pitted stone
            if (y < 7 && Hash01(x, y, 5) < 0.35f + (7 - y) * 0.08f) v = MOSS;  // moss on the crown
            SetPixel(c, x, y, v);
        }
    // heavy brow, deep eyes, long nose, pressed lips
    for (int x = 8; x <= 36; x++) SetPixel(c, x, 8, S_HI);
    for (int x = 8; x <= 36; x++) SetPixel(c, x, 9, S_SH);
    FillRect(c, 9, 10, 6, 3, S_DK);
    FillRect(c, 30, 10, 6, 3, S_DK);
    SetPixel(c, 11, 11, {255, 120, 60, 255});
    SetPixel(c, 33, 11, {255, 120, 60, 255});
    FillRect(c, 20, 9, 5, 10, S);
    for (int y = 9; y < 19; y++) SetPixel(c, 24, y, S_SH);
    for (int y = 9; y < 19; y++) SetPixel(c, 20, y, S_HI);
    FillRect(c, 19, 18, 7, 2, S_SH);
    SetPixel(c, 20, 19, S_DK);
    SetPixel(c, 24, 19, S_DK);
    for (int x = 16; x <= 28; x++) SetPixel(c, x, 22, S_DK);
    for (int x = 17; x <= 27; x++) SetPixel(c, x, 23, S_HI);
    for (int y = 0; y < 27; y++)  // a dark rim where the head meets the sky
        for (int x = 0; x < 45; x++) {
            if (head(x + 0.5f, y + 0.5f)) continue;
            if (head(x + 1.5f, y + 0.5f) || head(x - 0.5f, y + 0.5f) || head(x + 0.5f, y + 1.5f) ||
                head(x + 0.5f, y - 0.5f))
                SetPixel(c, x, y, S_DK);
        }
    return c;
}

Canvas MakeAura()
{
    // Golden glow with eight rays, in stepped alpha so it stays crisp at scale 3.
    Canvas c = MakeCanvas(64, 64, CLEAR);
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++) {
            float dx = x + 0.5f - 32.0f, dy = y + 0.5f - 32.0f;
            float r = std::sqrt(dx * dx + dy * dy) / 31.0f;
            if (r >= 1.0f) continue;
            float a = std::atan2(dy, dx);
            float ray = std::pow(std::fabs(std::cos(a * 4.0f)), 18.0f) * (1.0f - r);
            float glow = std::pow(1.0f - r, 2.2f);
            float v = std::fmin(1.0f, glow * 1.1f + ray * 1.2f);
            float level = std::floor(v * 5.0f + Bayer4(x, y) * 0.999f) / 5.0f;  // dithered steps
            if (level <= 0) continue;
            Rgba col = Mix({255, 120, 30, 255}, {255, 244, 190, 255}, std::fmin(1.0f, v * 1.3f));
            col.a = (uint8_t)(level * 230);
            SetPixel(c, x, y, col);
        }
    return c;
}
