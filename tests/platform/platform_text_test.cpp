// Image fonts: glyph metrics read from a font picture, text measurement and glyph placement.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>
#include <string>
#include <unistd.h>

#include "platform_hooks.h"
#include "raylib.h"

namespace {

// A font picture in the image-font layout: 80 glyphs in 4 rows of 20 on a MAGENTA key, 2 key
// pixels left of and between glyphs, 1 above and between rows, glyphs 6 pixels high, glyph i
// 1 + i % 5 pixels wide (so '?' (index 31) and index 63 differ in width).
const int GLYPH_COUNT = 80, PER_ROW = 20, GAP_X = 2, GAP_Y = 1, GLYPH_HEIGHT = 6;

int GlyphWidth(int index) { return 1 + index % 5; }

Image MakeFontPicture(void)
{
    Image image = GenImageColor(104, GAP_Y + 4 * (GLYPH_HEIGHT + GAP_Y), MAGENTA);
    for (int i = 0; i < GLYPH_COUNT; i++) {
        int row = i / PER_ROW;
        int x = GAP_X;
        for (int j = row * PER_ROW; j < i; j++) x += GlyphWidth(j) + GAP_X;
        int y = GAP_Y + row * (GLYPH_HEIGHT + GAP_Y);
        ImageDrawRectangle(&image, x, y, GlyphWidth(i), GLYPH_HEIGHT, BLANK);
        ImageDrawPixel(&image, x, y + 2, WHITE);   // some ink below the top line
        // A key pixel inside the glyph below its top line: widths come from the top line only.
        if (i % 7 == 3 && GlyphWidth(i) >= 2) ImageDrawPixel(&image, x + GlyphWidth(i) - 1, y + 3, MAGENTA);
    }
    return image;
}

class PlatformTextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Image picture = MakeFontPicture();
        // Every test of the suite runs in its own process, possibly side by side: the process id
        // keeps one from reading the picture while another is writing it.
        path = std::string(testing::TempDir()) + std::to_string(getpid()) + "_platform_text_font.png";
        ASSERT_TRUE(ExportImage(picture, path.c_str()));
        UnloadImage(picture);
        font = LoadFont(path.c_str());
        unlink(path.c_str());
    }
    static void TearDownTestSuite() { UnloadFont(font); }
    static std::string path;
    static Font font;
};

std::string PlatformTextTest::path;
Font PlatformTextTest::font;

TEST_F(PlatformTextTest, GlyphRectanglesFollowThePicture)
{
    ASSERT_EQ(font.glyphCount, GLYPH_COUNT);
    EXPECT_EQ(font.baseSize, GLYPH_HEIGHT);
    EXPECT_EQ(font.glyphPadding, 0);
    struct Case { int index; float x, y, w; };
    const Case cases[] = {{0, 2, 1, 1}, {1, 5, 1, 2}, {3, 14, 1, 4}, {17, 84, 1, 3}, {19, 95, 1, 5},
                          {20, 2, 8, 1}, {21, 5, 8, 2}, {79, 95, 22, 5}};
    for (const Case &c : cases) {
        EXPECT_FLOAT_EQ(font.recs[c.index].x, c.x) << c.index;
        EXPECT_FLOAT_EQ(font.recs[c.index].y, c.y) << c.index;
        EXPECT_FLOAT_EQ(font.recs[c.index].width, c.w) << c.index;
        EXPECT_FLOAT_EQ(font.recs[c.index].height, GLYPH_HEIGHT) << c.index;
        EXPECT_EQ(font.glyphs[c.index].value, 32 + c.index);
        EXPECT_EQ(font.glyphs[c.index].advanceX, 0);
        EXPECT_EQ(font.glyphs[c.index].offsetX, 0);
    }
    // Key pixels are cleared in the glyph images; the ink stays.
    Image glyph = font.glyphs[3].image;
    ASSERT_EQ(glyph.width, 4);
    EXPECT_EQ(GetImageColor(glyph, 0, 2).a, 255);
    EXPECT_EQ(GetImageColor(glyph, 1, 0).a, 0);
}

