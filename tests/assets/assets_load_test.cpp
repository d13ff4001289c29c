// The committed pictures and image fonts, loaded through the platform layer as the game loads
// them: every file decodes, has the size its drawing needs, and every font yields 95 glyphs
// whose metrics fit the screens that use them.
#include "raylib.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string GfxPath(const char *name) { return std::string(BRISKVANE_SOURCE_DIR) + "/assets/gfx/" + name; }

class AssetsLoad : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitWindow(1280, 1024, "assets test"); }
    static void TearDownTestSuite() { CloseWindow(); }
};

// Minimum sizes follow from how each picture is drawn: scale, position and source region.
struct TextureCase {
    const char *file;
    int minWidth, minHeight;  // at least
    int maxWidth, maxHeight;  // at most (0: no limit)
};

const TextureCase TEXTURES[] = {
    {"tex_32x.png", 14 * 32, 32, 0, 0},          // cells 1..13 of row 0
    {"tex_container.png", 17, 28, 17, 28},       // walls and floor of a bin at scale 6, exactly
    {"tex_moai.png", 45, 27, 0, 0},              // three 15 x 27 slices
    {"tex_aura.png", 64, 64, 0, 0},              // 64 x 64 region at the top left
    {"tex_stars.png", 760, 675, 0, 0},           // from (-1000, -1000) at scale 3 past (1280, 1024)
    {"tex_clouds.png", 1, 1, 0, 256},            // 256 rows tall at most: the band is sampled to row 255
    {"tex_stripes.png", 1, 32, 0, 32},           // 32 rows
    {"tex_title.png", 1, 1, 640, 380},           // at scale 2 centred: no wider than half the screen
    {"tex_title_bg.png", 427, 342, 0, 0},        // covers the screen at scale 3
    {"tex_summary_bg.png", 512, 410, 0, 0},      // covers the screen at scale 2.5
    {"tex_emoji_1.png", 16, 16, 256, 256},
    {"tex_emoji_2.png", 16, 16, 256, 256},
    {"tex_emoji_3.png", 16, 16, 256, 256},
    {"tex_emoji_4.png", 16, 16, 256, 256},
    {"box_tex.png", 128, 16, 0, 0},              // 128 x 16 source region
};

TEST_F(AssetsLoad, EveryTextureLoadsWithItsSize)
{
    for (const TextureCase &c : TEXTURES) {
        SCOPED_TRACE(c.file);
        Texture2D t = LoadTexture(GfxPath(c.file).c_str());
        EXPECT_NE(t.id, 0u);
        EXPECT_GE(t.width, c.minWidth);
        EXPECT_GE(t.height, c.minHeight);
        if (c.maxWidth) {
            EXPECT_LE(t.width, c.maxWidth);
        }
        if (c.maxHeight) {
            EXPECT_LE(t.height, c.maxHeight);
        }
        UnloadTexture(t);
    }
}

struct FontCase {
    const char *file;
    int baseSize;
};

const FontCase FONTS[] = {{"noop_01.png", 18}, {"3x_square.png", 9}, {"7x_buck.png", 10}, {"c_font.png", 18}};

TEST_F(AssetsLoad, EveryFontHas95GlyphsFromSpaceToTilde)
{
    for (const FontCase &c : FONTS) {
        SCOPED_TRACE(c.file);
        Font f = LoadFont(GfxPath(c.file).c_str());
        ASSERT_EQ(f.glyphCount, 95);
        EXPECT_EQ(f.baseSize, c.baseSize);
        EXPECT_NE(f.texture.id, 0u);
        for (int i = 0; i < f.glyphCount; i++) {
            SCOPED_TRACE(i + 32);
            EXPECT_EQ(f.glyphs[i].value, 32 + i);
            EXPECT_GT(f.recs[i].width, 0.0f);
            EXPECT_EQ(f.recs[i].height, (float)c.baseSize);
        }
        // Digits share one width, so right-aligned counters do not jitter as they count.
        for (int d = '1'; d <= '9'; d++) EXPECT_EQ(f.recs[d - 32].width, f.recs['0' - 32].width);
        UnloadFont(f);
    }
}

// The main font's metrics against the screens that place its texts by fixed coordinates.
TEST_F(AssetsLoad, MainFontFitsTheScreensLayout)
{
    Font f = LoadFont(GfxPath("noop_01.png").c_str());
    ASSERT_EQ(f.glyphCount, 95);
    const float s3 = f.baseSize * 3.0f, s4 = f.baseSize * 4.0f;
    // HUD: "LAUNCHES" at x 10 must end before its counter at x 230.
    EXPECT_LT(10 + MeasureTextEx(f, "LAUNCHES", s3, 3).x, 230.0f);
    // The ticker bar is 60 high, the menu bars 73 with the text 10 below their top.
    EXPECT_LE(s3, 60.0f);
    EXPECT_LE(10 + s3, 73.0f);
    // The widest tutorial text wraps into at most two lines inside a 1152 x 204 box:
    // two lines take 2.25 line heights.
    EXPECT_LE(2.25f * s4, 204.0f);
    const float limit = 1152 * 0.9f;
    const char *longest = "GAME ENDS WHEN ALL BINS ARE COVERED UP WITH SAND";
    EXPECT_LT(MeasureTextEx(f, longest, s4, 4).x, 2 * limit - 2 * s4);
    // The summary's widest label and its counter share a 896-pixel row.
    EXPECT_LT(192 + MeasureTextEx(f, "CONTAINERS LAUNCHED", s3, 3).x, 1088 - MeasureTextEx(f, "99999", s3, 3).x);
    // The launch banner at size 6 stays on screen.
    EXPECT_LT(MeasureTextEx(f, "CONTAINER LAUNCH", f.baseSize * 6.0f, 6).x, 1280.0f);
    UnloadFont(f);
}

// The controls help: left and right texts on one 1262-pixel line at size 3 must not meet.
TEST_F(AssetsLoad, HelpFontFitsBothHalvesOfEveryHelpLine)
{
    Font f = LoadFont(GfxPath("3x_square.png").c_str());
    ASSERT_EQ(f.glyphCount, 95);
    const float size = f.baseSize * 3.0f;
    const char *pairs[][2] = {
        {"ARROWS/WASD - MOVE         Z - SELECT", "J/K - JOYSTICK/KEYBOARD"},
        {"ARROWS/WASD - MOVE", "Z - FIRE      X - FLIP"},
        {"ANALOG STICK 1 - MOVE      Z - SELECT", "J/K - JOYSTICK/KEYBOARD"},
        {"ANALOG STICK 1 - MOVE", "TOP BUTTON - FIRE       LEFT BUTTON - FLIP"},
    };
    for (auto &p : pairs) {
        SCOPED_TRACE(p[0]);
        float left = 9 + MeasureTextEx(f, p[0], size, 3).x;
        float right = 1271 - MeasureTextEx(f, p[1], size, 3).x;
        EXPECT_LT(left + size, right);  // at least a letter height apart
    }
    UnloadFont(f);
}

}  // namespace
