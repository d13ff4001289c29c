// contact_sheet.cpp — mock-ups of the game's screens made from the generated art, placed as
// the game places it (positions, scales, tints and texts), plus plates of every sprite and
// every font. It is how the art gets judged before the game runs; nothing here ships.
#include "contact_sheet.h"
#include "fonts.h"
#include "pictures.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Draws ten plates of 1280 x 1024 and pastes them into one picture, two across and five down.
// MakeContactSheet builds the pictures and fonts once into an Art, which the plate functions read
// but never change. Texture drawing goes through DrawTex, with Sprite as its shortcut for sheet
// cells, and lettering goes through Text. Within a plate the order of calls is the stacking order:
// backdrop first, then sand and bins, sprites, and last the score and help lines. Positions are
// plain panel pixels, so a plate function knows nothing of where its panel lands.
const int PANEL_W = 1280, PANEL_H = 1024, PAD = 16;
const Rgba WHITE_C = {255, 255, 255, 255}, BLACK_C = {0, 0, 0, 255}, GRAY_C = {130, 130, 130, 255};
const Rgba YELLOW_C = {253, 249, 0, 255}, ORANGE_C = {255, 161, 0, 255};
// Indexed by the cell values of the sand grid in Field: 0 is an empty cell, 1 to 3 are also the
// colours of the three bins from left to right, and 4 occurs only in the loose sand.
const Rgba PALETTE[5] = {{0, 0, 0, 0}, {22, 230, 255, 255}, {255, 161, 0, 255}, {0, 158, 47, 255}, {127, 106, 79, 255}};

struct Art {
    Canvas sheet, frame, moai, aura, stars, clouds, stripes, logo, titleBg, summaryBg, box;
    Canvas emoji[4];
    PixelFont main, square, buck, spare;
};

// The factor is clamped to 0..1 and then scales the alpha the colour already has, so fades
// multiply: 0.75 on an opaque colour gives alpha 191, and fading that again lowers it further.
Rgba Fade(Rgba c, float a) { return {c.r, c.g, c.b, (uint8_t)(255 * std::fmin(1.0f, std::fmax(0.0f, a)) * c.a / 255)}; }

// h is in degrees, s and v in 0..1. Each channel runs the same formula with its own offset: for
// Hsv(60, 1, 1), offsets 5 and 3 give k = 0 and so 255, offset 1 gives k = 1 and so 0, which is
// yellow.
Rgba Hsv(float h, float s, float v)
{
    auto chan = [&](float n) {
        float k = std::fmod(n + h / 60.0f, 6.0f);
        k = std::fmax(0.0f, std::fmin(std::fmin(k, 4.0f - k), 1.0f));
        return (uint8_t)((v - v * s * k) * 255.0f);
    };
    return {chan(5), chan(3), chan(1), 255};
}

// A texture region drawn at (dx, dy) with any scale, nearest sampling, optional wrap and mirror.
void DrawTex(Canvas &dst, const Canvas &src, float sx, float sy, float sw, float sh, float dx, float dy,
             float scale, Rgba tint, bool additive = false)
{
    // A negative sw asks for a mirrored region; sx still names its left edge, so only the width's
    // sign changes. The texture must not be empty, because its size is the divisor in the wrap
    // below.
    bool mirror = sw < 0;
    float w = std::fabs(sw) * scale, h = sh * scale;
    // The loop covers the whole target box even where it leaves the canvas; callers rely on this
    // with negative positions, and the clipped pixel calls drop what lies outside.
    for (int y = (int)std::floor(dy); y < (int)std::ceil(dy + h); y++)
        for (int x = (int)std::floor(dx); x < (int)std::ceil(dx + w); x++) {
            // Sampling at the pixel's centre keeps texels even: at scale 3 and dx 0, x = 2 gives u
            // = 0.83 and texel 0, while x = 3 gives 1.17 and texel 1. Rounding the box outwards
            // can add pixels whose centre is outside the region, hence the test that follows.
            float u = (x + 0.5f - dx) / scale, v = (y + 0.5f - dy) / scale;
            if (u < 0 || v < 0 || u >= std::fabs(sw) || v >= sh) continue;
            if (mirror) u = std::fabs(sw) - u;
            // The remainder of a negative number is negative in C++, so the width is added and the
            // remainder taken again: in a texture 32 wide, -1 becomes 31 and the picture repeats
            // in both directions.
            int px = ((int)std::floor(sx + u) % src.width + src.width) % src.width;
            int py = ((int)std::floor(sy + v) % src.height + src.height) % src.height;
            Rgba p = GetPixel(src, px, py);
            p = {(uint8_t)(p.r * tint.r / 255), (uint8_t)(p.g * tint.g / 255), (uint8_t)(p.b * tint.b / 255),
                 (uint8_t)(p.a * tint.a / 255)};
            if (!additive) {
                BlendPixel(dst, x, y, p);
                continue;
            }
            // Additive drawing adds the source colour weighted by its alpha, stops at 255 instead
            // of wrapping round, and leaves the destination's alpha as it was.
            Rgba d = GetPixel(dst, x, y);
            auto add = [&](uint8_t a, uint8_t b) { return (uint8_t)std::fmin(255.0f, a + b * p.a / 255.0f); };
            SetPixel(dst, x, y, {add(d.r, p.r), add(d.g, p.g), add(d.b, p.b), d.a});
        }
}

