// Tests of the remapping, easing, angle and colour helpers.

#include "util/util.h"

#include <gtest/gtest.h>

#include <math.h>

// Pins the numeric helpers to hand-computed results, with no fixture or state shared between
// tests. Results that must be exact use EXPECT_EQ, while those that pass through curves or
// trigonometry get a tolerance. Many cases sit on range ends, empty ranges and half turns, where a
// changed comparison would show first.
TEST(UtilRemap, RemapSafeCases)
{
    struct Case { float v, lo, hi, from, to, want; };
    const Case cases[] = {
        { 6, 0, 12, 0.2f, 0.1f, 0.15f },   // halfway through a burst of shots
        { 0, 0, 12, 0.2f, 0.1f, 0.2f },
        { 12, 0, 12, 0.2f, 0.1f, 0.1f },
        { 24, 0, 12, 0.2f, 0.1f, 0.0f },   // extrapolates, no clamping
        { 5, 3, 3, 0.2f, 0.1f, 0.0f },     // empty input range gives 0
        { -7, 3, 3, 10, 20, 0.0f },
    };
    for (const Case &c : cases) {
        // FLOAT_EQ allows only a few representable steps, which around zero means practically
        // exact. For 24 in 0..12 the factor is 2, so 0.2 + 2 * (0.1 - 0.2) must come out as 0.
        EXPECT_FLOAT_EQ(RemapSafe(c.v, c.lo, c.hi, c.from, c.to), c.want)
            << c.v << " in " << c.lo << ".." << c.hi;
    }
    EXPECT_EQ(RemapSafe(6, 0, 12, 0.2f, 0.1f), 0.15f);  // rounded once, lands on the float 0.15
}

TEST(UtilRemap, EasingCurves)
{
    EXPECT_NEAR(EaseTanh(5, 0, 10, 0, 1), 0.905148f, 1e-6);  // tanh 1.5
    // Inputs outside 0..10 give the nearer output end, 3 or 4, unlike the extrapolating RemapSafe.
    EXPECT_EQ(EaseTanh(-1, 0, 10, 3, 4), 3.0f);
    EXPECT_EQ(EaseTanh(11, 0, 10, 3, 4), 4.0f);
    // An empty input range gives 0, not the start value 3.
    EXPECT_EQ(EaseTanh(5, 2, 2, 3, 4), 0.0f);

    EXPECT_NEAR(EaseLog(0.001f, 0, 1, 0, 1), 0.0f, 1e-3);
    // The end value 1 is already reached at 0.99, so a caller can't assume the result stays within
    // the output range.
    EXPECT_NEAR(EaseLog(0.99f, 0, 1, 0, 1), 1.0f, 1e-5);
    EXPECT_NEAR(EaseLog(0.99999f, 0, 1, 0, 1), 2.0f, 1e-5);  // rises to 2 just below the end

    float peak = 0.0f;
    // Scanning 101 steps finds the overshoot without fixing where the peak lies.
    for (int i = 0; i <= 100; i++) peak = fmaxf(peak, EaseOutBack((float)i, 0, 100, 0, 1, 1.5f));
    EXPECT_GT(peak, 1.05f);  // overshoots
    EXPECT_FLOAT_EQ(EaseOutBack(100, 0, 100, 0, 1, 1.5f), 1.0f);
    EXPECT_FLOAT_EQ(EaseOutBack(150, 0, 100, 0, 1, 1.5f), 1.0f);  // clamped
    EXPECT_FLOAT_EQ(EaseOutBack(0, 0, 100, 2, 5, 1.5f), 2.0f);

    EXPECT_DOUBLE_EQ(EaseInOutCubic(0.25), 0.0625);
    // Mirror of the line above: 4 * 0.25^3 is 0.0625, and 1 - 0.0625 is 0.9375.
    EXPECT_DOUBLE_EQ(EaseInOutCubic(0.75), 0.9375);
    EXPECT_FLOAT_EQ(InverseLerp(15, 10, 20), 0.5f);
}

TEST(UtilAngles, AngleToPointsUpRightDownLeft)
{
    EXPECT_EQ(AngleTo(0, 0, 0, -10), 0.0f);
    EXPECT_EQ(AngleTo(0, 0, 10, 0), 90.0f);
    EXPECT_EQ(AngleTo(0, 0, 0, 10), 180.0f);
    // Left is 270, not -90: the angles checked here run clockwise from up and stay non-negative.
    EXPECT_EQ(AngleTo(0, 0, -10, 0), 270.0f);
    EXPECT_EQ(AngleTo(0.0f, 0.0f, -10.0f, 0.0f), 270.0f);
    EXPECT_NEAR(AngleTo(0, 0, -10, -10), 315.0f, 1e-4);
}

TEST(UtilAngles, DirectionsAndDifferences)
{
    EXPECT_EQ(DirectionOf(0, 0, 0, 50), 1);    // straight below
    EXPECT_EQ(DirectionOf(0, 0, 0, -50), 0);
    EXPECT_EQ(DirectionOf(0, 0, -50, 0), 2);
    EXPECT_EQ(DirectionOf(0, 0, 50, 0), 3);
    EXPECT_EQ(DirectionOf(0, 0, 50, -50), 3);  // 45 degrees is already right

    EXPECT_EQ(AngleDifference(350, 10), 20);
    // The sign gives the turn from the first angle to the second, the short way across 0. An exact
    // half turn counts as -180, so +180 is not returned for it.
    EXPECT_EQ(AngleDifference(10, 350), -20);
    EXPECT_EQ(AngleDifference(0, 180), -180);
    EXPECT_EQ(AngleDifference(0, 179), 179);

    Vector2 h = HeadingVector(90, 5);
    EXPECT_NEAR(h.x, 5.0f, 1e-5);
    EXPECT_NEAR(h.y, 0.0f, 1e-5);
    h = HeadingVector(0, 5);
    EXPECT_NEAR(h.y, -5.0f, 1e-5);  // up is negative y
    // The first pair is the point, the second the pivot.
    Vector2 p = RotatePoint(10, 0, 0, 0, 90);
    EXPECT_NEAR(p.x, 0.0f, 1e-5);
    EXPECT_NEAR(p.y, 10.0f, 1e-5);  // clockwise on screen
    EXPECT_EQ(DegToRad(180), 180 * 0.017453293f);
}

TEST(UtilColours, PackingAndTests)
{
    EXPECT_EQ(PackColor(0x11, 0x22, 0x33, 0x44), 0x44332211u);
    // 0x111 keeps 0x11, -1 becomes 0xFF and 0x100 becomes 0. The first argument lands in the
    // lowest byte.
    EXPECT_EQ(PackColor(0x111, -1, 0, 0x100), 0x0000FF11u);  // each masked to a byte
    EXPECT_TRUE(SameRgb(Color{ 1, 2, 3, 0 }, Color{ 1, 2, 3, 255 }));
    EXPECT_FALSE(SameRgb(Color{ 1, 2, 3, 0 }, Color{ 1, 2, 4, 0 }));
    // The tolerance is inclusive: a gap of exactly 0.5 still counts as near.
    EXPECT_TRUE(IsNear(1.0f, 1.5f, 0.5f));
    EXPECT_FALSE(IsNear(1.0f, 1.6f, 0.5f));
}
