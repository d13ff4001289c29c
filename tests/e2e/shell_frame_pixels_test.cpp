// Pixel tests of the frame composition on the real backend: the scene target reaches the window
// whole, plain with F2 off, filtered by the CRT shader with it on (the same picture as the
// shader gives off-screen), and through the mosaic's scratch target the right way up; each copy
// shows exactly its picture, whatever its target held before.

#include "sand/sand.h"
#include "shell/shell.h"
#include "util/util.h"
#include "platform_e2e.h"
#include "platform_hooks.h"

#include <gtest/gtest.h>

#include <stdint.h>
#include <stdlib.h>

namespace {

class ShellFramePixels : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (getenv("DISPLAY") == nullptr) return;
        // The window may be left open by the other pixel tests of this program; closed first, it
        // opens as start-up opens it. Its own title keeps it apart from the game's window that
        // the start-up test looks for.
        if (IsWindowReady()) CloseWindow();
        OpenWindowAndTargets("shell e2e");
        HookKeepWindowPixels(true);
        LoadShaders();
    }
    void SetUp() override
    {
        if (getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X display";
        GameMode = MODE_PLAY;
        GameOver = 1;  // no HUD over the fade
        ShakeTimer = 0;
        MosaicAmount = 0.0f;
        CrtEnabled = 0;
        FadeColor = Color{ 200, 40, 90, 255 };
        FadeAlpha = 1.0f;
    }
    void TearDown() override
    {
        GameOver = 0;
        FadeColor = BLACK;
        FadeAlpha = 0.0f;
        MosaicAmount = 0.0f;
        CrtEnabled = 1;
    }

    // One composed frame, read back from the window.
    static Image Frame(void)
    {
        UpdateShaderClocks();
        DrawFrame(GameMode);
        return HookReadWindowPixels();
    }
    static int Brightness(Color c) { return c.r + c.g + c.b; }
};

const int SAMPLES[][2] = { { 0, 0 }, { 1279, 0 }, { 640, 512 }, { 0, 1023 }, { 1279, 1023 },
                           { 321, 777 } };

// Every sample point of the frame shows the fade colour, alpha aside.
void ExpectFadeColourEverywhere(const Image &image)
{
    for (const auto &p : SAMPLES) {
        Color c = PlatformE2ePixel(image, p[0], p[1]);
        EXPECT_EQ(c, (Color{ 200, 40, 90, c.a })) << p[0] << "," << p[1];
    }
}

TEST_F(ShellFramePixels, PlainCopyShowsTheSceneWhole)
{
    Image image = Frame();
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 1024);
    ExpectFadeColourEverywhere(image);
    UnloadImage(image);
}

TEST_F(ShellFramePixels, MosaicKeepsAPlainPicture)
{
    MosaicAmount = 1.0f;
    Image image = Frame();
    ExpectFadeColourEverywhere(image);
    UnloadImage(image);
}

// The window shows the scratch target's picture the right way up: with sand in the bottom 240
// pixels, the coarsest mosaic (blocks of 64 pixels, each the colour at its centre) shows sand
// in the bottom blocks and none in the top ones.
TEST_F(ShellFramePixels, MosaicPictureIsTheRightWayUp)
{
    FadeAlpha = 0.0f;
    ResetSandGrid();
    for (int row = 60; row < GRID_ROWS; row++)
        for (int col = 0; col < GRID_COLS; col++) SandGrid.sand[row][col] = SAND_CYAN;
    MosaicAmount = 1.0f;
    Image image = Frame();
    const Color cyan = SandPalette[SAND_CYAN];
    for (int x : { 10, 330, 970 }) {
        Color bottom = PlatformE2ePixel(image, x, 1000), top = PlatformE2ePixel(image, x, 10);
        EXPECT_EQ(bottom, (Color{ cyan.r, cyan.g, cyan.b, bottom.a })) << x;
        EXPECT_NE(top, (Color{ cyan.r, cyan.g, cyan.b, top.a })) << x;
    }
    UnloadImage(image);
    ResetSandGrid();
}

TEST_F(ShellFramePixels, CrtFilterDarkensCornersAndDrawsScanlines)
{
    CrtEnabled = 1;
    Image image = Frame();
    int centre = Brightness(PlatformE2ePixel(image, 640, 512));
    int corner = Brightness(PlatformE2ePixel(image, 2, 2));
    EXPECT_GT(centre, 0);
    EXPECT_LT(corner, centre);
    bool rowsDiffer = false;
    for (int y = 500; y < 510; y++) {
        if (Brightness(PlatformE2ePixel(image, 640, y)) != Brightness(PlatformE2ePixel(image, 640, y + 1))) {
            rowsDiffer = true;
        }
    }
    EXPECT_TRUE(rowsDiffer);
    UnloadImage(image);
}

// Pixels whose red, green and blue differ between two pictures of the game's screen size.
int DifferingPixels(const Image &a, const Image &b)
{
    int differing = 0;
    for (int y = 0; y < SCREEN_HEIGHT; y++) {
        for (int x = 0; x < SCREEN_WIDTH; x++) {
            Color p = PlatformE2ePixel(a, x, y), q = PlatformE2ePixel(b, x, y);
            if (p.r != q.r || p.g != q.g || p.b != q.b) differing++;
        }
    }
    return differing;
}