// One entity as the playfield draws it: centred on (x, y), cell of the sheet, optional mirror.
void Sprite(Canvas &dst, const Art &a, int col, float x, float y, float scale, Rgba tint, bool flip = false)
{
    // Half a cell is 16 texels, so subtracting 16 * scale puts the cell's centre on (x, y); at
    // scale 3 the sprite reaches 48 pixels each way.
    DrawTex(dst, a.sheet, col * 32.0f, 0, flip ? -32.0f : 32.0f, 32, x - 16 * scale, y - 16 * scale, scale, tint);
}

// Positions are cut to whole pixels here, so callers can compute in fractions and the glyphs still
// land on the pixel grid.
void Text(Canvas &c, const PixelFont &f, const std::string &t, float x, float y, int size, int spacing, Rgba tint)
{
    DrawText(c, f, t, (int)x, (int)y, size, spacing, tint);
}

void TextCentred(Canvas &c, const PixelFont &f, const std::string &t, float cx, float y, int size, int spacing, Rgba tint)
{
    Text(c, f, t, cx - MeasureText(f, t, size, spacing) / 2.0f, y, size, spacing, tint);
}

// Dividing by h - 1 makes the last row exactly the bottom colour; h must therefore be at least 2.
// Rows are blended, so a translucent end lets the picture below show through.
void Gradient(Canvas &c, int x, int y, int w, int h, Rgba top, Rgba bottom)
{
    for (int j = 0; j < h; j++) BlendRect(c, x, y + j, w, 1, Mix(top, bottom, j / (float)(h - 1)));
}

void HelpLine(Canvas &c, const Art &a, const std::string &left, const std::string &right)
{
    // Both texts keep a margin of 9 pixels: this one from the bottom edge, and the right-hand text
    // by ending at 1271 = 1280 - 9. Shadows are drawn first, 3 pixels down and right, so that the
    // white text covers them.
    int y = 1024 - a.square.height * 3 - 9;
    int wr = MeasureText(a.square, right, 3, 3);
    Text(c, a.square, left, 12, y + 3, 3, 3, Fade(BLACK_C, 0.75f));
    Text(c, a.square, left, 9, y, 3, 3, WHITE_C);
    Text(c, a.square, right, 1271 - wr + 3, y + 3, 3, 3, Fade(BLACK_C, 0.75f));
    Text(c, a.square, right, 1271 - wr, y, 3, 3, WHITE_C);
}

void Backdrop(Canvas &c, const Art &a, bool warning)
{
    DrawTex(c, a.stars, 0, 0, a.stars.width, a.stars.height, -1000, -1000, 3, WHITE_C);
    // At scale 2 the region is 2560 pixels wide, so starting at -1280 it ends exactly at the right
    // edge and its right half is visible. The stripes below use the same placement.
    DrawTex(c, a.clouds, 0, 0, 1280, 256, -1280, 512, 2, Fade(WHITE_C, 0.75f));
    if (!warning) return;
    DrawTex(c, a.stripes, 0, 0, 1280, 32, -1280, 200, 2, Fade(ORANGE_C, 0.75f));
    TextCentred(c, a.main, "W  A  R  N  I  N  G", 640, 208, 3, 3, WHITE_C);
    TextCentred(c, a.main, "7", 640, 130, 12, 12, Fade(YELLOW_C, 0.5f));
}

