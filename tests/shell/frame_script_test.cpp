// A test script driving the game flow frame by frame through the platform's frame callback while
// the test steps the flow: keys and frame time changed between frames, and the two ways a test
// leaves the flow (it stops stepping at a frame boundary, or requests the close in a forked
// child).

#include "shell_test_support.h"

#include "entities/entities.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ShellFrameScript : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ShellTestOpenWindow();
        SetExitKey(KEY_NULL);  // as at start-up
    }
    void SetUp() override
    {
        HookResetScript();
        HookSetFrameTime(1.0f / 60.0f);
    }
    void TearDown() override { HookResetScript(); }
};

// What the callback saw at the end of each frame, frame 1 first.
struct SeenFrame {
    int steps;
    int menuChoice;
    int mode;
};

struct TitleScript {
    int frame = 0;
    std::vector<SeenFrame> seen;
};

// On the title: a 2/60 s frame, Down twice (pressed, let go, pressed again), then Z pressed and
// let go, which confirms EXIT. A key set in frame N's callback is polled as frame N returns:
// the title reads Z directly at once, while the controls Down moves go through frame N+1's
// update step, so the menu moves as frame N+1 returns, after that frame's callback.
void ChooseExit(void *user)
{
    TitleScript &s = *(TitleScript *)user;
    s.frame++;
    s.seen.push_back(SeenFrame{ StepsThisFrame, MenuChoice, GameMode });
    switch (s.frame) {
    case 1: HookSetFrameTime(2.0f / 60.0f), HookSetKeyDown(KEY_DOWN, true); break;
    case 2: HookSetFrameTime(1.0f / 60.0f); break;
    case 3: HookSetKeyDown(KEY_DOWN, false); break;
    case 4: HookSetKeyDown(KEY_DOWN, true); break;
    case 5: HookSetKeyDown(KEY_DOWN, false), HookSetKeyDown(KEY_Z, true); break;
    case 6: HookSetKeyDown(KEY_Z, false); break;
    }
}

TEST_F(ShellFrameScript, AScriptChoosesExitOnTheTitleAndTheFlowReturns)
{
    TitleScript script;
    HookSetFrameCallback(ChooseExit, &script);
    BeginGameFlow();
    // The flow ends once EXIT is confirmed and the screen has faded to black.
    int steps = 0;
    while (StepGame() && steps < 200) steps++;
    EXPECT_EQ(FlowStage, FLOW_ENDED);
    EXPECT_FALSE(StepGame());   // an ended flow runs no further frame

    const SeenFrame expected[] = {
        { 1, 0, MODE_TITLE },
        { 2, 0, MODE_TITLE },  // the 2/60 s frame; Down is held, the menu moves after the steps
        { 1, 1, MODE_TITLE },
        { 1, 1, MODE_TITLE },  // Down let go
        { 1, 1, MODE_TITLE },  // pressed again
        { 1, 2, MODE_TITLE },  // Z held since frame 5 returned: the confirm latch is set
                               // Z let go here, seen as this frame returns: EXIT confirmed
    };
    ASSERT_GE(script.seen.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); i++) {
        EXPECT_EQ(script.seen[i].steps, expected[i].steps) << "frame " << i + 1;
        EXPECT_EQ(script.seen[i].menuChoice, expected[i].menuChoice) << "frame " << i + 1;
        EXPECT_EQ(script.seen[i].mode, expected[i].mode) << "frame " << i + 1;
    }
    // Then the fade to black, 25 steps of one frame each, and the flow returns.
    EXPECT_EQ(script.seen.size(), std::size(expected) + 25);
    EXPECT_EQ(FadeAlpha, 1.0f);
    EXPECT_EQ(MenuChoice, 2);
}

TEST_F(ShellFrameScript, TheCallerStopsBetweenTwoFramesAndTheGameRunsOn)
{
    BeginGameFlow();
    for (int i = 0; i < 3; i++) ASSERT_TRUE(StepGame());
    EXPECT_EQ(GameMode, MODE_TITLE);
    EXPECT_EQ(PlayTicks, 3.0f);

    // Every mode was closed with the frame: the next frame draws as any other.
    ASSERT_TRUE(StepGame());
    EXPECT_EQ(PlayTicks, 4.0f);
}

void RequestCloseAtFrameThree(void *user)
{
    if (++*(int *)user == 3) HookRequestClose();
}

TEST_F(ShellFrameScript, ACloseRequestedByTheScriptEndsTheProcessWithStatusZero)
{
    int frames = 0;
    HookSetFrameCallback(RequestCloseAtFrameThree, &frames);
    BeginGameFlow();
    EXPECT_EXIT(
        {
            for (int i = 0; i < 10; i++) StepGame();
            _exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
