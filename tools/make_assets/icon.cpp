// icon.cpp — the desktop icon: the player's rocket ship from the sprite sheet over a patch of the
// game's night sky, above heaps of sand in its three colours.
//
// The picture is drawn once at 32 x 32 and resampled to each size a desktop asks for by exact
// area averaging in integers: 32, 64, 128 and 256 px stay crisp pixel art, 16, 24 and 48 px are
// as close as those sizes allow, and no float rounding can change a byte.
#include "pictures.h"

#include <cstdint>

namespace {

const int BASE = 32;
const int CORNER = 4;  // radius of the rounded corners

// A cell of the sprite sheet as a canvas of its own.
Canvas SheetCell(int col)
{
    Canvas sheet = MakeSpriteSheet();
    Canvas cell = MakeCanvas(BASE, BASE, {0, 0, 0, 0});
    for (int y = 0; y < BASE; y++)
        for (int x = 0; x < BASE; x++) SetPixel(cell, x, y, GetPixel(sheet, col * BASE + x, y));
    return cell;
}

bool OutsideCorner(int x, int y)
{
    int dx = x < CORNER ? CORNER - x : x >= BASE - CORNER ? x - (BASE - CORNER - 1) : 0;
    int dy = y < CORNER ? CORNER - y : y >= BASE - CORNER ? y - (BASE - CORNER - 1) : 0;
    return dx * dx + dy * dy > CORNER * CORNER;
}

// Navy at the top to the violet glow the playfield has above its sand, corners cut round.
void DrawSky(Canvas &c)
{
    const Rgba top = {12, 12, 40, 255}, bottom = {70, 28, 84, 255};
    for (int y = 0; y < BASE; y++)
        for (int x = 0; x < BASE; x++)
            if (!OutsideCorner(x, y)) SetPixel(c, x, y, Mix(top, bottom, y / (float)(BASE - 1)));
    const int stars[][2] = {{5, 4}, {13, 2}, {25, 5}, {29, 11}, {3, 14}, {21, 1}};
    for (const auto &s : stars) SetPixel(c, s[0], s[1], {255, 255, 230, 255});
}

// Three heaps in the sand colours of the three bins (cyan, orange, lime), tops lit, grains speckled.
void DrawSand(Canvas &c)
{
    const Rgba colours[3] = {{22, 230, 255, 255}, {255, 161, 0, 255}, {0, 158, 47, 255}};
    const int heights[BASE] = {3, 4, 4, 5, 5, 5, 4, 4, 4, 3, 3,  3, 4, 5, 5, 6, 6, 5, 5, 4, 3,
                               3, 4, 5, 6, 6, 7, 7, 6, 5, 4, 3};
    for (int x = 0; x < BASE; x++) {
        Rgba colour = colours[x < 11 ? 0 : x < 21 ? 1 : 2];
        for (int y = BASE - heights[x]; y < BASE; y++) {
            if (OutsideCorner(x, y)) continue;
            bool grain = (x * 7 + y * 3) % 5 == 0;
            SetPixel(c, x, y, y == BASE - heights[x] ? Shade(colour, 1.25f) : grain ? Shade(colour, 0.8f) : colour);
        }
    }
}

// Area average of the 32 x 32 picture into size x size: base pixel k covers [k * size,
// (k + 1) * size) and target pixel i covers [i * 32, (i + 1) * 32), so every weight is an integer
// and each target pixel's weights sum to 32 x 32. Colours are averaged by alpha.
Canvas Resample(const Canvas &base, int size)
{
    Canvas out = MakeCanvas(size, size, {0, 0, 0, 0});
    auto overlap = [&](int k, int i) {
        int from = k * size > i * BASE ? k * size : i * BASE;
        int to = (k + 1) * size < (i + 1) * BASE ? (k + 1) * size : (i + 1) * BASE;
        return to > from ? to - from : 0;
    };
    for (int i = 0; i < size; i++)
        for (int j = 0; j < size; j++) {
            uint64_t r = 0, g = 0, b = 0, a = 0;
            for (int y = 0; y < BASE; y++) {
                int wy = overlap(y, i);
                for (int x = 0; wy > 0 && x < BASE; x++) {
                    uint64_t w = (uint64_t)wy * (uint64_t)overlap(x, j);
                    Rgba p = GetPixel(base, x, y);
                    r += w * p.a * p.r;
                    g += w * p.a * p.g;
                    b += w * p.a * p.b;
                    a += w * p.a;
                }
            }
            if (a == 0) continue;
            const uint64_t total = (uint64_t)BASE * BASE;
            SetPixel(out, j, i, {(uint8_t)((r + a / 2) / a), (uint8_t)((g + a / 2) / a), (uint8_t)((b + a / 2) / a),
                                 (uint8_t)((a + total / 2) / total)});
        }
    return out;
}

}  // namespace

const int ICON_SIZES[ICON_SIZE_COUNT] = {16, 24, 32, 48, 64, 128, 256};

Canvas MakeIcon(int size)
{
    Canvas base = MakeCanvas(BASE, BASE, {0, 0, 0, 0});
    DrawSky(base);
    DrawSand(base);
    // The ship's cell has it level at rows 6..27: lifted 4 rows it flies clear of the sand.
    Canvas ship = SheetCell(1);
    for (int y = 0; y < BASE; y++)
        for (int x = 0; x < BASE; x++)
            if (!OutsideCorner(x, y - 4)) BlendPixel(base, x, y - 4, GetPixel(ship, x, y));
    return Resample(base, size);
}