// Sand piled along the floor, and three bins with their frames and revealed picture.
void Field(Canvas &c, const Art &a, const int fillRows[3])
{
    // The grid has 6-pixel cells: 214 columns make 1284 pixels, just over the panel's width, and
    // 100 rows starting at y = 424 end at 1024. Being static, it keeps the previous panel's sand,
    // so it has to be cleared on each call.
    static int sand[100][214];
    for (int r = 0; r < 100; r++)
        for (int col = 0; col < 214; col++) sand[r][col] = 0;
    for (int col = 0; col < 214; col++) {
        // The two waves give a pile of about -2 to 18 cells; a column whose height is zero or less
        // gets no sand. Dividing the hash inputs by 9 and 5 gives neighbouring cells one colour,
        // in patches 9 wide and 5 high.
        float hgt = 8 + 6 * std::sin(col * 0.07f) + 4 * std::sin(col * 0.23f + 1);
        for (int r = 99; r > 99 - hgt; r--) sand[r][col] = 1 + (int)(Hash01(col / 9, r / 5, 77) * 4);
    }
    for (int b = 0; b < 3; b++) {
        // The bins start at columns 46, 99 and 152 and are 17 cells wide, walls included. The pile
        // is cleared from row 64 down, 8 rows above the frame's top, before the bin gets its own
        // sand.
        int left = (276 + 318 * b) / 6;
        for (int r = 64; r < 100; r++)
            for (int col = left; col <= left + 16; col++) sand[r][col] = 0;
        // Filling grows upwards from row 98, leaving row 99 to the frame's bottom and the outer
        // columns to its walls. A value of 27 fills rows 72 to 98, the full inside; 14 fills rows
        // 85 to 98.
        for (int r = 99 - fillRows[b]; r < 99; r++)
            for (int col = left + 1; col <= left + 15; col++) sand[r][col] = b + 1;
    }
    for (int r = 0; r < 100; r++)
        for (int col = 0; col < 214; col++)
            if (sand[r][col]) FillRect(c, 6 * col, 424 + 6 * r, 6, 6, PALETTE[sand[r][col]]);
    for (int b = 0; b < 3; b++) {
        DrawTex(c, a.frame, 0, 0, 17, 28, 276 + 318 * b, 856, 6, PALETTE[b + 1]);
        int left = (276 + 318 * b) / 6;
        // The picture replaces sand cell by cell: one texel at scale 6 covers exactly one cell,
        // and row k of the picture belongs to grid row 72 + k. A half-filled bin thus reveals the
        // lower part. The texture holds the three bins' pictures side by side, 15 columns each.
        for (int k = 0; k < 27; k++)
            for (int cc = 0; cc < 15; cc++)
                if (sand[72 + k][left + 1 + cc])
                    DrawTex(c, a.moai, 15 * b + cc, k, 1, 1, 282 + 318 * b + 6 * cc, 856 + 6 * k, 6, WHITE_C);
    }
}

void Hud(Canvas &c, const Art &a, int launches, int score)
{
    Gradient(c, 0, 3, 1280, 140, ORANGE_C, {0, 0, 0, 0});
    char digits[16], both[32];
    std::snprintf(digits, sizeof digits, "%08d", score);
    // This joined string is only measured, never drawn. It tells where the label must start for
    // label and digits to end together 10 pixels from the right edge, while the two are drawn
    // separately in different colours.
    std::snprintf(both, sizeof both, "SCORE %08d", score);
    Text(c, a.main, "LAUNCHES", 10, 10, 3, 3, YELLOW_C);
    // Pads to four digits, so 12 becomes 0012. launches must not need more than four characters,
    // or the count of zeros would go negative and turn into a huge size.
    Text(c, a.main, std::string(4 - std::to_string(launches).size(), '0') + std::to_string(launches), 230, 10, 3, 3, WHITE_C);
    Text(c, a.main, "SCORE", 1280 - MeasureText(a.main, both, 3, 3) - 10, 10, 3, 3, YELLOW_C);
    Text(c, a.main, digits, 1280 - MeasureText(a.main, digits, 3, 3) - 10, 10, 3, 3, WHITE_C);
}

