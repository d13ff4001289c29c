// logo.cpp — the BRISKVANE logo: the alphabet's capitals doubled with edge smoothing, built up
// large, leaning forward, bevelled and extruded. Light greys, because the title tints it.
#include "fonts.h"
#include "pictures.h"

#include <vector>

namespace {

const int BLOCK_W = 5, BLOCK_H = 6;  // pixels per cell of the doubled letters
const int DEPTH = 6;                 // extrusion to the lower right
const int BEVEL = 2;
const int MARGIN = 4;
const float LEAN = 0.22f;  // pixels of forward lean per pixel of height

// The word on a grid of doubled, smoothed letters (the same smoothing as the spare font),
// with two empty cells between letters.
std::vector<std::vector<bool>> WordGrid(const char *word, int &cols)
{
    std::vector<std::vector<bool>> grid(14);
    for (const char *p = word; *p; p++) {
        BaseGlyph g = GetBaseGlyph(*p);
        for (int row = 0; row < 14; row++) {
            if (p != word) grid[row].insert(grid[row].end(), 2, false);
            for (int x = 0; x < g.colCount * 2; x++) {
                int bx = x / 2, by = row / 2;
                bool pp = BaseBit(g, bx, by);
                bool a = BaseBit(g, bx, by - 1), b = BaseBit(g, bx + 1, by);
                bool l = BaseBit(g, bx - 1, by), d = BaseBit(g, bx, by + 1);
                bool right = x % 2, lower = row % 2;
                bool v = pp;
                if (!right && !lower) v = (l == a && l != d && a != b) ? a : pp;
                if (right && !lower) v = (a == b && a != l && b != d) ? b : pp;
                if (!right && lower) v = (d == l && d != b && l != a) ? l : pp;
                if (right && lower) v = (b == d && b != a && d != l) ? d : pp;
                grid[row].push_back(v);
            }
        }
    }
    cols = (int)grid[0].size();
    return grid;
}

}  // namespace

Canvas MakeTitleLogo()
{
    int cols = 0;
    std::vector<std::vector<bool>> grid = WordGrid("BRISKVANE", cols);
    const int letterH = 14 * BLOCK_H;
    const int w = cols * BLOCK_W + (int)(letterH * LEAN) + DEPTH + 2 * MARGIN;
    const int h = letterH + DEPTH + 2 * MARGIN;
    Canvas logo = MakeCanvas(w, h, {0, 0, 0, 0});

    auto filled = [&](int px, int py) {
        if (py < 0 || py >= letterH || px < 0 || px >= cols * BLOCK_W) return false;
        return (bool)grid[py / BLOCK_H][px / BLOCK_W];
    };
    auto face = [&](int px, int py) {
        if (!filled(px, py - BEVEL) || !filled(px - BEVEL, py)) return Rgba{255, 255, 255, 255};
        if (!filled(px, py + BEVEL) || !filled(px + BEVEL, py)) return Rgba{172, 172, 184, 255};
        return py < letterH / 2 ? Rgba{238, 238, 242, 255} : Rgba{214, 214, 222, 255};
    };
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            for (int d = 0; d <= DEPTH; d++) {  // the face in front of its extrusion
                int py = y - MARGIN - d, shift = (int)((letterH - py) * LEAN);
                int px = x - MARGIN - d - shift;
                if (!filled(px, py)) continue;
                SetPixel(logo, x, y, d == 0 ? face(px, py) : Rgba{92, 84, 110, 255});
                break;
            }
    Outline(logo, 0, 0, w, h, {16, 10, 24, 255});
    return logo;
}
