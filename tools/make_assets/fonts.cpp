// fonts.cpp — the four image fonts, each a different rendering of the one alphabet.
//
// The image layout is the one raylib's LoadFont reads: glyph boxes in rows on a MAGENTA
// ground, the space first, a gap of one key pixel left of every glyph and above every row.
// Glyph boxes are filled with transparent pixels (never MAGENTA) so that each glyph's width
// can be measured along its top line.
#include "fonts.h"

namespace {

const Rgba WHITE_INK = {255, 255, 255, 255};
const Rgba MAGENTA_KEY = {255, 0, 255, 255};
const Rgba CLEAR = {0, 0, 0, 0};
const int GAP = 1;
const int GLYPHS_PER_ROW = 16;

// Bold forms of the glyphs whose strokes stand one pixel apart, which the smear of the main
// font would run together. Rows 0 to 6; '#' set.
struct BoldGlyph {
    char character;
    const char *rows[7];
};

const BoldGlyph MAIN_BOLD[] = {
    {'0', {".####.", "##..##", "##.###", "###.##", "##..##", "##..##", ".####."}},
    {'M', {"##...##", "###.###", "#######", "##.#.##", "##...##", "##...##", "##...##"}},
    {'N', {"##..##", "###.##", "######", "##.###", "##..##", "##..##", "##..##"}},
    {'W', {"##...##", "##...##", "##...##", "##.#.##", "#######", "###.###", "##...##"}},
    {'Q', {".####.", "##..##", "##..##", "##..##", "##.###", "##.##.", ".##.##"}},
    {'m', {".......", ".......", "######.", "##.#.##", "##.#.##", "##.#.##", "##.#.##"}},
    {'w', {".......", ".......", "##...##", "##...##", "##.#.##", "#######", ".##.##."}},
    {'#', {".##.##.", ".##.##.", "#######", ".##.##.", "#######", ".##.##.", ".##.##."}},
    {'$', {"..##..", ".#####", "##....", ".####.", "....##", "#####.", "..##.."}},
    {'%', {"##..##", "##.##.", "...##.", "..##..", ".##...", ".##.##", "##..##"}},
    {'&', {".###...", "##.##..", "##.##..", ".###...", "##.####", "##..##.", ".###.##"}},
    {'@', {".#####.", "##...##", "....###", ".######", "##..###", "##..###", ".#####."}},
    {'~', {".......", ".......", ".###.##", "##.###.", ".......", ".......", "......."}},
};

Rgba MainInk(int y) { return y < 10 ? WHITE_INK : Rgba{214, 218, 228, 255}; }

// Tall bold letters: every grid pixel becomes a 1 x 2 block smeared one pixel to the right,
// so strokes are two pixels wide and tall; the lower half is a shade darker, like chrome.
Canvas MainGlyph(int character, const BaseGlyph &g)
{
    const int h = 18;
    for (const BoldGlyph &b : MAIN_BOLD) {
        if (b.character != character) continue;
        int w = 0;
        while (b.rows[0][w]) w++;
        Canvas c = MakeCanvas(w, h, CLEAR);
        for (int y = 2; y < 16; y++)
            for (int x = 0; x < w; x++)
                if (b.rows[(y - 2) / 2][x] == '#') SetPixel(c, x, y, MainInk(y));
        return c;
    }
    Canvas c = MakeCanvas(g.colCount + 1, h, CLEAR);
    for (int y = 2; y < h; y++)
        for (int x = 0; x < c.width; x++) {
            int row = (y - 2) / 2;
            if (BaseBit(g, x, row) || BaseBit(g, x - 1, row)) SetPixel(c, x, y, MainInk(y));
        }
    return c;
}

bool RunOf2(const BaseGlyph &g, int x, int y, int dx, int dy)
{
    return BaseBit(g, x + dx, y + dy) && BaseBit(g, x + 2 * dx, y + 2 * dy);
}

// Small letters with squared corners: a cut corner between a horizontal and a vertical
// stroke (both at least two pixels long) is filled in. D, B and 8 keep their round corners,
// or squared they would read as O, 8 and B.
Canvas SquareGlyph(int character, const BaseGlyph &g)
{
    const bool keepRound = character == 'D' || character == 'B' || character == '8';
    const int h = 9;
    Canvas c = MakeCanvas(g.colCount, h, CLEAR);
    for (int row = 0; row < BASE_ROWS; row++)
        for (int x = 0; x < g.colCount; x++) {
            bool on = BaseBit(g, x, row);
            if (!on && !keepRound)
                for (int dx = -1; dx <= 1 && !on; dx += 2)
                    for (int dy = -1; dy <= 1 && !on; dy += 2)
                        on = RunOf2(g, x, row, dx, 0) && RunOf2(g, x, row, 0, dy) && !BaseBit(g, x + dx, row + dy);
            if (on) SetPixel(c, x, row + 1, WHITE_INK);
        }
    return c;
}

// Wide slab letters: every grid pixel two pixels wide, cream on top, with a dark drop shade.
Canvas BuckGlyph(const BaseGlyph &g)
{
    const int h = 10;
    Canvas c = MakeCanvas(g.colCount * 2 + 1, h, CLEAR);
    auto ink = [&](int x, int y) { return y >= 1 && y <= BASE_ROWS && BaseBit(g, x / 2, y - 1) && x < g.colCount * 2; };
    for (int y = 0; y < h; y++)
        for (int x = 0; x < c.width; x++) {
            if (ink(x, y)) SetPixel(c, x, y, y < 4 ? Rgba{255, 236, 190, 255} : WHITE_INK);
            else if (x >= 1 && y >= 1 && ink(x - 1, y - 1)) SetPixel(c, x, y, {48, 40, 56, 255});
        }
    return c;
}

// Smoothed double-size letters: the grid scaled by two with edge-directed smoothing, so
// diagonals and curves lose their stairs.
Canvas SpareGlyph(const BaseGlyph &g)
{
    const int h = 18;
    Canvas c = MakeCanvas(g.colCount * 2, h, CLEAR);
    for (int row = 0; row < BASE_ROWS; row++)
        for (int x = 0; x < g.colCount; x++) {
            bool p = BaseBit(g, x, row);
            bool a = BaseBit(g, x, row - 1), b = BaseBit(g, x + 1, row);
            bool l = BaseBit(g, x - 1, row), d = BaseBit(g, x, row + 1);
            bool e0 = (l == a && l != d && a != b) ? a : p;
            bool e1 = (a == b && a != l && b != d) ? b : p;
            bool e2 = (d == l && d != b && l != a) ? l : p;
            bool e3 = (b == d && b != a && d != l) ? d : p;
            int ox = 2 * x, oy = 1 + 2 * row;
            if (e0) SetPixel(c, ox, oy, WHITE_INK);
            if (e1) SetPixel(c, ox + 1, oy, WHITE_INK);
            if (e2) SetPixel(c, ox, oy + 1, WHITE_INK);
            if (e3) SetPixel(c, ox + 1, oy + 1, WHITE_INK);
        }
    return c;
}

}  // namespace