void PlayPanel(Canvas &c, const Art &a)
{
    Backdrop(c, a, true);
    const int fill[3] = {27, 14, 6};
    Field(c, a, fill);
    // the ship firing to the right, its flame behind, two shots in flight
    Sprite(c, a, 2, 200 - 96, 600 - 48, 3, Fade(ORANGE_C, 0.6f));
    Sprite(c, a, 4, 200, 600 - 48, 3, WHITE_C);
    // Each shot is the same cell added nine times at these pixel offsets with a tenth of its
    // strength. Where the copies overlap they sum to nearly full brightness, and the edges,
    // reached by fewer copies, stay dim like a glow.
    const int taps[9][2] = {{0, 0}, {-3, 0}, {0, -3}, {3, 0}, {0, 3}, {-2, 3}, {0, 1}, {2, 3}, {0, 5}};
    for (float sx : {300.0f, 420.0f})
        for (auto &t : taps)
            DrawTex(c, a.sheet, 96, 0, 32, 32, sx - 64 + t[0], 601 - 64 - 20 + 12 - 64 + t[1], 4, Fade(WHITE_C, 0.1f), true);
    // a wave of each colour, one coming from each side
    for (int i = 0; i < 4; i++) Sprite(c, a, 7, 620 + 100 * i, 330 + 30 * std::sin(i * 0.5f), 3, PALETTE[1]);
    for (int i = 0; i < 3; i++) Sprite(c, a, 8, 700 + 110 * i, 480 + 25 * std::sin(i * 0.9f), 3, PALETTE[2], true);
    for (int i = 0; i < 3; i++) Sprite(c, a, 9, 260 + 100 * i, 260 + 20 * std::sin(i * 0.9f), 3, PALETTE[3]);
    // a bomber in its aura, a YO! block, debris and falling grains
    DrawTex(c, a.aura, 0, 0, 64, 64, 1050 - 96, 190 - 96, 3, Fade(WHITE_C, 0.55f));
    Sprite(c, a, 13, 1050, 190, 3, WHITE_C);
    Sprite(c, a, 5, 560, 160, 3, Hsv(200, 1, 1));
    for (int i = 0; i < 5; i++) Sprite(c, a, 6, 860 + 30 * i, 400 + 17 * (i % 3), 3, PALETTE[2]);
    // Grain positions come from the hash with fixed seeds, one for x and one for y through the
    // second argument, so the picture is the same on each run.
    for (int i = 0; i < 40; i++)
        FillRect(c, 600 + (int)(Hash01(i, 1, 9) * 80), 520 + (int)(Hash01(i, 2, 9) * 200), 6, 6, PALETTE[2]);
    // a launched container rising with its two flames
    DrawTex(c, a.moai, 0, 0, 15, 27, 324 - 45, 700 - 162, 6, WHITE_C);
    // The container above is 162 pixels high and ends at y = 700; the flames, 96 high and centred
    // at 751, begin 3 pixels below it. The yellow one is blended over the orange.
    Sprite(c, a, 10, 324, 700 + 99 - 48, 3, Fade(ORANGE_C, 0.6f));
    Sprite(c, a, 11, 324, 700 + 99 - 48, 3, Fade(YELLOW_C, 0.5f));
    Hud(c, a, 1, 48525);
    HelpLine(c, a, "ARROWS/WASD - MOVE", "Z - FIRE      X - FLIP");
}

