// Pixel tests of the work the renderer leaves out or joins: the picture must be the one every
// quad drawn in turn gives. Neighbouring plain cells of one colour are joined, work beneath an
// opaque quad over the whole target is dropped, and a full-size copy of a picture replaces
// what its target held instead of blending over it.

#include "platform_e2e.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using PlatformLeftOutWorkTest = PlatformE2eTest;

// Pixels whose red, green and blue differ between two pictures of one size.
int DifferingPixels(const Image &a, const Image &b)
{
    int differing = 0;
    for (int y = 0; y < a.height; y++) {
        for (int x = 0; x < a.width; x++) {
            Color p = PlatformE2ePixel(a, x, y), q = PlatformE2ePixel(b, x, y);
            if (p.r != q.r || p.g != q.g || p.b != q.b) differing++;
        }
    }
    return differing;
}

// A field of 6 x 6 cells in runs of one colour (translucent, so a cell drawn twice or a gap
// would show), through a camera a quarter pixel off so the cells' edges fall between pixels.
// With split set, an invisible one-pixel sprite of another texture is drawn between
// neighbouring cells, which keeps every cell its own quad: the picture as drawn cell by cell.
void DrawCellField(Texture2D other, bool split)
{
    Camera2D camera = { Vector2{ 0.25f, 0.25f }, Vector2{ 0, 0 }, 0.0f, 1.0f };
    BeginMode2D(camera);
    const Color colours[3] = { Fade(ORANGE, 0.6f), Fade(SKYBLUE, 0.6f), Fade(ORANGE, 0.6f) };
    for (int row = 0; row < 30; row++) {
        for (int col = 0; col < 60; col++) {
            DrawRectangle(100 + 6 * col, 100 + 6 * row, 6, 6, colours[(col / (1 + row % 7)) % 3]);
            if (split) DrawTexture(other, 0, 0, WHITE);
        }
    }
    EndMode2D();
}

TEST_F(PlatformLeftOutWorkTest, JoinedCellsDrawTheSamePixelsAsCellsDrawnApart)
{
    Image one = GenImageColor(1, 1, BLANK);
    Texture2D other = LoadTextureFromImage(one);
    UnloadImage(one);
    PlatformE2ePicture joined, apart;
    PlatformE2eDrawFrame(joined, [&] { DrawCellField(other, false); });
    PlatformE2eDrawFrame(apart, [&] { DrawCellField(other, true); });
    EXPECT_EQ(DifferingPixels(joined.image, apart.image), 0);
    // Cells that overlap are never joined: the overlap is covered twice.
    PlatformE2ePicture overlap;
    PlatformE2eDrawFrame(overlap, [] {
        DrawRectangle(100, 100, 10, 10, Fade(RED, 0.5f));
        DrawRectangle(105, 100, 10, 10, Fade(RED, 0.5f));
    });
    EXPECT_GT(overlap.At(107, 105).r, overlap.At(102, 105).r);
    UnloadTexture(other);
}

// What lies beneath a quad over the whole window is left out only where that quad hides it:
// an opaque texture drawn untinted. A texture with one translucent texel, a tint with alpha
// below 255 or additive blending let the earlier drawing show.
TEST_F(PlatformLeftOutWorkTest, OnlyAnOpaqueQuadOverTheWholeTargetHidesWhatLiesBeneath)
{
    const int w = PLATFORM_E2E_WIDTH, h = PLATFORM_E2E_HEIGHT;
    struct Case {
        const char *name;
        unsigned char texelAlpha;  // of the texel at (0, 0)
        Color tint;
        int blend;
        bool shows;  // the green beneath shows at (0, 0)
    } cases[] = {
        { "opaque", 255, WHITE, BLEND_ALPHA, false },
        { "one translucent texel", 128, WHITE, BLEND_ALPHA, true },
        { "translucent tint", 255, Color{ 255, 255, 255, 200 }, BLEND_ALPHA, true },
        { "additive", 255, WHITE, BLEND_ADDITIVE, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Image image = GenImageColor(w / 4, h / 4, Color{ 40, 0, 80, 255 });
        ImageDrawPixel(&image, 0, 0, Color{ 40, 0, 80, c.texelAlpha });
        Texture2D cover = LoadTextureFromImage(image);
        UnloadImage(image);
        PlatformE2ePicture picture;
        PlatformE2eDrawFrame(picture, [&] {
            DrawRectangle(0, 0, w, h, GREEN);
            BeginBlendMode(c.blend);
            DrawTexturePro(cover, Rectangle{ 0, 0, (float)w / 4, (float)h / 4 },
                           Rectangle{ 0, 0, (float)w, (float)h }, Vector2{ 0, 0 }, 0.0f, c.tint);
            EndBlendMode();
        });
        EXPECT_EQ(picture.At(1, 1).g > 0, c.shows);
        UnloadTexture(cover);
    }
}

// A translucent picture in a render texture: a tinted half-transparent rectangle on nothing.
void DrawTranslucentPicture(RenderTexture2D picture)
{
    BeginTextureMode(picture);
    ClearBackground(BLANK);
    DrawRectangle(200, 100, 600, 500, Fade(Color{ 250, 120, 30, 255 }, 0.5f));
    EndTextureMode();
}

// A full-size copy of a picture shows exactly the picture's colour wherever its alpha is below
// 255, both in the window and in another render texture, whatever the target held before.
TEST_F(PlatformLeftOutWorkTest, FullSizeCopyReplacesWhatTheTargetHeld)
{
    const int w = PLATFORM_E2E_WIDTH, h = PLATFORM_E2E_HEIGHT;
    RenderTexture2D picture = LoadRenderTexture(w, h), scratch = LoadRenderTexture(w, h);
    DrawTranslucentPicture(picture);
    Image expected = LoadImageFromTexture(picture.texture);  // bottom-up, as stored
    ASSERT_NE(expected.data, nullptr);
    ASSERT_LT(PlatformE2ePixel(expected, 300, h - 1 - 200).a, 255);

    // Into the window, upright, over a frame that showed something else.
    PlatformE2ePicture before, after;
    PlatformE2eDrawFrame(before, [&] { DrawRectangle(0, 0, w, h, GREEN); });
    BeginDrawing();
    DrawTextureRec(picture.texture, Rectangle{ 0, 0, (float)w, (float)-h }, Vector2{ 0, 0 }, WHITE);
    EndDrawing();
    after.image = HookReadWindowPixels();
    Image upright = ImageCopy(expected);
    ImageFlipVertical(&upright);
    EXPECT_EQ(DifferingPixels(after.image, upright), 0);

    // Into another render texture that held an opaque picture: a plain copy, upside down.
    BeginDrawing();
    BeginTextureMode(scratch);
    ClearBackground(GREEN);
    EndTextureMode();
    BeginTextureMode(scratch);
    DrawTexture(picture.texture, 0, 0, WHITE);
    EndTextureMode();
    EndDrawing();
    Image copied = LoadImageFromTexture(scratch.texture);
    EXPECT_EQ(DifferingPixels(copied, upright), 0);  // stored bottom-up: the picture upright
    UnloadImage(copied);
    UnloadImage(upright);
    UnloadImage(expected);
    UnloadRenderTexture(scratch);
    UnloadRenderTexture(picture);
}

}  // namespace
