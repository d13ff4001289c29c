// Pixel tests of the frame composition on the real backend: the scene target reaches the window
// whole, plain with F2 off, filtered by the CRT shader with it on, and unharmed by the mosaic's
// round trip through the scratch target.

#include "shell/shell.h"
#include "platform_hooks.h"

#include <gtest/gtest.h>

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
    static Color At(const Image &image, int x, int y)
    {
        const unsigned char *p = (const unsigned char *)image.data + ((size_t)y * image.width + x) * 4;
        return Color{ p[0], p[1], p[2], p[3] };
    }
    static int Brightness(Color c) { return c.r + c.g + c.b; }
};

const int SAMPLES[][2] = { { 0, 0 }, { 1279, 0 }, { 640, 512 }, { 0, 1023 }, { 1279, 1023 },
                           { 321, 777 } };

TEST_F(ShellFramePixels, PlainCopyShowsTheSceneWhole)
{
    Image image = Frame();
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 1024);
    for (const auto &p : SAMPLES) {
        Color c = At(image, p[0], p[1]);
        EXPECT_EQ(c.r, 200) << p[0] << "," << p[1];
        EXPECT_EQ(c.g, 40) << p[0] << "," << p[1];
        EXPECT_EQ(c.b, 90) << p[0] << "," << p[1];
    }
    UnloadImage(image);
}

TEST_F(ShellFramePixels, MosaicRoundTripKeepsThePicture)
{
    MosaicAmount = 1.0f;
    Image image = Frame();
    for (const auto &p : SAMPLES) {
        Color c = At(image, p[0], p[1]);
        EXPECT_EQ(c.r, 200) << p[0] << "," << p[1];
        EXPECT_EQ(c.g, 40) << p[0] << "," << p[1];
        EXPECT_EQ(c.b, 90) << p[0] << "," << p[1];
    }
    UnloadImage(image);
}

TEST_F(ShellFramePixels, CrtFilterDarkensCornersAndDrawsScanlines)
{
    CrtEnabled = 1;
    Image image = Frame();
    int centre = Brightness(At(image, 640, 512));
    int corner = Brightness(At(image, 2, 2));
    EXPECT_GT(centre, 0);
    EXPECT_LT(corner, centre);
    bool rowsDiffer = false;
    for (int y = 500; y < 510; y++) {
        if (Brightness(At(image, 640, y)) != Brightness(At(image, 640, y + 1))) rowsDiffer = true;
    }
    EXPECT_TRUE(rowsDiffer);
    UnloadImage(image);
}

}  // namespace