// A message box as the game lays it out: words wrapped at 90% of the width, text size 4.
void MessageBox(Canvas &c, const Art &a, const std::string &text)
{
    const float cx = 640, cy = 170, w = 1152, h = 204, k = 4;
    float bx = cx - w / 2, by = cy - h / 2;
    DrawTex(c, a.box, 0, 0, 128, 16, bx + 3, by + 3, (w - 6) / 128.0f, Fade(WHITE_C, 0.9f));
    // The border is four nested one-pixel outlines, each a step further in, so it stays inside the
    // box.
    for (int t = 0; t < 4; t++) {
        FillRect(c, (int)bx, (int)by + t, (int)w, 1, WHITE_C);
        FillRect(c, (int)bx, (int)(by + h) - 1 - t, (int)w, 1, WHITE_C);
        FillRect(c, (int)bx + t, (int)by, 1, (int)h, WHITE_C);
        FillRect(c, (int)(bx + w) - 1 - t, (int)by, 1, (int)h, WHITE_C);
    }
    std::vector<std::string> words;
    std::string cur;
    for (char ch : text) {
        // Commas separate words just as spaces do and are not drawn. The empty check keeps a comma
        // followed by a space from producing an empty word.
        if (ch == ' ' || ch == ',') {
            if (!cur.empty()) words.push_back(cur);
            cur.clear();
        } else cur += ch;
    }
    if (!cur.empty()) words.push_back(cur);
    float limit = w * 0.9f, sw = MeasureText(a.main, " ", 4, 4), lh = a.main.height * k, line = 0;
    // The first pass only counts line breaks, because the block's height is needed before its
    // first line can be placed. The drawing loop must apply the same test, or text and centring
    // would disagree. A first word wider than the limit counts as a break too.
    int breaks = 0;
    for (auto &wd : words) {
        float ww = MeasureText(a.main, wd, 4, 4);
        if (line + ww > limit) breaks++, line = ww + sw;
        else line += ww + sw;
    }
    // Lines are 1.25 line heights apart, with no gap after the last: one break makes a block 2.25
    // line heights tall. Wrapped text starts at a 5% left margin; a single line is centred
    // instead.
    float sx = bx + w * 0.05f, top = by + (h - ((breaks + 1) * lh + 0.25f * lh * breaks)) / 2;
    if (breaks == 0) {
        sx = bx + w / 2 - MeasureText(a.main, text, 4, 4) / 2.0f;
        top = by + h / 2 - lh / 2;
    }
    int n = 0;
    line = 0;
    for (auto &wd : words) {
        float ww = MeasureText(a.main, wd, 4, 4);
        if (line + ww > limit) {
            n++;
            Text(c, a.main, wd, sx, top + 1.25f * lh * n, 4, 4, WHITE_C);
            line = ww + sw;
        } else {
            Text(c, a.main, wd, sx + line, top + 1.25f * lh * n, 4, 4, WHITE_C);
            line += ww + sw;
        }
    }
}

void TutorialPanel(Canvas &c, const Art &a)
{
    Backdrop(c, a, false);
    // These show the bins' extremes: nearly empty, completely full with the picture revealed, and
    // empty with the frame alone.
    const int fill[3] = {3, 27, 0};
    Field(c, a, fill);
    Sprite(c, a, 2, 900 + 96, 500 - 48, 3, Fade(ORANGE_C, 0.7f), true);
    Sprite(c, a, 1, 900, 500 - 48, 3, WHITE_C, true);
    Sprite(c, a, 5, 300, 420, 3, Hsv(320, 1, 1));
    Sprite(c, a, 5, 420, 420, 3, Hsv(60, 1, 1));
    MessageBox(c, a, "GAME ENDS WHEN ALL BINS ARE COVERED UP WITH SAND");
    float x0 = 640 - MeasureText(a.main, "CONTAINER LAUNCH", 6, 6) / 2.0f;
    Text(c, a.main, "CONTAINER LAUNCH", x0 + 6, 108.4f + 300, 6, 6, GRAY_C);
    Text(c, a.main, "CONTAINER LAUNCH", x0, 102.4f + 300, 6, 6, ORANGE_C);
    float x1 = 640 - MeasureText(a.main, "10000 POINTS", 4, 4) / 2.0f;
    Text(c, a.main, "10000 POINTS", x1 + 4, 229.28f + 300, 4, 4, GRAY_C);
    Text(c, a.main, "10000 POINTS", x1, 225.28f + 300, 4, 4, YELLOW_C);
    Hud(c, a, 12, 1234567);
    HelpLine(c, a, "ANALOG STICK 1 - MOVE", "TOP BUTTON - FIRE       LEFT BUTTON - FLIP");
}