// The gap between glyphs is not looked for: it is taken equal to the gap left of the first
// glyph, so a picture whose glyphs stand closer than that is read 1 pixel into each glyph.
TEST(PlatformText, GlyphGapIsTheLeftGap)
{
    // One row: left gap 2, three glyphs 3 wide, 1 key pixel between them, 1 above and below.
    Image picture = GenImageColor(2 + 3 * 3 + 2 * 1 + 2, 1 + 4 + 1, MAGENTA);
    for (int g = 0; g < 3; g++) ImageDrawRectangle(&picture, 2 + g * 4, 1, 3, 4, WHITE);
    Font font = LoadFontFromImage(picture, MAGENTA, 32);
    UnloadImage(picture);
    ASSERT_EQ(font.glyphCount, 3);
    EXPECT_EQ(font.baseSize, 4);
    const float xs[3] = {2, 7, 11}, widths[3] = {3, 2, 2};
    for (int g = 0; g < 3; g++) {
        EXPECT_FLOAT_EQ(font.recs[g].x, xs[g]) << g;
        EXPECT_FLOAT_EQ(font.recs[g].width, widths[g]) << g;
    }
    UnloadFont(font);
}

TEST_F(PlatformTextTest, MissingCharacterTakesGlyph63)
{
    EXPECT_EQ(GetGlyphIndex(font, 'A'), 33);
    EXPECT_EQ(GetGlyphIndex(font, 300), 63);
    EXPECT_EQ(GetGlyphIndex(font, 31), 63);
}

struct MeasureCase {
    const char *text;
    float fontSize, spacing;
    float width, height;
};

TEST_F(PlatformTextTest, MeasureTextEx)
{
    // Widths at fontSize 12 (scale 2): 'A' 4, 'B' 5, 'C' 1, '?' 2, index 63 4.
    const MeasureCase cases[] = {
        {"A", 12, 1, 8, 12},
        {"AB", 12, 1, 19, 12},
        {"", 12, 1, -1, 12},
        {"", 12, 4, -4, 12},
        {"A\nBB", 12, 1, 21, 30},
        {"BBB\nCCCC", 12, 1, 33, 30},       // widest line and most characters taken apart
        {"\xC4\xAC", 12, 1, 8, 12},         // U+012C: not in the font, glyph 63
        {"?", 12, 1, 4, 12},
        {"\n\n", 12, 1, -1, 48},
        {"AB", 6, 3, 12, 6},
        {"AB", 9, 0, 13.5f, 9},
    };
    for (const MeasureCase &c : cases) {
        Vector2 size = MeasureTextEx(font, c.text, c.fontSize, c.spacing);
        EXPECT_FLOAT_EQ(size.x, c.width) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(size.y, c.height) << '"' << c.text << '"';
    }
}

TEST_F(PlatformTextTest, DrawTextExPlacesGlyphQuads)
{
    HookResetScript();
    HookFlushBatch();
    HookStartBatchCapture();
    HookStartRecording();
    DrawTextEx(font, "A B\nC", Vector2{10, 20}, 12, 1, RED);
    HookFlushBatch();
    HookStopBatchCapture();
    HookStopRecording();

    ASSERT_EQ(HookRecordedDraws().size(), 1u);
    const RecordedDraw &draw = HookRecordedDraws()[0];
    EXPECT_EQ(draw.call, REC_DRAW_TEXT_EX);
    EXPECT_EQ(draw.text, "A B\nC");
    EXPECT_EQ(draw.textureId, font.texture.id);

    ASSERT_EQ(HookCapturedBatches().size(), 1u);
    const std::vector<RecordedVertex> &v = HookCapturedBatches()[0].vertices;
    ASSERT_EQ(v.size(), 12u);   // A, B and C: the space is skipped
    struct Quad { float left, top, right, bottom; };
    // A at 10; the space (width 1) advances 2 + 1; B after A (8 + 1) and the space (3).
    const Quad quads[] = {{10, 20, 18, 32}, {22, 20, 32, 32}, {10, 38, 12, 50}};
    for (int q = 0; q < 3; q++) {
        EXPECT_FLOAT_EQ(v[4 * q].x, quads[q].left) << q;
        EXPECT_FLOAT_EQ(v[4 * q].y, quads[q].top) << q;
        EXPECT_FLOAT_EQ(v[4 * q + 2].x, quads[q].right) << q;
        EXPECT_FLOAT_EQ(v[4 * q + 2].y, quads[q].bottom) << q;
        EXPECT_EQ(v[4 * q].color.r, 230);
    }
    // UVs of A: its rectangle in the 104 x 29 picture.
    EXPECT_FLOAT_EQ(v[0].u, font.recs[33].x / 104.0f);
    EXPECT_FLOAT_EQ(v[2].u, (font.recs[33].x + 4) / 104.0f);
    EXPECT_FLOAT_EQ(v[2].v, (font.recs[33].y + 6) / 29.0f);
    HookClearCapturedBatches();
    HookClearRecordedDraws();
}