PixelFont BuildFont(FontStyle style)
{
    PixelFont f;
    for (int ch = 32; ch < 127; ch++) {
        BaseGlyph g = GetBaseGlyph(ch);
        switch (style) {
        case FONT_MAIN: f.glyphs.push_back(MainGlyph(ch, g)); break;
        case FONT_SQUARE: f.glyphs.push_back(SquareGlyph(ch, g)); break;
        case FONT_BUCK: f.glyphs.push_back(BuckGlyph(g)); break;
        case FONT_SPARE: f.glyphs.push_back(SpareGlyph(g)); break;
        }
    }
    f.height = f.glyphs[0].height;
    return f;
}

Canvas FontImage(const PixelFont &font)
{
    int rows = ((int)font.glyphs.size() + GLYPHS_PER_ROW - 1) / GLYPHS_PER_ROW;
    int width = 0;
    for (int r = 0; r < rows; r++) {
        int w = GAP;
        for (int i = r * GLYPHS_PER_ROW; i < (r + 1) * GLYPHS_PER_ROW && i < (int)font.glyphs.size(); i++)
            w += font.glyphs[i].width + GAP;
        width = w > width ? w : width;
    }
    width += 1;  // a key pixel after the widest row ends its last glyph inside the image
    Canvas c = MakeCanvas(width, GAP + rows * (font.height + GAP), MAGENTA_KEY);
    for (int r = 0; r < rows; r++) {
        int x = GAP, y = GAP + r * (font.height + GAP);
        for (int i = r * GLYPHS_PER_ROW; i < (r + 1) * GLYPHS_PER_ROW && i < (int)font.glyphs.size(); i++) {
            const Canvas &g = font.glyphs[i];
            for (int gy = 0; gy < g.height; gy++)
                for (int gx = 0; gx < g.width; gx++) SetPixel(c, x + gx, y + gy, GetPixel(g, gx, gy));
            x += g.width + GAP;
        }
    }
    return c;
}

int MeasureText(const PixelFont &font, const std::string &text, int scale, int spacing)
{
    int w = 0;
    for (size_t i = 0; i < text.size(); i++) {
        int index = (unsigned char)text[i] - 32;
        if (index < 0 || index >= 95) index = '?' - 32;
        w += font.glyphs[index].width * scale + (i + 1 < text.size() ? spacing : 0);
    }
    return w;
}

void DrawText(Canvas &c, const PixelFont &font, const std::string &text, int x, int y, int scale,
              int spacing, Rgba tint)
{
    for (unsigned char ch : text) {
        int index = ch - 32;
        if (index < 0 || index >= 95) index = '?' - 32;
        const Canvas &g = font.glyphs[index];
        BlitTinted(c, g, 0, 0, g.width, g.height, x, y, scale, tint);
        x += g.width * scale + spacing;
    }
}
