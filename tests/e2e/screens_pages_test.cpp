// Every page and overlay of the screens in the real window: the title with its menu and ticker,
// a run with its HUD, WARNING banner, launch banner and a tutorial message, the summary and the
// initials page. Each test puts the game into the page's mode with chosen values, composes one
// frame and reads the window back, checking the colours that must be there rather than the
// whole image.
//
// With BRISKVANE_SHOTS set to a folder, each page is also saved there as a PNG.

#include "entities/entities.h"
#include "platform_hooks.h"
#include "sand/sand.h"
#include "screens/screens.h"
#include "shell/shell.h"
#include "util/util.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <string>

namespace {


struct Area {
    int x, y, width, height;
};

class ScreensPagesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (getenv("DISPLAY") == nullptr) return;
        // Opened as start-up opens it (closed first if another test left its window open).
        if (IsWindowReady()) CloseWindow();
        OpenWindowAndTargets("screens e2e");
        HookKeepWindowPixels(true);
        LoadAssets();
    }

    void SetUp() override
    {
        if (getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X display";
        SeedRng(99);
        NewGameReset();
        UseGamepad = 0;
        PulsePhase = 90.0f;  // sin 1: the highlight at hue 290, fully opaque
        CrtEnabled = 0;  // pixels read back in their exact colours
    }
    void TearDown() override
    {
        if (picture.data) UnloadImage(picture);
        CrtEnabled = 1;
    }

    // The page composed once and read back (and saved when asked): the copy to the window shows
    // exactly the composed page, whatever page the window showed before.
    void Compose(int mode, std::string name)
    {
        GameMode = mode;
        DrawFrame(mode);
        Capture(name);
    }

    // The window as the last frame left it.
    void Capture(const std::string &name)
    {
        if (picture.data) UnloadImage(picture);
        picture = HookReadWindowPixels();
        EXPECT_EQ(picture.width, 1280);
        EXPECT_EQ(picture.height, 1024);
        if (picture.width != 1280 || picture.height != 1024) {
            if (picture.data) UnloadImage(picture);
            picture = Image{};
            return;
        }
        const char *folder = getenv("BRISKVANE_SHOTS");
        if (folder) ExportImage(picture, (std::string(folder) + "/" + name + ".png").c_str());
    }

    Color At(int x, int y) const
    {
        if (picture.data == nullptr) return Color{ 0, 0, 0, 0 };
        const unsigned char *p =
            (const unsigned char *)picture.data + ((size_t)y * picture.width + x) * 4;
        return Color{ p[0], p[1], p[2], p[3] };
    }

    // Pixels of the area within tolerance of the colour, channel by channel (alpha ignored).
    int Count(Area a, Color want, int tolerance = 0) const
    {
        int n = 0;
        for (int y = a.y; y < a.y + a.height; y++) {
            for (int x = a.x; x < a.x + a.width; x++) {
                Color c = At(x, y);
                if (abs(c.r - want.r) <= tolerance && abs(c.g - want.g) <= tolerance &&
                    abs(c.b - want.b) <= tolerance) {
                    n++;
                }
            }
        }
        return n;
    }

    Image picture{};
};

