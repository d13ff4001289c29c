// Tests of the message boxes' life (delay, opening, counting, hold, closing), the tutorial
// script's windows and the title ticker's step.

#include "screens/screens.h"
#include "entities/entities.h"
#include "platform_hooks.h"
#include "sand/sand.h"
#include "shell/shell.h"
#include "util/util.h"

#include <gtest/gtest.h>

#include <string.h>

namespace {

class MessageBoxesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetMessageBoxes();
        ResetTutorialMessages();
    }

    // Steps the boxes until slot 0 reaches the given state (or gives up); returns the steps.
    static int StepsUntil(bool (*done)(const MessageBox &))
    {
        for (int steps = 1; steps <= 2000; steps++) {
            UpdateMessageBoxes();
            if (done(MessageBoxes[0])) return steps;
        }
        return -1;
    }
};

TEST_F(MessageBoxesTest, OpensInFourteenStepsAfterItsDelayAndClosesInFourteen)
{
    SpawnMessageBox(0, 640, 170, 1152, 204, 2, 3, 10);  // "PRESS PRIMARY BUTTON TO FIRE"
    EXPECT_EQ(MessageBoxes[0].state, -3);
    EXPECT_STREQ(MessageBoxes[0].text, TutorialTexts[2]);
    EXPECT_FLOAT_EQ(MessageBoxes[0].textScale, 4.0f);

    EXPECT_EQ(StepsUntil([](const MessageBox &b) { return b.state == 0; }), 3);
    EXPECT_EQ(StepsUntil([](const MessageBox &b) { return b.state == MESSAGE_BOX_OPEN; }), 14);
    EXPECT_EQ(MessageBoxes[0].openness, 1.0f);

    // 28 characters counted one per step, then 11 more steps past a hold of 10.
    int n = (int)strlen(TutorialTexts[2]);
    EXPECT_EQ(StepsUntil([](const MessageBox &b) { return b.state == MESSAGE_BOX_CLOSING; }),
              n + 11);
    EXPECT_EQ(MessageBoxes[0].revealed, n);

    EXPECT_EQ(StepsUntil([](const MessageBox &b) { return !b.active; }), 14);
    EXPECT_EQ(MessageBoxes[0].openness, 0.0f);
    EXPECT_EQ(MessageBoxes[0].revealed, 0);
}

TEST_F(MessageBoxesTest, HeldBoxClosesOnTheFirstStepAfterRelease)
{
    SpawnMessageBox(0, 640, 170, 1152, 204, 2, 0, 10);
    MessageBoxes[0].held = true;
    for (int i = 0; i < 300; i++) UpdateMessageBoxes();
    EXPECT_EQ(MessageBoxes[0].state, MESSAGE_BOX_OPEN);
    MessageBoxes[0].held = false;
    UpdateMessageBoxes();
    EXPECT_EQ(MessageBoxes[0].state, MESSAGE_BOX_CLOSING);
}

TEST_F(MessageBoxesTest, HoldOfMinusOneNeverCloses)
{
    SpawnMessageBox(0, 640, 170, 1152, 204, 1, 0, -1);
    for (int i = 0; i < 5000; i++) UpdateMessageBoxes();
    EXPECT_TRUE(MessageBoxes[0].active);
    EXPECT_EQ(MessageBoxes[0].state, MESSAGE_BOX_OPEN);
}

TEST_F(MessageBoxesTest, TextureScrollMovesEverySecondStep)
{
    UpdateMessageBoxes();
    EXPECT_EQ(BoxScrollX, -0.5f);
    EXPECT_EQ(BoxScrollY, 0.5f);
    UpdateMessageBoxes();
    EXPECT_EQ(BoxScrollX, -0.5f);
    UpdateMessageBoxes();
    EXPECT_EQ(BoxScrollX, -1.0f);
    EXPECT_EQ(BoxScrollY, 1.0f);
}

// ------------------------------------------------------------------ tutorial script

class TutorialScriptTest : public MessageBoxesTest {
protected:
    void SetUp() override
    {
        MessageBoxesTest::SetUp();
        SeedRng(7);
        NewGameReset();
        GameMode = MODE_PLAY;
    }

    static int LiveTargets(void)
    {
        int n = 0;
        for (int i = 0; i < MAX_ENTITIES; i++) n += EntityTable[i].kind == KIND_TARGET;
        return n;
    }
};

