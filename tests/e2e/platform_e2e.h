// platform_e2e.h — shared fixture of the real backend's pixel tests.
//
// The window opens once per test process (opening an OpenGL window under Xvfb costs far more
// than a test) and stays open until the process ends. Each test draws one frame and reads the
// window's picture back as raylib would show it, row 0 at the top.
#ifndef PLATFORM_E2E_H
#define PLATFORM_E2E_H

#include "platform_hooks.h"
#include "raylib.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

inline constexpr int PLATFORM_E2E_WIDTH = 1280;
inline constexpr int PLATFORM_E2E_HEIGHT = 1024;

// Closes the shared window when the test program ends, if a pixel test opened it.
// One instance is registered with GoogleTest in platform_draw_test.cpp.
class PlatformE2eEnvironment : public ::testing::Environment {
public:
    static bool &Opened()
    {
        static bool opened = false;
        return opened;
    }
    void TearDown() override
    {
        if (Opened()) CloseWindow();
        Opened() = false;
    }
};

// Opens the shared window unless a test already did (registered in platform_draw_test.cpp).
inline void PlatformE2eOpenWindow()
{
    if (IsWindowReady()) return;
    InitWindow(PLATFORM_E2E_WIDTH, PLATFORM_E2E_HEIGHT, "platform e2e");
    PlatformE2eEnvironment::Opened() = IsWindowReady();
    HookKeepWindowPixels(true);  // each frame's picture is read back after it is shown
}

// One pixel of a picture read back from the window (four bytes a pixel, row 0 at the top).
inline Color PlatformE2ePixel(const Image &image, int x, int y)
{
    const unsigned char *p = (const unsigned char *)image.data + ((size_t)y * image.width + x) * 4;
    return Color{ p[0], p[1], p[2], p[3] };
}

// The window's picture after one frame: cleared to black, then whatever draw() does.
struct PlatformE2ePicture {
    Image image{};
    ~PlatformE2ePicture()
    {
        if (image.data) UnloadImage(image);
    }
    Color At(int x, int y) const { return PlatformE2ePixel(image, x, y); }
};

inline void PlatformE2eDrawFrame(PlatformE2ePicture &picture, const std::function<void()> &draw)
{
    BeginDrawing();
    ClearBackground(BLACK);
    draw();
    EndDrawing();
    if (picture.image.data) UnloadImage(picture.image);
    picture.image = HookReadWindowPixels();
}

// Colours compare channel by channel within a tolerance (blending rounds differently per GPU).
inline ::testing::AssertionResult PlatformE2eColorNear(Color actual, Color expected, int tolerance)
{
    auto off = [&](int a, int b) { return a - b > tolerance || b - a > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a)) {
        return ::testing::AssertionFailure()
               << "got (" << (int)actual.r << ", " << (int)actual.g << ", " << (int)actual.b << ", "
               << (int)actual.a << "), expected (" << (int)expected.r << ", " << (int)expected.g
               << ", " << (int)expected.b << ", " << (int)expected.a << ") within " << tolerance;
    }
    return ::testing::AssertionSuccess();
}

#define EXPECT_PIXEL(picture, x, y, expected) \
    EXPECT_TRUE(PlatformE2eColorNear((picture).At((x), (y)), (expected), 0)) << "at (" << (x) << ", " << (y) << ")"

#define EXPECT_PIXEL_NEAR(picture, x, y, expected, tolerance) \
    EXPECT_TRUE(PlatformE2eColorNear((picture).At((x), (y)), (expected), (tolerance))) \
        << "at (" << (x) << ", " << (y) << ")"

// Fixture of every pixel-test suite: the shared window is open before the first test.
class PlatformE2eTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PlatformE2eOpenWindow(); }
    void SetUp() override { ASSERT_TRUE(IsWindowReady()) << "no window (is DISPLAY set?)"; }
};

#endif // PLATFORM_E2E_H
