// Tests of the frame loop: frame time into update steps, the ramps and tickers, the play clock
// and the hotkeys.

#include "shell_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ShellFrameLoop : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ShellTestOpenWindow(); }
    void SetUp() override { ShellTestResetFrameValues(); }

    // Runs one frame's update steps with the given frame time; returns the steps it ran.
    static int Steps(float dt)
    {
        HookSetFrameTime(dt);
        RunUpdateSteps();
        return StepsThisFrame;
    }
};

TEST_F(ShellFrameLoop, DisplayRatesIntoSteps)
{
    struct Case {
        const char *name;
        float frameTime;
        int frames;
        int stepsPerFrameMin, stepsPerFrameMax;
        int totalSteps;
    };
    const Case cases[] = {
        { "60 Hz", 1.0f / 60.0f, 120, 1, 1, 120 },
        { "30 Hz", 1.0f / 30.0f, 60, 2, 2, 120 },
        // One step every second or third frame; the float constant sits just above 1/60 s,
        // so a second of frames comes one step short and the carry is nearly a whole step.
        { "144 Hz", 1.0f / 144.0f, 144, 0, 1, 59 },
    };
    for (const Case &c : cases) {
        ShellTestResetFrameValues();
        int total = 0;
        for (int i = 0; i < c.frames; i++) {
            int n = Steps(c.frameTime);
            EXPECT_GE(n, c.stepsPerFrameMin) << c.name << " frame " << i;
            EXPECT_LE(n, c.stepsPerFrameMax) << c.name << " frame " << i;
            EXPECT_GE(StepCarry, 0.0f) << c.name;
            EXPECT_LT(StepCarry, 1.0f) << c.name;
            total += n;
        }
        EXPECT_EQ(total, c.totalSteps) << c.name;
        EXPECT_EQ(FrameTime, c.frameTime) << c.name;
    }
}

TEST_F(ShellFrameLoop, StepsFollowTheFrameTimeSequence)
{
    struct Case {
        const char *name;
        std::vector<float> frameTimes;
        std::vector<int> steps;
        float timeScale;
    };
    const Case cases[] = {
        // The first frame after a reset computes the ratio from its real frame time.
        { "first frame after reset", { 0.05f }, { 3 }, 1.0f },
        // A tiny frame leaves a ratio of at most 0.01; the next frame then runs one plain step
        // whatever its own time, and the one after goes by its own time again.
        { "1/6000 s frame", { 1.0f / 6000.0f, 0.5f, 0.05f }, { 0, 1, 3 }, 1.0f },
        // A 2-second stall runs its steps in one frame (119 whole ones, the rest carried).
        { "2 s stall", { 1.0f / 60.0f, 2.0f, 1.0f / 60.0f }, { 1, 119, 1 }, 1.0f },
        { "half speed", { 1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 60.0f },
          { 0, 1, 0, 1 }, 0.5f },
        { "stopped", { 1.0f / 60.0f, 0.1f, 2.0f }, { 0, 0, 0 }, 0.0f },
    };
    for (const Case &c : cases) {
        ShellTestResetFrameValues();
        TimeScale = c.timeScale;
        for (size_t i = 0; i < c.frameTimes.size(); i++) {
            EXPECT_EQ(Steps(c.frameTimes[i]), c.steps[i]) << c.name << " frame " << i;
        }
    }
}

TEST_F(ShellFrameLoop, TinyFrameRatioAndCarry)
{
    Steps(1.0f / 6000.0f);
    EXPECT_LE(FrameRatio, 0.01f);
    EXPECT_FLOAT_EQ(StepCarry, 0.01f);
    Steps(0.5f);
    EXPECT_EQ(FrameRatio, 1.0f);
    EXPECT_NEAR(StepCarry, 0.01f, 1e-7);  // 1 + 0.01 steps
}

TEST_F(ShellFrameLoop, StoppedTimeStillCountsPlayTicksButFreezesTickers)
{
    TimeScale = 0.0f;
    FadeAlpha = 0.5f;
    FadeRate = 0.04f;
    for (int i = 0; i < 30; i++) Steps(1.0f / 60.0f);
    EXPECT_EQ(FadeAlpha, 0.5f);
    EXPECT_EQ(PulsePhase, 1.0f);
    EXPECT_NEAR(PlayTicks, 30.0f, 1e-3);
}