// A font is freed once, whatever copies of it are unloaded: a copy unloaded again and a font
// kept past the window it was loaded in are left alone, and the default font stays the layer's.
// (A second free aborts in the C library, and in the sanitizer build, which also reports fonts
// never freed.)
TEST(PlatformText, FontsAreFreedOnceWhateverCopiesAreUnloaded)
{
    Image picture = MakeFontPicture();
    InitWindow(64, 64, "fonts");
    Font font = LoadFontFromImage(picture, MAGENTA, 32);
    Font copy = font;
    UnloadFont(font);
    UnloadFont(copy);
    Font kept = LoadFontFromImage(picture, MAGENTA, 32);
    Font fallback = GetFontDefault();
    UnloadFont(fallback);
    EXPECT_EQ(GetFontDefault().glyphs, fallback.glyphs);
    EXPECT_EQ(GetFontDefault().glyphCount, fallback.glyphCount);
    CloseWindow();   // frees kept and the default font with the window

    InitWindow(64, 64, "fonts");
    Font later = LoadFontFromImage(picture, MAGENTA, 32);
    UnloadFont(kept);
    UnloadFont(fallback);
    ASSERT_EQ(later.glyphCount, GLYPH_COUNT);
    EXPECT_EQ(later.glyphs[GLYPH_COUNT - 1].value, 32 + GLYPH_COUNT - 1);
    UnloadFont(later);
    CloseWindow();
    UnloadImage(picture);
}

// A font that was never loaded draws with the default font's glyphs instead of nothing.
TEST(PlatformText, EmptyFontDrawsWithTheDefaultFont)
{
    Font fallback = GetFontDefault();
    HookResetScript();
    HookFlushBatch();
    HookStartBatchCapture();
    DrawTextEx(Font{}, "AB", Vector2{10, 20}, 20, 2, RED);
    HookFlushBatch();
    HookStopBatchCapture();
    ASSERT_EQ(HookCapturedBatches().size(), 1u);
    const RecordedBatch &batch = HookCapturedBatches()[0];
    EXPECT_EQ(batch.textureId, fallback.texture.id);
    ASSERT_EQ(batch.vertices.size(), 8u);
    // A's quad, scaled from the default font's 10-pixel glyphs to 20.
    EXPECT_FLOAT_EQ(batch.vertices[0].x, 10.0f);
    EXPECT_FLOAT_EQ(batch.vertices[2].x, 10.0f + 2.0f * fallback.recs[33].width);
    EXPECT_FLOAT_EQ(batch.vertices[2].y, 40.0f);
    HookClearCapturedBatches();
}

TEST(PlatformText, MissingFontFileGivesDefaultFontAndWarning)
{
    testing::internal::CaptureStderr();
    Font font = LoadFont("no_such_font_file.png");
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("WARNING"), std::string::npos);
    Font fallback = GetFontDefault();
    EXPECT_EQ(font.texture.id, fallback.texture.id);
    EXPECT_GT(font.texture.id, 0u);
    EXPECT_EQ(font.baseSize, 10);
    EXPECT_EQ(font.glyphCount, 95);
    UnloadFont(font);   // the default font stays usable
    EXPECT_EQ(GetFontDefault().texture.id, fallback.texture.id);
    EXPECT_GT(MeasureText("HELLO", 10), 0);
}

TEST(PlatformText, TextFormatRotatesFourBuffers)
{
    const char *first = TextFormat("%d-%s", 7, "x");
    const char *second = TextFormat("%05.1f", 2.25);
    const char *third = TextFormat("c");
    const char *fourth = TextFormat("d");
    EXPECT_STREQ(first, "7-x");
    EXPECT_STREQ(second, "002.2");
    EXPECT_NE(first, second);
    EXPECT_NE(third, fourth);
    const char *fifth = TextFormat("e");
    EXPECT_EQ(fifth, first);   // the fifth call reuses the first buffer
    EXPECT_STREQ(first, "e");
    EXPECT_STREQ(second, "002.2");
    std::string longText(2000, 'z');
    EXPECT_EQ(strlen(TextFormat("%s", longText.c_str())), 1023u);
}

} // namespace
