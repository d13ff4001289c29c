// logo.cpp — the BRISKVANE logo: the alphabet's capitals built of bevelled blocks, leaning
// forward, with a dark extruded side. Light greys, because the title tints it orange.
#include "fonts.h"
#include "pictures.h"

namespace {

const int BLOCK = 11;   // pixels per grid pixel of a letter
const int DEPTH = 6;    // extrusion to the lower right
const int MARGIN = 4;
const float LEAN = 0.22f;  // pixels of forward lean per pixel of height

}  // namespace

Canvas MakeTitleLogo()
{
    const char *word = "BRISKVANE";
    int cols = 0;
    for (const char *p = word; *p; p++) cols += GetBaseGlyph(*p).colCount + 1;
    cols -= 1;
    const int letterH = 7 * BLOCK;
    const int w = cols * BLOCK + (int)(letterH * LEAN) + DEPTH + 2 * MARGIN;
    const int h = letterH + DEPTH + 2 * MARGIN;
    Canvas flat = MakeCanvas(w, h, {0, 0, 0, 0});

    // first pass: which pixels are letter, before the lean
    auto filled = [&](int px, int py) {
        if (py < 0 || py >= letterH || px < 0) return false;
        int gx = px / BLOCK, gy = py / BLOCK, x = 0;
        for (const char *p = word; *p; p++) {
            BaseGlyph g = GetBaseGlyph(*p);
            if (gx < x + g.colCount) return gx >= x && BaseBit(g, gx - x, gy);
            x += g.colCount + 1;
        }
        return false;
    };
    auto face = [&](int px, int py) {
        int bx = px % BLOCK, by = py % BLOCK;
        bool topEdge = by < 2 && !filled(px, py - BLOCK);
        bool leftEdge = bx < 2 && !filled(px - BLOCK, py);
        bool bottomEdge = by >= BLOCK - 2 && !filled(px, py + BLOCK);
        bool rightEdge = bx >= BLOCK - 2 && !filled(px + BLOCK, py);
        if (topEdge || leftEdge) return Rgba{255, 255, 255, 255};
        if (bottomEdge || rightEdge) return Rgba{176, 176, 186, 255};
        return py < letterH / 2 ? Rgba{236, 236, 240, 255} : Rgba{214, 214, 222, 255};
    };
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            for (int d = 0; d <= DEPTH; d++) {  // the face in front of its extrusion
                int py = y - MARGIN - d, shift = (int)((letterH - py) * LEAN);
                int px = x - MARGIN - d - shift;
                if (!filled(px, py)) continue;
                SetPixel(flat, x, y, d == 0 ? face(px, py) : Rgba{92, 84, 110, 255});
                break;
            }
        }
    Outline(flat, 0, 0, w, h, {16, 10, 24, 255});
    return flat;
}
