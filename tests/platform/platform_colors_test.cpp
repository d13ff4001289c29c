// Colour arithmetic: the truncations the game's colours depend on.
#include <gtest/gtest.h>

#include "raylib.h"
#include "platform_hooks.h"

namespace {

// Checks the colour helpers against exact byte values, so rounding instead of truncating shows up
// as a channel that is off by one. Two tables pair inputs with expected colours, and a loop runs
// each row and prints the input that failed. The last test packs a colour into an integer and
// back, then turns an RGB colour back into hue, saturation and value.
struct FadeCase {
    float alpha;
    unsigned char expected;
};

TEST(PlatformColors, FadeClampsAndTruncates)
{
    // 0.749 * 255 is 190.995 and must give 190, not 191. The input alpha of 40 plays no part: Fade
    // replaces it.
    const FadeCase cases[] = {
        {0.5f, 127}, {0.749f, 190}, {1.0f, 255}, {0.0f, 0}, {-0.3f, 0}, {1.7f, 255}, {0.25f, 63},
    };
    for (const FadeCase &c : cases) {
        Color faded = Fade(Color{10, 20, 30, 40}, c.alpha);
        EXPECT_EQ(faded, (Color{10, 20, 30, c.expected})) << "alpha " << c.alpha;
    }
}

struct HsvCase {
    float hue, saturation, value;
    Color expected;
};

TEST(PlatformColors, ColorFromHSVTruncates)
{
    // Hue 270 puts red at half, 127.5, hence 127.
    const HsvCase cases[] = {
        {40.0f, 1.0f, 1.0f, {255, 170, 0, 255}},
        {270.0f, 1.0f, 1.0f, {127, 0, 255, 255}},
        {0.0f, 1.0f, 1.0f, {255, 0, 0, 255}},
        {120.0f, 1.0f, 1.0f, {0, 255, 0, 255}},
        {240.0f, 1.0f, 1.0f, {0, 0, 255, 255}},
        {0.0f, 0.0f, 0.5f, {127, 127, 127, 255}},
        {360.0f, 1.0f, 1.0f, {255, 0, 0, 255}},
        {60.0f, 0.5f, 1.0f, {255, 255, 127, 255}},
    };
    for (const HsvCase &c : cases) {
        Color got = ColorFromHSV(c.hue, c.saturation, c.value);
        EXPECT_EQ(got, c.expected) << "hue " << c.hue;
    }
}

TEST(PlatformColors, HexRoundTrip)
{
    Color c = GetColor(0x12345678u);
    EXPECT_EQ(c, (Color{0x12, 0x34, 0x56, 0x78}));
    EXPECT_EQ((unsigned int)ColorToInt(c), 0x12345678u);
    Vector3 hsv = ColorToHSV(Color{255, 170, 0, 255});
    // 60 * 170 / 255 is 40, with slack for float division.
    EXPECT_NEAR(hsv.x, 40.0f, 0.01f);
    EXPECT_FLOAT_EQ(hsv.y, 1.0f);
    EXPECT_FLOAT_EQ(hsv.z, 1.0f);
}

} // namespace
