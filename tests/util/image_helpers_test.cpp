// Tests of the image composition helpers and tiled drawing.

#include "util/util.h"
#include "platform_hooks.h"

#include <gtest/gtest.h>

namespace {

// A 2 x 2 source: red, green on top; blue, white below.
Image MakeQuad(void)
{
    // The black fill never shows, since each of the four pixels is overwritten. The caller owns
    // the image and must unload it.
    Image image = GenImageColor(2, 2, BLACK);
    ImageDrawPixel(&image, 0, 0, RED);
    ImageDrawPixel(&image, 1, 0, GREEN);
    ImageDrawPixel(&image, 0, 1, BLUE);
    ImageDrawPixel(&image, 1, 1, WHITE);
    return image;
}

bool Same(Color a, Color b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// One source goes through three helpers with the same signature, so a table of function pointers
// can drive them. The four source colours all differ, so a wrong flip can't pass by luck.
TEST(UtilImages, RegionsAreCopiedFlippedOrPlain)
{
    Image src = MakeQuad();
    struct Case {
        const char *name;
        void (*draw)(Image, Image *, int, int, int, int, int, int);
        // Three corners tell the cases apart: swapping the rows brings BLUE to the top left, while
        // swapping the columns brings GREEN there and WHITE to the bottom left.
        Color topLeft, topRight, bottomLeft;
    };
    const Case cases[] = {
        { "plain", ImageDrawRegion, RED, GREEN, BLUE },
        { "upside down", ImageDrawFlippedV, BLUE, WHITE, RED },
        { "mirrored", ImageDrawFlippedH, GREEN, RED, WHITE },
    };
    for (const Case &c : cases) {
        // A fresh black target for each case, so pixels left by an earlier helper can't satisfy
        // the checks.
        Image dst = GenImageColor(5, 5, BLACK);
        c.draw(src, &dst, 0, 0, 3, 2, 2, 2);
        EXPECT_TRUE(Same(GetImageColor(dst, 3, 2), c.topLeft)) << c.name;
        EXPECT_TRUE(Same(GetImageColor(dst, 4, 2), c.topRight)) << c.name;
        EXPECT_TRUE(Same(GetImageColor(dst, 3, 3), c.bottomLeft)) << c.name;
        EXPECT_TRUE(Same(GetImageColor(dst, 2, 2), BLACK)) << c.name;  // nothing outside
        UnloadImage(dst);
    }
    UnloadImage(src);
}

class UtilTiled : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Textures need the window's graphics context. The window is opened once and stays open
        // for later tests.
        if (!IsWindowReady()) InitWindow(1280, 1024, "BRISKVANE");
        Image image = GenImageColor(16, 8, WHITE);
        texture = LoadTextureFromImage(image);
        UnloadImage(image);
        HookStartRecording();
        // Clearing here lets each test count its draws from zero.
        HookClearRecordedDraws();
    }
    void TearDown() override
    {
        HookStopRecording();
        UnloadTexture(texture);
    }
    Texture2D texture;
};

TEST_F(UtilTiled, LastColumnAndRowAreCutShort)
{
    // Tiles of 32 x 16 (scale 2) over 80 x 20: columns 32, 32, 16 and rows 16, 4.
    DrawTiled(texture, Rectangle{ 0, 0, 16, 8 }, Rectangle{ 100, 50, 80, 20 }, Vector2{ 0, 0 },
              0.0f, 2.0f, WHITE);
    const std::vector<RecordedDraw> &draws = HookRecordedDraws();
    // Three columns by two rows. ASSERT stops the test here, so draws[5] is not read from a
    // shorter list.
    ASSERT_EQ(draws.size(), 6u);
    const RecordedDraw &corner = draws[5];
    EXPECT_EQ(corner.dest.width, 16.0f);
    EXPECT_EQ(corner.dest.height, 4.0f);
    EXPECT_EQ(corner.source.width, 8.0f);   // half a tile of source
    EXPECT_EQ(corner.source.height, 2.0f);  // a quarter
    EXPECT_EQ(corner.dest.x, 100.0f);
    // Two full columns of 32 lie to the left and one full row of 16 above. The offset goes into
    // origin while dest.x stays at 100.
    EXPECT_EQ(corner.origin.x, -64.0f);     // placed through the shared pivot
    EXPECT_EQ(corner.origin.y, -16.0f);
}

TEST_F(UtilTiled, NothingForAnEmptyTextureOrScale)
{
    Texture2D none = {};
    DrawTiled(none, Rectangle{ 0, 0, 16, 8 }, Rectangle{ 0, 0, 80, 20 }, Vector2{ 0, 0 }, 0, 1,
              WHITE);
    DrawTiled(texture, Rectangle{ 0, 0, 16, 8 }, Rectangle{ 0, 0, 80, 20 }, Vector2{ 0, 0 }, 0, 0,
              WHITE);
    DrawTiled(texture, Rectangle{ 0, 0, 0, 8 }, Rectangle{ 0, 0, 80, 20 }, Vector2{ 0, 0 }, 0, 1,
              WHITE);
    // One count covers the three calls above: an empty texture, a zero scale and a zero-width
    // source must each add no draw.
    EXPECT_EQ(HookRecordedDraws().size(), 0u);
    // One tile already covers dest: drawn once, cut to dest.
    DrawTiled(texture, Rectangle{ 0, 0, 16, 8 }, Rectangle{ 0, 0, 10, 5 }, Vector2{ 0, 0 }, 0, 1,
              WHITE);
    ASSERT_EQ(HookRecordedDraws().size(), 1u);
    // At scale 1 a dest 10 wide takes 10 of the 16 source columns.
    EXPECT_EQ(HookRecordedDraws()[0].source.width, 10.0f);
}

}  // namespace
