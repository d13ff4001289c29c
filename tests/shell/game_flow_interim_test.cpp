// The interim game flow: a run that ends, by Escape or by the buried-bins ending, is followed
// by a fresh run once the ending's fade has reached black.

#include "shell_test_support.h"

#include "entities/entities.h"
#include "sand/sand.h"
#include "util/util.h"

#include <gtest/gtest.h>

namespace {

class ShellInterimFlow : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ShellTestOpenWindow();
        SetExitKey(KEY_NULL);  // as at start-up: Escape ends a run, not the program
    }
    void SetUp() override
    {
        ShellTestResetFrameValues();
        SeedRng(606);
        HookSetFrameTime(1.0f / 60.0f);
        HookSetKeyDown(KEY_ESCAPE, false);
        HookPollInput();
    }
    void TearDown() override
    {
        HookSetKeyDown(KEY_ESCAPE, false);
        HookPollInput();
    }

    // Frames until GameOver, at most limit; returns the frames run.
    static int FramesUntilGameOver(int limit)
    {
        int frames = 0;
        while (!GameOver && frames < limit) {
            RunFrame();
            frames++;
        }
        return frames;
    }

    static void ExpectFreshRun(void)
    {
        EXPECT_EQ(GameMode, MODE_PLAY);
        EXPECT_FALSE(GameOver);
        EXPECT_FALSE(EndingStarted);
        EXPECT_EQ(FadeAlpha, 0.0f);
        EXPECT_EQ(FadeRate, 0.0f);
        EXPECT_EQ(MosaicAmount, 0.0f);
        EXPECT_EQ(MosaicRate, 0.0f);
        EXPECT_EQ(TimeScale, 1.0f);
        EXPECT_EQ(TimeScaleRate, 0.0f);
        EXPECT_EQ(PulsePhase, 1.0f);
        EXPECT_EQ(PlayTicks, 0.0f);
        EXPECT_EQ(Score, 0);
        EXPECT_EQ(ScoreToAdd, 0);
        EXPECT_EQ(SandGrid.sand[99][10], SAND_EMPTY);
        ASSERT_TRUE(IsValidSlot(PlayerSlot));
        EXPECT_TRUE(EntityTable[PlayerSlot].alive);
    }
};

TEST_F(ShellInterimFlow, AfterTheEndingHasFadedToBlackAFreshRunPlays)
{
    StartInterimRun();
    SandGrid.sand[99][10] = SAND_DIRT;
    ScoreToAdd = 1234;
    StartGameOver();
    FramesUntilGameOver(2000);
    ASSERT_TRUE(GameOver);
    EXPECT_LT(FadeAlpha, 1.0f);  // the mosaic ends the run before the fade is complete

    FinishInterimRun();
    EXPECT_EQ(FadeAlpha, 1.0f);
    EXPECT_EQ(FadeRate, 0.0f);

    StartInterimRun();
    ExpectFreshRun();
    EXPECT_EQ(FramesUntilGameOver(30), 30);  // the new run goes on
    EXPECT_FALSE(GameOver);
    EXPECT_GT(PulsePhase, 1.0f);              // and its update steps run at full speed
    EXPECT_EQ(TimeScale, 1.0f);
}

TEST_F(ShellInterimFlow, EscapeEndsTheRunAndTheNextStartsOnceTheKeyIsLetGo)
{
    StartInterimRun();
    HookSetKeyDown(KEY_ESCAPE, true);
    // The key is seen at the first frame's input poll; the next frame's update step ends the run.
    EXPECT_EQ(FramesUntilGameOver(5), 2);
    ASSERT_TRUE(GameOver);
    EXPECT_FALSE(EndingStarted);

    HookSetKeyDown(KEY_ESCAPE, false);  // seen at the next frame's input poll
    FinishInterimRun();
    EXPECT_FALSE(IsKeyDown(KEY_ESCAPE));

    StartInterimRun();
    ExpectFreshRun();
    EXPECT_EQ(FramesUntilGameOver(10), 10);
    EXPECT_FALSE(GameOver);
}

}  // namespace