TEST_F(ShellFrameLoop, PlayTicksCountRealTimeInSixtieths)
{
    GameMode = MODE_TITLE;
    for (int i = 0; i < 1800; i++) Steps(1.0f / 60.0f);  // 30 s on the title screen
    EXPECT_NEAR(PlayTicks, 1800.0f, 0.01f);
    UpdatePlayClock();
    EXPECT_EQ(ClockMinutes, 0);  // kept outside a run
}

TEST_F(ShellFrameLoop, PlayTicksSumIsFormedInDoublePrecision)
{
    // 1/120 s is 0.500000026 ticks: a single-precision product would round it to a tie at 0.5,
    // which rounds 2^23 + 0.5 down to even; the double sum rounds up.
    PlayTicks = 8388608.0f;
    Steps(1.0f / 120.0f);
    EXPECT_EQ(PlayTicks, 8388609.0f);
}

TEST_F(ShellFrameLoop, PlayClockInWholeMinutesDuringPlay)
{
    struct Case { int mode; float ticks; int before; int want; };
    const Case cases[] = {
        { MODE_PLAY, 3599.9f, 7, 0 },
        { MODE_PLAY, 3600.0f, 0, 1 },
        { MODE_PLAY, 7300.5f, 0, 2 },
        { MODE_TITLE, 7300.5f, 5, 5 },
        { MODE_SUMMARY, 7300.5f, 5, 5 },
    };
    for (const Case &c : cases) {
        GameMode = c.mode;
        PlayTicks = c.ticks;
        ClockMinutes = c.before;
        UpdatePlayClock();
        EXPECT_EQ(ClockMinutes, c.want) << "mode " << c.mode << " ticks " << c.ticks;
    }
}

TEST_F(ShellFrameLoop, RampsStopAtTheirEnds)
{
    struct Case { float *value; float *rate; float start, step; int steps; float end; };
    const Case cases[] = {
        { &FadeAlpha, &FadeRate, 0.0f, 0.04f, 25, 1.0f },   // fade to black in 25 steps
        { &FadeAlpha, &FadeRate, 1.0f, -0.04f, 25, 0.0f },  // and back
        { &MosaicAmount, &MosaicRate, 0.5f, 0.3f, 2, 1.0f },
        { &TimeScale, &TimeScaleRate, 1.0f, -0.3f, 4, 0.0f },
    };
    for (const Case &c : cases) {
        *c.value = c.start;
        *c.rate = c.step;
        int steps = 0;
        while (*c.rate != 0.0f && steps < 1000) {
            StepGlobalTickers();
            steps++;
        }
        EXPECT_EQ(steps, c.steps) << "start " << c.start << " rate " << c.step;
        EXPECT_EQ(*c.value, c.end) << "start " << c.start << " rate " << c.step;
    }
    FadeAlpha = 0.3f;
    FadeRate = 0.0f;
    StepGlobalTickers();
    EXPECT_EQ(FadeAlpha, 0.3f);  // a rate of 0 holds the value
}

TEST_F(ShellFrameLoop, PhaseTickersWrap)
{
    struct Case { const char *name; float *value; float start; float after; };
    const Case cases[] = {
        { "PulsePhase reaches 360", &PulsePhase, 356.0f, 360.0f },
        { "PulsePhase passes 360", &PulsePhase, 357.0f, 1.0f },
        { "FastPhase reaches 360", &FastPhase, 352.0f, 360.0f },
        { "FastPhase passes 360", &FastPhase, 355.0f, 3.0f },
        { "WarningScroll reaches 32", &WarningScroll, 31.0f, 32.0f },
        { "WarningScroll passes 32", &WarningScroll, 32.0f, 1.0f },
        { "CloudScroll reaches 1024", &CloudScroll, 1022.0f, 0.0f },
        { "CloudScroll below 1024", &CloudScroll, 1021.0f, 1023.0f },
        { "AuraSpin reaches 360", &AuraSpin, 358.0f, 0.0f },
        { "TitleSpinA reaches 360", &TitleSpinA, 358.5f, 0.0f },
        { "TitleSpinA below 360", &TitleSpinA, 358.0f, 359.5f },
        { "TitleSpinB reaches 360", &TitleSpinB, 359.5f, 0.0f },
    };
    for (const Case &c : cases) {
        ShellTestResetFrameValues();
        *c.value = c.start;
        StepGlobalTickers();
        EXPECT_EQ(*c.value, c.after) << c.name;
    }
}

