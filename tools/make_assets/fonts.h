// fonts.h — the alphabet, the four font styles and the image-font writer.
#ifndef MAKE_ASSETS_FONTS_H
#define MAKE_ASSETS_FONTS_H

#include "canvas.h"

#include <string>
#include <vector>

const int BASE_COLS = 5;
const int BASE_ROWS = 8;

// One character of the hand-drawn alphabet, trimmed to its width.
struct BaseGlyph {
    bool bits[BASE_ROWS][BASE_COLS];
    int firstCol;  // first column used
    int colCount;  // columns used (the glyph's width on the 5 x 8 grid)
};

BaseGlyph GetBaseGlyph(int character);                  // characters 32..126
bool BaseBit(const BaseGlyph &g, int col, int row);      // col counted from firstCol

enum FontStyle {
    FONT_MAIN,    // noop_01: tall and bold, two-tone, for every text on screen
    FONT_SQUARE,  // 3x_square: small with squared corners, for the controls help line
    FONT_BUCK,    // 7x_buck: wide slab letters with a drop shade
    FONT_SPARE    // c_font: smoothed double-size letters
};

struct PixelFont {
    int height = 0;                // glyph height in pixels: the font's base size
    std::vector<Canvas> glyphs;    // 95 glyphs, characters 32..126
};

PixelFont BuildFont(FontStyle style);
// The font in raylib's image-font layout: glyph rows on MAGENTA, gaps of one key pixel.
Canvas FontImage(const PixelFont &font);
// Text as the game draws it: glyph widths times scale plus spacing between glyphs.
int MeasureText(const PixelFont &font, const std::string &text, int scale, int spacing);
void DrawText(Canvas &c, const PixelFont &font, const std::string &text, int x, int y, int scale,
              int spacing, Rgba tint);

#endif
