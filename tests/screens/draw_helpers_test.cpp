// Tests of the drawing helpers: where text starts, how sprite frames are placed and turned, and
// the colour and number blends.

#include "screens/screens.h"
#include "platform_hooks.h"

#include <gtest/gtest.h>

namespace {

// An image font of height 8 whose glyph for character c is 3 + (c - 32) % 3 pixels wide, laid
// out in one row with 1-pixel MAGENTA gaps: ' ' 3, 'A' 3, 'B' 4, 'C' 5, 'D' 3, ...
Font MakeTestFont(void)
{
    // 95 glyphs cover the characters from 32 to 126. The width is one leading gap plus each glyph
    // with the gap after it.
    const int glyphs = 95, height = 8;
    int width = 1;
    for (int i = 0; i < glyphs; i++) width += 3 + i % 3 + 1;
    // The two extra rows leave one magenta line above and one below the glyphs. LoadFontFromImage
    // finds the glyphs by the key colour around them, so this border must stay.
    Image image = GenImageColor(width, height + 2, MAGENTA);
    int x = 1;
    for (int i = 0; i < glyphs; i++) {
        ImageDrawRectangle(&image, x, 1, 3 + i % 3, height, WHITE);
        x += 3 + i % 3 + 1;
    }
    // 32 is the code given to the first glyph, and the following ones count up from it.
    Font font = LoadFontFromImage(image, MAGENTA, 32);
    UnloadImage(image);
    return font;
}

class ScreensDrawHelpers : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Fonts and textures need a graphics context, so the window has to exist before either is
        // loaded. The check lets several suites in one program share a single window.
        if (!IsWindowReady()) InitWindow(1280, 1024, "BRISKVANE");
        font = MakeTestFont();
        Image image = GenImageColor(64, 64, WHITE);
        sheet = LoadTextureFromImage(image);
        UnloadImage(image);
    }
    void SetUp() override
    {
        // Recording is switched on before each test and the list emptied, so draws from an earlier
        // test cannot disturb the count in OnlyDraw.
        HookStartRecording();
        HookClearRecordedDraws();
    }
    void TearDown() override { HookStopRecording(); }

    static const RecordedDraw &OnlyDraw(void)
    {
        // An ASSERT cannot be used in a function that returns a value, so a wrong count is
        // reported here and the test carries on with the last draw.
        EXPECT_EQ(HookRecordedDraws().size(), 1u);
        return HookRecordedDraws().back();
    }
    static Font font;
    static Texture2D sheet;
};
Font ScreensDrawHelpers::font;
Texture2D ScreensDrawHelpers::sheet;

TEST_F(ScreensDrawHelpers, TestFontMeasuresAsDesigned)
{
    // The positions expected in TextPlacement are worked out from these widths, so a failure here
    // explains failures there.
    ASSERT_EQ(font.baseSize, 8);
    EXPECT_EQ(MeasureTextEx(font, "AB", 16.0f, 3.0f).x, 17.0f);  // (3 + 4) x 2 + 3
    EXPECT_EQ(MeasureTextEx(font, "A", 8.0f, 0.0f).x, 3.0f);
}

TEST_F(ScreensDrawHelpers, TextPlacement)
{
    enum Helper { SCREEN_CENTRED, CENTRED, RIGHT, AT };
    struct Case {
        const char *name;
        Helper helper;
        const char *text;
        float x, y;
        int multiplier, spacing;
        float wantX;
    };
    // Half the text width is truncated before it is subtracted, but the given x keeps its
    // fraction: "A" at 100.5 starts at 100.5 - 1 = 99.5. Right alignment subtracts the full width,
    // 1000.25 - 17 = 983.25.
    const Case cases[] = {
        // An odd width of 3: the half width 1.5 truncates to 1, so the text starts at 639.
        { "screen centred, odd width", SCREEN_CENTRED, "A", 0, 40, 1, 0, 639.0f },
        { "screen centred, width 17", SCREEN_CENTRED, "AB", 0, 40, 2, 3, 632.0f },
        { "screen centred, even width", SCREEN_CENTRED, "ABC", 0, 40, 2, 3, 625.0f },  // 30
        { "centred on a fraction", CENTRED, "A", 100.5f, 7, 1, 0, 99.5f },
        { "centred, width 17", CENTRED, "AB", 300.0f, 7, 2, 3, 292.0f },
        { "right aligned ends at x", RIGHT, "AB", 1000.0f, 20, 2, 3, 983.0f },
        { "right aligned, not rounded", RIGHT, "AB", 1000.25f, 20, 2, 3, 983.25f },
        { "at x", AT, "AB", 12.75f, 3.5f, 2, 3, 12.75f },
    };
    for (const Case &c : cases) {
        // OnlyDraw expects exactly one draw, so those of the previous case have to go first.
        HookClearRecordedDraws();
        switch (c.helper) {
        case SCREEN_CENTRED:
            DrawTextScreenCentred(c.text, c.y, font, GOLD, c.multiplier, c.spacing);
            break;
        case CENTRED:
            DrawTextCentred(c.text, c.x, c.y, font, GOLD, c.multiplier, c.spacing);
            break;
        case RIGHT:
            DrawTextRightAligned(c.text, c.x, c.y, font, GOLD, c.multiplier, c.spacing);
            break;
        case AT:
            DrawTextAt(c.text, c.x, c.y, font, GOLD, c.multiplier, c.spacing);
            break;
        }
        const RecordedDraw &d = OnlyDraw();
        EXPECT_EQ(d.call, REC_DRAW_TEXT_EX) << c.name;
        EXPECT_EQ(d.text, c.text) << c.name;
        EXPECT_EQ(d.dest.x, c.wantX) << c.name;
        EXPECT_EQ(d.dest.y, c.y) << c.name;  // the top, never adjusted
        EXPECT_EQ(d.fontSize, (float)(c.multiplier * 8)) << c.name;
        EXPECT_EQ(d.spacing, (float)c.spacing) << c.name;
        EXPECT_EQ(d.color.r, Color(GOLD).r) << c.name;
        EXPECT_EQ(d.color.g, Color(GOLD).g) << c.name;
    }
}