TEST_F(ShellFrameLoop, TickersStartFromOneAndAdvancePerStep)
{
    for (int i = 0; i < 90; i++) StepGlobalTickers();
    EXPECT_EQ(PulsePhase, 1.0f);     // 1 + 360
    EXPECT_EQ(FastPhase, 1.0f);      // 1 + 720
    EXPECT_EQ(WarningScroll, 27.0f); // 1 + 90 - 64
    EXPECT_EQ(CloudScroll, 181.0f);
    EXPECT_EQ(AuraSpin, 181.0f);
    EXPECT_EQ(TitleSpinA, 136.0f);   // 1 + 135
    EXPECT_EQ(TitleSpinB, 46.0f);
}

TEST_F(ShellFrameLoop, BannerTimerEndsAfterItsDuration)
{
    BannerKind = 2;
    BannerDuration = 3;
    for (int i = 0; i < 3; i++) StepGlobalTickers();
    EXPECT_EQ(BannerKind, 2);
    EXPECT_EQ(BannerAge, 3);
    StepGlobalTickers();
    EXPECT_EQ(BannerKind, -1);
    EXPECT_EQ(BannerAge, 0);
    EXPECT_EQ(BannerDuration, 0);
    StepGlobalTickers();
    EXPECT_EQ(BannerAge, 0);  // no banner, no age
}

TEST_F(ShellFrameLoop, WaveClockAdvancesOncePerStep)
{
    WaveTime = 0.0f;  // its precision falls as it grows
    float before = WaveTime;
    Steps(1.0f / 30.0f);  // two steps, each adding the whole frame time
    EXPECT_FLOAT_EQ(WaveTime - before, 2.0f / 30.0f);
    MosaicAmount = 0.5f;
    Steps(1.0f / 60.0f);
    EXPECT_EQ(MosaicSize, (float)(0.5 * 0.05));
}

// Holds a key for a few frames, then lets it go for one.
static void HoldKeyForFrames(int key, int frames)
{
    HookSetKeyDown(key, true);
    for (int i = 0; i < frames; i++) RunFrame();
    HookSetKeyDown(key, false);
    RunFrame();
}

TEST_F(ShellFrameLoop, HotkeysToggleOncePerPress)
{
    HookSetFrameTime(1.0f / 60.0f);
    RunFrame();

    EXPECT_EQ(CrtEnabled, 1);
    HoldKeyForFrames(KEY_F2, 5);
    EXPECT_EQ(CrtEnabled, 0);
    HoldKeyForFrames(KEY_F2, 1);
    EXPECT_EQ(CrtEnabled, 1);

    bool vsync = IsWindowState(FLAG_VSYNC_HINT);
    HoldKeyForFrames(KEY_F10, 5);
    EXPECT_EQ(IsWindowState(FLAG_VSYNC_HINT), !vsync);
    HoldKeyForFrames(KEY_F10, 2);
    EXPECT_EQ(IsWindowState(FLAG_VSYNC_HINT), vsync);

    bool fullscreen = IsWindowFullscreen();
    HoldKeyForFrames(KEY_F3, 5);
    EXPECT_EQ(IsWindowFullscreen(), !fullscreen);
    HoldKeyForFrames(KEY_F3, 1);
    EXPECT_EQ(IsWindowFullscreen(), fullscreen);
}

TEST_F(ShellFrameLoop, CloseButtonExitsWithStatusZero)
{
    EXPECT_EXIT(
        {
            HookRequestClose();
            RunFrame();
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
