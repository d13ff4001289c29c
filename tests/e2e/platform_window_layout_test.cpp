// The game's screen in a window whose drawable is not the screen's size (as in fullscreen, on
// a HiDPI display or a small one): drawn scaled straight into a larger drawable, or through an
// off-screen picture into a smaller one, it shows whole, centred, aspect kept, between black
// bars, and nothing drawn past the screen's edges reaches the bars. What the X server shows is
// read with ImageMagick's import.
#include "game_process.h"
#include "platform_e2e.h"
#include "platform_hooks.h"
#include "raylib.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdio.h>
#include <stdlib.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

struct LayoutCase {
    const char *name;
    int displayWidth, displayHeight;  // the window's size
    int boxX, boxY, boxW, boxH;       // where the picture must land, top-left origin
};

// What a shell command printed, without the trailing newline.
std::string Output(const std::string &command)
{
    std::string out = RunCommand(command);
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

::testing::AssertionResult SameColour(Color got, Color want)
{
    if (got.r == want.r && got.g == want.g && got.b == want.b) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << (int)got.r << ", " << (int)got.g << ", "
                                         << (int)got.b << "), expected (" << (int)want.r << ", "
                                         << (int)want.g << ", " << (int)want.b << ")";
}

// Blue screen, a green square hanging off the top-left corner and a white one off the
// bottom-right corner, both far past the screen's edges.
void DrawProbeFrame(void)
{
    BeginDrawing();
    ClearBackground(BLUE);
    DrawRectangle(-600, -600, 800, 800, GREEN);
    DrawRectangle(1080, 824, 800, 800, WHITE);
    EndDrawing();
}

// The screen's probes at game coordinates, and where they must show in the drawable.
void ExpectPicture(const Image &shown, const LayoutCase &c)
{
    auto pixel = [&](int x, int y) { return PlatformE2ePixel(shown, x, y); };
    auto at = [&](float gx, float gy) {
        return pixel(c.boxX + (int)(gx * c.boxW / 1280.0f), c.boxY + (int)(gy * c.boxH / 1024.0f));
    };
    EXPECT_TRUE(SameColour(at(100, 100), GREEN)) << "top-left of the screen";
    EXPECT_TRUE(SameColour(at(640, 512), BLUE)) << "centre";
    EXPECT_TRUE(SameColour(at(1180, 924), WHITE)) << "bottom-right";
    // The bars, at their middles and next to the box, whatever was drawn past the edges.
    const Color black = { 0, 0, 0, 255 };
    if (c.boxX > 0) {
        for (int y : { 2, c.displayHeight / 2, c.displayHeight - 3 }) {
            EXPECT_TRUE(SameColour(pixel(c.boxX / 2, y), black)) << "left bar at y " << y;
            EXPECT_TRUE(SameColour(pixel(c.boxX - 1, y), black)) << "left bar's edge at y " << y;
            EXPECT_TRUE(SameColour(pixel(c.boxX + c.boxW, y), black)) << "right bar's edge at y " << y;
        }
    }
    if (c.boxY > 0) {
        for (int x : { 2, c.displayWidth / 2, c.displayWidth - 3 }) {
            EXPECT_TRUE(SameColour(pixel(x, c.boxY - 1), black)) << "top bar at x " << x;
            EXPECT_TRUE(SameColour(pixel(x, c.boxY + c.boxH), black)) << "bottom bar at x " << x;
        }
    }
}

class PlatformWindowLayout : public ::testing::TestWithParam<LayoutCase> {};

// The window is resized from outside, as a player or a window manager would; the next frame
// lays the picture out for the new drawable.
TEST_P(PlatformWindowLayout, ResizedWindowShowsTheScreenWholeCentredBetweenBlackBars)
{
    const LayoutCase &c = GetParam();
    if (getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X display";
    SetConfigFlags(FLAG_WINDOW_RESIZABLE);
    InitWindow(1280, 1024, "layout e2e");
    ASSERT_TRUE(IsWindowReady());
    HookKeepWindowPixels(true);
    DrawProbeFrame();
    std::string id = Output("xdotool search --name '^layout e2e$' 2>/dev/null | head -1");
    ASSERT_FALSE(id.empty()) << "the window is not found";
    std::string resize = "xdotool windowmove " + id + " 0 0 windowsize " + id + " " +
                         std::to_string(c.displayWidth) + " " + std::to_string(c.displayHeight);
    ASSERT_EQ(system(resize.c_str()), 0);
    // Frames until the window has its new size, then two more, so that the picture shown was
    // drawn for it.
    for (int i = 0; i < 50 && Output("xdotool getwindowgeometry " + id).find(
                                  std::to_string(c.displayWidth) + "x" + std::to_string(c.displayHeight)) ==
                                  std::string::npos;
         i++) {
        DrawProbeFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    for (int i = 0; i < 3; i++) {
        DrawProbeFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    Image kept = HookReadWindowPixels();
    std::string file = "/tmp/layout_e2e_" + std::to_string(getpid()) + ".png";
    ASSERT_EQ(system(("import -window " + id + " " + file).c_str()), 0);
    Image shown = LoadImage(file.c_str());
    ImageFormat(&shown, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    remove(file.c_str());

    ASSERT_EQ(shown.width, c.displayWidth);
    ASSERT_EQ(shown.height, c.displayHeight);
    ExpectPicture(shown, c);
    // The read-back is the game's screen at its own size, whatever the drawable.
    ASSERT_NE(kept.data, nullptr);
    ASSERT_EQ(kept.width, 1280);
    ASSERT_EQ(kept.height, 1024);
    ExpectPicture(kept, LayoutCase{ "kept", 1280, 1024, 0, 0, 1280, 1024 });

    UnloadImage(kept);
    UnloadImage(shown);
    CloseWindow();
    SetConfigFlags(0);
}

// 1600 x 1200: scale 1.171875, the picture 1500 x 1200 drawn straight into the window.
// 1000 x 700: scale 0.68359375, the picture drawn at 1280 x 1024 off screen and filtered down
// to 875 x 700.
INSTANTIATE_TEST_SUITE_P(Sizes, PlatformWindowLayout,
                         ::testing::Values(LayoutCase{ "larger", 1600, 1200, 50, 0, 1500, 1200 },
                                           LayoutCase{ "smaller", 1000, 700, 62, 0, 875, 700 }),
                         [](const ::testing::TestParamInfo<LayoutCase> &info) {
                             return std::string(info.param.name);
                         });

}  // namespace