TEST_F(ScreensDrawHelpers, FrameTintedFromItsCorner)
{
    // Only the destination is scaled, 7 x 2.5 = 17.5 by 5 x 2.5 = 12.5; the source stays in sheet
    // pixels. The zero origin puts the frame's top-left corner on the given point.
    DrawFrameTinted(sheet, 32, 16, 100, 200, 7, 5, 2.5f, RED);
    const RecordedDraw &d = OnlyDraw();
    EXPECT_EQ(d.call, REC_DRAW_TEXTURE_PRO);
    EXPECT_EQ(d.textureId, sheet.id);
    EXPECT_EQ(d.source.x, 32.0f);
    EXPECT_EQ(d.source.y, 16.0f);
    EXPECT_EQ(d.source.width, 7.0f);
    EXPECT_EQ(d.source.height, 5.0f);
    EXPECT_EQ(d.dest.x, 100.0f);
    EXPECT_EQ(d.dest.y, 200.0f);
    EXPECT_EQ(d.dest.width, 17.5f);
    EXPECT_EQ(d.dest.height, 12.5f);
    EXPECT_EQ(d.origin.x, 0.0f);
    EXPECT_EQ(d.origin.y, 0.0f);
    EXPECT_EQ(d.rotation, 0.0f);
    EXPECT_EQ(d.color.r, Color(RED).r);
}

TEST_F(ScreensDrawHelpers, FrameRotatedAboutItsCentre)
{
    // The given point is where the origin lands, and the frame turns about it. The origin is
    // measured in destination pixels, so the half size has to be scaled too.
    DrawFrameRotated(sheet, 0, 32, 300, 400, 7, 5, 33.0f, 2.0f, WHITE);
    const RecordedDraw &d = OnlyDraw();
    EXPECT_EQ(d.dest.x, 300.0f);
    EXPECT_EQ(d.dest.y, 400.0f);
    EXPECT_EQ(d.dest.width, 14.0f);
    EXPECT_EQ(d.dest.height, 10.0f);
    EXPECT_EQ(d.origin.x, 6.0f);  // (7 div 2) x 2, not 7
    EXPECT_EQ(d.origin.y, 4.0f);  // (5 div 2) x 2
    EXPECT_EQ(d.rotation, 33.0f);
}

TEST(ScreensBlends, LerpColorCases)
{
    // The alphas of 10 and 0 differ from the 255 expected below, which shows that the result is
    // opaque whatever goes in.
    const Color black = { 0, 0, 0, 10 }, warm = { 200, 100, 50, 0 };
    struct Case { const char *name; Color from, to; float steps, t; Color want; };
    // With more than one step, t is floored to a whole step: four steps at t = 1 give 3 / 4, so
    // 200 becomes 150. Channels are truncated, so 50 x 0.75 = 37.5 becomes 37.
    const Case cases[] = {
        { "smooth, t 1 stops at 0.99", black, warm, 1, 1.0f, { 198, 99, 49, 255 } },
        { "smooth, halfway down", warm, black, 1, 0.5f, { 100, 50, 25, 255 } },
        { "ten steps, t 1 is nine tenths", black, warm, 10, 1.0f, { 180, 90, 45, 255 } },
        { "four steps, t 1 is three quarters", black, warm, 4, 1.0f, { 150, 75, 37, 255 } },
        // 6.995 steps: the 0.01 added before the floor lifts it to the seventh step.
        { "ten steps, just short of seven", black, warm, 10, 0.6995f, { 140, 70, 35, 255 } },
        { "ten steps, well short of seven", black, warm, 10, 0.698f, { 120, 60, 30, 255 } },
        { "negative t gives from", warm, black, 10, -0.5f, { 200, 100, 50, 255 } },
        { "steps 0 acts smooth", black, warm, 0, 0.25f, { 50, 25, 12, 255 } },
    };
    for (const Case &c : cases) {
        Color got = LerpColor(c.from, c.to, c.steps, c.t);
        EXPECT_EQ(got.r, c.want.r) << c.name;
        EXPECT_EQ(got.g, c.want.g) << c.name;
        EXPECT_EQ(got.b, c.want.b) << c.name;
        EXPECT_EQ(got.a, 255) << c.name;
    }
}

TEST(ScreensBlends, RemapAndMakeRect)
{
    EXPECT_EQ(Remap(15, 0, 10, 0, 100), 150.0f);  // no clamping
    // A source range that runs downwards works as well: (5 - 10) / (0 - 10) = 0.5. Below the range
    // the line simply continues, so -2 in 0..4 is -0.5 of the way and gives 10 - 5 = 5.
    EXPECT_EQ(Remap(5, 10, 0, 0, 1), 0.5f);
    EXPECT_EQ(Remap(-2, 0, 4, 10, 20), 5.0f);
    Rectangle r = MakeRect(1.5f, 2, 3, 4.25f);
    EXPECT_EQ(r.x, 1.5f);
    EXPECT_EQ(r.y, 2.0f);
    EXPECT_EQ(r.width, 3.0f);
    EXPECT_EQ(r.height, 4.25f);
}

}  // namespace