// Translucent layers (the menu's text, the ticker) leave the scene target's alpha below 1 in
// places; the copy to the window still shows exactly the new page's colours in its first
// frame, with nothing of the page before it. Checked for each page after the title.
TEST_F(ShellFramePixels, PageChangeShowsTheNewPageAtOnce)
{
    FadeAlpha = 0.0f;
    for (int mode : { MODE_PLAY, MODE_SUMMARY, MODE_INITIALS }) {
        SCOPED_TRACE(mode);
        GameMode = MODE_TITLE;
        UnloadImage(Frame());
        GameMode = mode;
        Image window = Frame();
        Image scene = LoadImageFromTexture(SceneTarget.texture);
        ImageFlipVertical(&scene);
        EXPECT_EQ(DifferingPixels(window, scene), 0);
        UnloadImage(scene);
        UnloadImage(window);
    }
}

// A picture of its own in the scratch target, opaque noise or plain green.
void FillScratchTarget(bool noise)
{
    Image image = GenImageColor(SCREEN_WIDTH, SCREEN_HEIGHT, GREEN);
    uint32_t state = 777;
    unsigned char *bytes = (unsigned char *)image.data;
    for (int i = 0; noise && i < SCREEN_WIDTH * SCREEN_HEIGHT; i++) {
        state = state * 1664525u + 1013904223u;
        bytes[4 * i + 0] = (unsigned char)(state >> 24);
        bytes[4 * i + 1] = (unsigned char)(state >> 16);
    }
    Texture2D texture = LoadTextureFromImage(image);
    UnloadImage(image);
    BeginTextureMode(ScratchTarget);
    DrawTexture(texture, 0, 0, WHITE);
    EndTextureMode();
    UnloadTexture(texture);
}

// The mosaic's two copies replace what their targets held: the title through the mosaic is the
// same picture whatever the scratch target held before, and the unfiltered scene under it
// never shows through the translucent layers.
TEST_F(ShellFramePixels, MosaicShowsNothingTheScratchTargetHeld)
{
    FadeAlpha = 0.0f;
    GameMode = MODE_TITLE;
    MosaicAmount = 0.5f;
    Image pictures[2];
    for (int i = 0; i < 2; i++) {
        FillScratchTarget(i == 0);
        SeedRng(5);
        pictures[i] = Frame();
    }
    EXPECT_EQ(DifferingPixels(pictures[0], pictures[1]), 0);
    UnloadImage(pictures[0]);
    UnloadImage(pictures[1]);
}

// The window is drawn straight into, while a smaller window still gets its picture through an
// off-screen target: the CRT filter must give the same picture in both. A driver rounds the
// interpolated texture coordinate differently for the two (the window is stored upside down to
// it), so a filter that sampled from that coordinate as it comes would pick a neighbouring texel
// wherever its curve lands on a texel's edge. The scene here is noise, opaque, so that any such
// pick shows, and nothing of the window's last picture blends through.
TEST_F(ShellFramePixels, CrtPictureIsTheSameInTheWindowAndOffScreen)
{
    Image noise = GenImageColor(SCREEN_WIDTH, SCREEN_HEIGHT, BLACK);
    uint32_t state = 12345;
    unsigned char *bytes = (unsigned char *)noise.data;
    for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; i++) {
        state = state * 1664525u + 1013904223u;
        bytes[4 * i + 0] = (unsigned char)(state >> 24);
        bytes[4 * i + 1] = (unsigned char)(state >> 16);
        bytes[4 * i + 2] = (unsigned char)(state >> 8);
        bytes[4 * i + 3] = 255;
    }
    Texture2D texture = LoadTextureFromImage(noise);
    UnloadImage(noise);
    BeginTextureMode(SceneTarget);
    DrawTexture(texture, 0, 0, WHITE);
    EndTextureMode();
    UnloadTexture(texture);

    // The game's copy of the scene, into the window and into a target of the window's size.
    Rectangle source = { 0.0f, 0.0f, (float)SCREEN_WIDTH, (float)-SCREEN_HEIGHT };
    Rectangle dest = { 0.0f, 0.0f, (float)SCREEN_WIDTH, (float)SCREEN_HEIGHT };
    auto filteredCopy = [&]() {
        BeginShaderMode(CrtShader);
        DrawTexturePro(SceneTarget.texture, source, dest, Vector2{ 0.0f, 0.0f }, 0.0f, WHITE);
        EndShaderMode();
    };
    BeginDrawing();
    filteredCopy();
    EndDrawing();
    Image window = HookReadWindowPixels();

    RenderTexture2D offScreen = LoadRenderTexture(SCREEN_WIDTH, SCREEN_HEIGHT);
    BeginTextureMode(offScreen);
    ClearBackground(BLACK);
    filteredCopy();
    EndTextureMode();
    Image copy = LoadImageFromTexture(offScreen.texture);
    UnloadRenderTexture(offScreen);
    ImageFlipVertical(&copy);

    ASSERT_EQ(window.width, copy.width);
    ASSERT_EQ(window.height, copy.height);
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < copy.height; y++) {
        for (int x = 0; x < copy.width; x++) {
            Color a = PlatformE2ePixel(window, x, y), b = PlatformE2ePixel(copy, x, y);
            if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
            if (differing++ == 0) firstX = x, firstY = y;
        }
    }
    EXPECT_EQ(differing, 0) << "pixels that differ, the first at (" << firstX << ", " << firstY << ")";
    UnloadImage(window);
    UnloadImage(copy);
}

}  // namespace