void TitlePanel(Canvas &c, const Art &a)
{
    DrawTex(c, a.titleBg, 0, 0, a.titleBg.width, a.titleBg.height, 0, 0, 3, WHITE_C);
    for (int k = 0; k < 4; k++) {
        // A frozen moment of the orbit, in degrees: the four faces are 90 apart sideways and 45
        // apart in their bobbing. For k = 0, the bob is 50 * cos(120) = -25, which puts the face
        // at y = 325 with opacity 0.25; lower faces are more solid.
        float spinB = 40 + 90 * k, spinA = 3 * 40 + 45 * k;
        float x = 640 + 422.4f * std::sin((spinB) * 0.0174533f) - a.emoji[k].width / 2.0f;
        float cc = 50 * std::cos(spinA * 0.0174533f);
        DrawTex(c, a.emoji[k], 0, 0, a.emoji[k].width, a.emoji[k].height, x, 350 + cc, 1, Fade(WHITE_C, (cc + 50) / 100));
    }
    // At scale 2 half the drawn width equals the logo's own width, so subtracting that width
    // centres it.
    DrawTex(c, a.logo, 0, 0, a.logo.width, a.logo.height, 640 - a.logo.width, 250, 2, Fade(ORANGE_C, 0.65f));
    const char *items[3] = {"START GAME", "TUTORIAL", "EXIT"};
    for (int i = 0; i < 3; i++) {
        float y = 677.04f + 102 * i;
        bool chosen = i == 0;
        BlendRect(c, 320, (int)y, 640, 73, chosen ? Fade(Hsv(280, 1, 1), 0.9f) : Fade(BLACK_C, 0.5f));
        TextCentred(c, a.main, items[i], 644, y + 14, 3, 10, BLACK_C);
        TextCentred(c, a.main, items[i], 640, y + 10, 3, 10, chosen ? WHITE_C : GRAY_C);
    }
    Gradient(c, 0, 0, 1280, 60, Fade(BLACK_C, 0.75f), Fade(BLACK_C, 0.25f));
    std::string ticker = "TOP SCORE: 00000666 BY QWT                            ";
    int tw = MeasureText(a.main, ticker, 3, 3);
    // Two copies laid end to end keep the bar filled when the first has moved left; the trailing
    // spaces in the text are the gap between them.
    for (int i = 0; i < 2; i++) Text(c, a.main, ticker, -200 + tw * i, (60 - a.main.height * 3) / 2, 3, 3, WHITE_C);
    HelpLine(c, a, "ARROWS/WASD - MOVE         Z - SELECT", "J/K - JOYSTICK/KEYBOARD");
}

void SummaryPanel(Canvas &c, const Art &a)
{
    // At scale 2.5 nearest sampling makes texels alternately 2 and 3 pixels wide, so this
    // background is less even than those at whole scales.
    DrawTex(c, a.summaryBg, 0, 0, a.summaryBg.width, a.summaryBg.height, 0, 0, 2.5f, WHITE_C);
    TextCentred(c, a.main, "G A M E   O V E R", 648, 33.6f, 6, 6, BLACK_C);
    TextCentred(c, a.main, "G A M E   O V E R", 640, 25.6f, 6, 6, WHITE_C);
    for (int y : {184, 332, 460, 588, 716}) BlendRect(c, 128, y, 1024, 102, Fade(BLACK_C, 0.65f));
    TextCentred(c, a.main, "FINAL SCORE   48525", 640, 210, 3, 3, Hsv(185, 1, 1));
    const char *labels[4] = {"CONTAINERS LAUNCHED", "ENEMIES SHOT", "ENEMIES ESCAPED", "YO BLOCKS SHOT"};
    const char *values[4] = {"3", "214", "17", "2"};
    for (int i = 0; i < 4; i++) {
        Text(c, a.main, labels[i], 192, 358 + 128 * i, 3, 3, Hsv(40, 1, 1));
        // Values are right-aligned at 1088, which leaves the same 64 pixels inside the bar as the
        // labels have at 192. The text rows follow the bars, 26 pixels below each top: 358 for the
        // bar at 332.
        Text(c, a.main, values[i], 1088 - MeasureText(a.main, values[i], 3, 3), 358 + 128 * i, 3, 3, Hsv(64, 1, 1));
    }
    TextCentred(c, a.main, "[ PRESS 'Z' TO CONTINUE ]", 643, 962, 3, 3, BLACK_C);
    TextCentred(c, a.main, "[ PRESS 'Z' TO CONTINUE ]", 640, 959, 3, 3, WHITE_C);
    HelpLine(c, a, "ARROWS/WASD - MOVE", "Z - FIRE      X - FLIP");
}