// Which box is open for a play clock: the windows are exclusive at both ends.
TEST_F(TutorialScriptTest, OpensMessageKInsideItsWindowOnly)
{
    struct Case { float ticks; int open; };
    const Case cases[] = {
        { 0.0f, 0 }, { 599.9f, 0 }, { 600.0f, -1 }, { 800.0f, -1 }, { 800.5f, 1 },
        { 1399.5f, 1 }, { 1400.0f, -1 }, { 3200.5f, 4 }, { 6999.0f, 8 }, { 7000.0f, -1 },
        { 9000.0f, -1 },
    };
    for (const Case &c : cases) {
        ResetMessageBoxes();
        PlayTicks = c.ticks;
        RunTutorialScript();
        for (int k = 0; k < MESSAGE_BOX_COUNT; k++) {
            EXPECT_EQ(MessageBoxes[k].active, k == c.open) << "ticks " << c.ticks << " slot " << k;
        }
        if (c.open >= 0) {
            const MessageBox &b = MessageBoxes[c.open];
            EXPECT_STREQ(b.text, TutorialTexts[c.open + 1]);
            EXPECT_EQ(b.height, 204.0f);  // 204.8 truncated
            EXPECT_EQ(b.holdSteps, 10);
            EXPECT_FALSE(b.held);         // the spawn clears it; the next frame sets it
        }
    }
}

TEST_F(TutorialScriptTest, HoldsInsideTheWindowAndReleasesAfter)
{
    PlayTicks = 100.0f;
    RunTutorialScript();
    RunTutorialScript();
    EXPECT_TRUE(MessageBoxes[0].held);
    PlayTicks = 600.0f;
    RunTutorialScript();
    EXPECT_FALSE(MessageBoxes[0].held);
}

// After 600 ticks on the title, the first message never opens in the run.
TEST_F(TutorialScriptTest, FirstMessageNeverOpensAfterSixHundredTicksOnTheTitle)
{
    for (float t = 601.0f; t < 800.0f; t += 1.0f) {
        PlayTicks = t;
        RunTutorialScript();
        UpdateMessageBoxes();
    }
    EXPECT_FALSE(MessageBoxes[0].active);
}

TEST_F(TutorialScriptTest, YoBlockAndBomberComeWithTheirMessagesOnce)
{
    struct Case { float ticks; int slot; };
    for (Case c : { Case{ 4000.5f, 5 }, Case{ 4800.5f, 6 }, Case{ 3200.5f, 4 } }) {
        ResetMessageBoxes();
        int before = LiveTargets();
        PlayTicks = c.ticks;
        RunTutorialScript();
        RunTutorialScript();  // already active: nothing more is sent in
        EXPECT_TRUE(MessageBoxes[c.slot].active);
        EXPECT_EQ(LiveTargets() - before, c.slot == 4 ? 0 : 1) << "slot " << c.slot;
    }
}

// ------------------------------------------------------------------ title ticker

class TickerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!IsWindowReady()) InitWindow(1280, 1024, "BRISKVANE");
        LoadFonts();
    }
    void SetUp() override { ResetTicker(); }

    static float TextWidth(void)
    {
        return MeasureTextEx(Ticker.font, TickerTexts[Ticker.textIndex],
                             (float)Ticker.font.baseSize * Ticker.scale, Ticker.spacing).x;
    }
};

TEST_F(TickerTest, ResetValues)
{
    EXPECT_FALSE(Ticker.enabled);
    EXPECT_EQ(Ticker.height, 60);
    EXPECT_EQ(Ticker.speed, 3);
    EXPECT_EQ(Ticker.font.baseSize, MainFont.baseSize);
    EXPECT_EQ(strlen(TickerTexts[5]), 54u);
}

// The scroll keeps moving while the ticker is off and drops back by the text's width once past it.
TEST_F(TickerTest, ScrollWrapsByTheMeasuredWidthOfTheWholeText)
{
    Ticker.textIndex = 5;
    float w = TextWidth();
    ASSERT_GT(w, 100.0f);
    int steps = 0;
    int last = 0;
    while (Ticker.scroll >= last && steps < 10000) {
        last = Ticker.scroll;
        StepTicker();
        steps++;
    }
    ASSERT_LT(steps, 10000);
    // The first scroll past w: last + 3 > w, wrapped to trunc(last + 3 - w).
    EXPECT_GT((float)(last + 3), w);
    EXPECT_LE((float)last, w);
    EXPECT_EQ(Ticker.scroll, (int)((float)(last + 3) - w));
}

TEST_F(TickerTest, AlphaCountsDownOnlyWhileEnabled)
{
    Ticker.textAlpha = 2;
    StepTicker();
    EXPECT_EQ(Ticker.textAlpha, 2);
    Ticker.enabled = true;
    StepTicker();
    StepTicker();
    StepTicker();
    EXPECT_EQ(Ticker.textAlpha, 0);
    Ticker.textAlpha = -1;  // the title's opaque banner never fades
    StepTicker();
    EXPECT_EQ(Ticker.textAlpha, -1);
}

}  // namespace