#define EXPECT_PIXEL(x, y, want, ...) \
    EXPECT_EQ(Count(Area{ (x), (y), 1, 1 }, (want), ##__VA_ARGS__), 1) \
        << "at (" << (x) << ", " << (y) << "): " << (int)At((x), (y)).r << ", " \
        << (int)At((x), (y)).g << ", " << (int)At((x), (y)).b

// The logo's orange over the sky, the chosen bar's violet at the top of its pulse, the ticker's
// white text and the controls help.
TEST_F(ScreensPagesTest, Title)
{
    Ticker.enabled = true, Ticker.textIndex = 5, Ticker.textAlpha = -1;
    Compose(MODE_TITLE, "title");
    EXPECT_PIXEL(325, 690, (Color{ 212, 0, 255, 255 }));   // hue 290, alpha 1
    EXPECT_PIXEL(325, 790, (Color{ 0, 0, 0, 255 }), 60);  // the other bars: darkened sky
    // The upper part of the logo lies over the purple sky: there every orange pixel is the
    // logo's, tinted ORANGE at 0.65.
    int orange = 0;
    for (int y = 250; y < 350; y++) {
        for (int x = 640 - TitleTexture.width; x < 640 + TitleTexture.width; x++) {
            Color c = At(x, y);
            if (c.r > 90 && c.r * 10 > c.g * 14 && c.b * 3 < c.r) orange++;
        }
    }
    EXPECT_GT(orange, 10000);
    EXPECT_GT(Count(Area{ 0, 0, 1280, 60 }, WHITE), 1000);       // the ticker's text
    EXPECT_GT(Count(Area{ 0, 984, 1280, 40 }, WHITE), 1000);     // the controls help
}

// Under a black fade the HUD still shows, its orange darkening toward the bottom as the
// gradient's alpha falls with its colour.
TEST_F(ScreensPagesTest, PlayHudAboveTheFade)
{
    Score = 48525, ContainersLaunched = 3;
    Compose(MODE_PLAY, "play");
    EXPECT_GT(Count(Area{ 0, 0, 300, 60 }, YELLOW), 500);    // LAUNCHES
    EXPECT_GT(Count(Area{ 900, 0, 380, 60 }, WHITE), 500);   // the score's digits

    FadeAlpha = 1.0f;
    Compose(MODE_PLAY, "play_faded");
    EXPECT_PIXEL(640, 3, ORANGE, 3);
    EXPECT_PIXEL(640, 73, (Color{ 63, 40, 0, 255 }), 4);     // (1 - t) squared of ORANGE at t 0.5
    EXPECT_PIXEL(640, 200, BLACK, 0);
    EXPECT_GT(Count(Area{ 0, 0, 300, 60 }, YELLOW), 500);
}

TEST_F(ScreensPagesTest, PlayWarningAndLaunchBanner)
{
    CoveredSteps = 400, CoverCountdown = 7;
    Compose(MODE_PLAY, "play_warning");
    EXPECT_GT(Count(Area{ 400, 200, 480, 64 }, WHITE), 300);   // W  A  R  N  I  N  G
    BannerKind = 1, BannerAge = 100, BannerDuration = 240;
    BannerFadeInEnd = 24.0f, BannerFadeOutStart = 192.0f;
    Compose(MODE_PLAY, "play_banner");
    EXPECT_GT(Count(Area{ 200, 100, 880, 100 }, ORANGE), 2000);  // CONTAINER LAUNCH
    EXPECT_GT(Count(Area{ 300, 225, 680, 70 }, YELLOW), 1000);   // 10000 POINTS
}

TEST_F(ScreensPagesTest, TutorialMessages)
{
    UseGamepad = 1;
    for (int text : { 1, 8, 9 }) {
        ResetMessageBoxes();
        SpawnMessageBox(0, 640, 170, 1152, 204, text, 0, 10);
        for (int i = 0; i < 20; i++) UpdateMessageBoxes();
        Compose(MODE_PLAY, TextFormat("tutorial_%d", text));
        EXPECT_GT(Count(Area{ 70, 150, 1140, 120 }, WHITE), 1000) << "text " << text;
    }
}

TEST_F(ScreensPagesTest, Summary)
{
    Summary = SummaryRecord{ 3, 214, 17, 2, 48525 };
    Compose(MODE_SUMMARY, "summary");
    EXPECT_GT(Count(Area{ 128, 184, 1024, 102 }, ColorFromHSV(185.0f, 1.0f, 1.0f)), 500);
    EXPECT_GT(Count(Area{ 128, 332, 600, 102 }, ColorFromHSV(40.0f, 1.0f, 1.0f)), 500);
    EXPECT_GT(Count(Area{ 900, 332, 252, 102 }, ColorFromHSV(64.0f, 1.0f, 1.0f)), 100);
}

// The cursor's position shows its underscore for 21 frames, then nothing for 21.
TEST_F(ScreensPagesTest, InitialsWithTheBlinkingCursor)
{
    InitialsEntry.letters[0] = 'Q', InitialsEntry.letters[1] = 'W', InitialsEntry.letters[2] = 0;
    InitialsEntry.cursor = 2, InitialsEntry.cursorHidden = 0, InitialsEntry.blinkFrames = 0;
    // The glyphs are shaded darker in their lower half: yellow within a tolerance.
    for (int frame = 1; frame <= 21; frame++) DrawFrame(MODE_INITIALS);
    Capture("initials");
    EXPECT_GT(Count(Area{ 360, 350, 200, 200 }, YELLOW, 60), 500);
    EXPECT_GT(Count(Area{ 560, 350, 200, 200 }, YELLOW, 60), 500);
    EXPECT_GT(Count(Area{ 760, 350, 200, 200 }, YELLOW, 60), 100);
    DrawFrame(MODE_INITIALS);  // frame 22
    Capture("initials_cursor_hidden");
    EXPECT_GT(Count(Area{ 560, 350, 200, 200 }, YELLOW, 60), 500);
    EXPECT_EQ(Count(Area{ 760, 350, 200, 200 }, YELLOW, 60), 0);
}

}  // namespace