void InitialsPanel(Canvas &c, const Art &a)
{
    DrawTex(c, a.summaryBg, 0, 0, a.summaryBg.width, a.summaryBg.height, 0, 0, 2.5f, WHITE_C);
    const char *shown[3] = {"Q", "W", "_"};
    for (int i = 0; i < 3; i++) Text(c, a.main, shown[i], 360 + 200 * i, 350, 10, 1, YELLOW_C);
    TextCentred(c, a.main, "ENTER INITIALS TO CONTINUE", 643, 962, 3, 3, Fade(BLACK_C, 0.8f));
    TextCentred(c, a.main, "ENTER INITIALS TO CONTINUE", 640, 959, 3, 3, Fade(WHITE_C, 0.8f));
    HelpLine(c, a, "ARROWS/WASD - MOVE", "Z - FIRE      X - FLIP");
}

// Every sprite cell at scale 3, plain and in its game tints, and the smaller pictures.
void SpritePlate(Canvas &c, const Art &a)
{
    FillRect(c, 0, 0, PANEL_W, PANEL_H, {10, 10, 30, 255});
    for (int col = 0; col < 14; col++) {
        // Seven cells to a row: cell 9 lands in column 2 of row 1, at (370, 130).
        int x = 10 + (col % 7) * 180, y = 10 + (col / 7) * 120;
        FillRect(c, x, y, 96, 96, {24, 24, 54, 255});
        DrawTex(c, a.sheet, col * 32, 0, 32, 32, x, y, 3, WHITE_C);
        Text(c, a.main, std::to_string(col), x + 100, y, 2, 2, GRAY_C);
    }
    const Rgba tints[] = {PALETTE[1], PALETTE[2], PALETTE[3]};
    for (int i = 0; i < 3; i++) {
        Sprite(c, a, 7 + i, 60 + 110 * i, 320, 3, tints[i]);
        // The index shifted by one pairs each sprite with a second colour, mirrored, so one plate
        // shows both directions and two tints.
        Sprite(c, a, 7 + i, 60 + 110 * i, 420, 3, tints[(i + 1) % 3], true);
        Sprite(c, a, 6, 60 + 110 * i, 520, 3, tints[i]);
    }
    for (int i = 0; i < 6; i++) Sprite(c, a, 5, 400 + 100 * i, 320, 3, Hsv(60.0f * i, 1, 1));
    for (int i = 0; i < 3; i++) {
        Sprite(c, a, 10 + i, 400 + 100 * i, 440, 3, ORANGE_C);
        Sprite(c, a, 10 + i, 700 + 100 * i, 440, 3, YELLOW_C);
    }
    Sprite(c, a, 2, 1100, 320, 3, ORANGE_C);
    Sprite(c, a, 3, 1100, 440, 4, WHITE_C);
    DrawTex(c, a.moai, 0, 0, 45, 27, 20, 600, 6, WHITE_C);
    DrawTex(c, a.aura, 0, 0, 64, 64, 320, 600, 3, WHITE_C);
    Sprite(c, a, 13, 320 + 96, 600 + 96, 3, WHITE_C);
    for (int i = 0; i < 4; i++) DrawTex(c, a.emoji[i], 0, 0, 128, 128, 540 + 140 * i, 600, 1, WHITE_C);
    DrawTex(c, a.box, 0, 0, 128, 16, 20, 800, 4, WHITE_C);
    DrawTex(c, a.stripes, 0, 0, 320, 32, 560, 800, 2, Fade(ORANGE_C, 0.75f));
    for (int i = 0; i < 3; i++) DrawTex(c, a.frame, 0, 0, 17, 28, 20 + 120 * i, 860 - 0, 3, PALETTE[i + 1]);
    DrawTex(c, a.clouds, 0, 0, 640, 64, 560, 880, 1, WHITE_C);
}

// Each font: its 95 glyphs at 3x, the game's texts at 3x and 4x, and a line at 12x.
void FontPlate(Canvas &c, const PixelFont &f, const char *name, int y0)
{
    Text(c, f, name, 10, y0, 3, 3, {255, 200, 90, 255});
    int y = y0 + f.height * 3 + 12;
    std::string all;
    // Characters 32 to 126 are the 95 printable ASCII codes. They are split after 48, so the first
    // line ends with O and the second begins with P.
    for (int ch = 32; ch < 127; ch++) all += (char)ch;
    Text(c, f, all.substr(0, 48), 10, y, 3, 3, WHITE_C);
    Text(c, f, all.substr(48), 10, y + f.height * 3 + 6, 3, 3, WHITE_C);
    y += 2 * (f.height * 3 + 6) + 6;
    const char *texts[] = {"USE THE ARROW KEYS, WASD, OR A GAMEPAD TO MOVE", "EACH BIN HAS A SINGLE COLOR. PAY ATTENTION",
                           "SHOOT YO! BLOCKS TO ERASE BUILDUP AND DIRT", "[ PRESS 'Z' TO CONTINUE ]   J/K - JOYSTICK/KEYBOARD"};
    for (const char *t : texts) {
        Text(c, f, t, 10, y, 3, 3, WHITE_C);
        y += f.height * 3 + 6;
    }
    Text(c, f, "TOP SCORE: 00000666 BY QWT", 10, y, 4, 4, YELLOW_C);
    y += f.height * 4 + 6;
    Text(c, f, "YO! 10000", 10, y, 12, 12, ORANGE_C);
}

}  // namespace

Canvas MakeContactSheet()
{
    Art a;
    a.sheet = MakeSpriteSheet();
    a.frame = MakeBinFrame();
    a.moai = MakeBinPicture();
    a.aura = MakeAura();
    a.stars = MakeStars();
    a.clouds = MakeClouds();
    a.stripes = MakeStripes();
    a.logo = MakeTitleLogo();
    a.titleBg = MakeTitleBackground();
    a.summaryBg = MakeSummaryBackground();
    a.box = MakeBoxTexture();
    // MakeEmoji is called with 1 to 4, while the array counts from 0.
    for (int i = 0; i < 4; i++) a.emoji[i] = MakeEmoji(i + 1);
    a.main = BuildFont(FONT_MAIN);
    a.square = BuildFont(FONT_SQUARE);
    a.buck = BuildFont(FONT_BUCK);
    a.spare = BuildFont(FONT_SPARE);

    void (*panels[6])(Canvas &, const Art &) = {PlayPanel, TutorialPanel, TitlePanel, SummaryPanel, InitialsPanel, SpritePlate};
    // The size is 2608 x 5216: two panels and three gaps across, five panels and six gaps down.
    // Adding a plate means changing this, the array size and the loop bound together.
    Canvas sheet = MakeCanvas(2 * PANEL_W + 3 * PAD, 5 * (PANEL_H + PAD) + PAD, {40, 40, 48, 255});
    for (int i = 0; i < 6; i++) {
        // Each panel is drawn on its own canvas so that its edges clip what overshoots, such as
        // the clouds, before it is copied next to the others. Panel 3 goes to (1312, 1056).
        Canvas panel = MakeCanvas(PANEL_W, PANEL_H, BLACK_C);
        panels[i](panel, a);
        BlitScaled(sheet, panel, PAD + (i % 2) * (PANEL_W + PAD), PAD + (i / 2) * (PANEL_H + PAD), 1);
    }
    const PixelFont *fonts[4] = {&a.main, &a.square, &a.buck, &a.spare};
    const char *names[4] = {"noop_01 (main)", "3x_square (help)", "7x_buck", "c_font"};
    for (int i = 0; i < 4; i++) {
        Canvas plate = MakeCanvas(PANEL_W, PANEL_H, {10, 10, 30, 255});
        FontPlate(plate, *fonts[i], names[i], 10);
        // The six panels fill rows 0 to 2, so the font plates start at row 3.
        BlitScaled(sheet, plate, PAD + (i % 2) * (PANEL_W + PAD), PAD + (3 + i / 2) * (PANEL_H + PAD), 1);
    }
    return sheet;
}
