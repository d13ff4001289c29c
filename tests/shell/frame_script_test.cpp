// A test script driving the blocking game flow frame by frame through the platform's frame
// callback: keys and frame time changed between frames, and the two ways out of a flow that a
// test has (a throw at a frame boundary, or a close request in a forked child).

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
    if (s.frame > 200) throw HookStopFlow{ s.frame };  // the flow failed to return
}

TEST_F(ShellFrameScript, AScriptChoosesExitOnTheTitleAndTheFlowReturns)
{
    TitleScript script;
    HookSetFrameCallback(ChooseExit, &script);
    RunGameFlow();  // returns once EXIT is confirmed and the screen has faded to black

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

void StopAtFrameThree(void *user)
{
    int &frames = *(int *)user;
    if (++frames == 3) throw HookStopFlow{ frames };
}

TEST_F(ShellFrameScript, AThrowLeavesTheFlowAtAFrameBoundaryAndTheGameRunsOn)
{
    int frames = 0;
    HookSetFrameCallback(StopAtFrameThree, &frames);
    int stoppedAt = 0;
    try {
        RunGameFlow();
    } catch (const HookStopFlow &stop) {
        stoppedAt = stop.frame;
    }
    EXPECT_EQ(stoppedAt, 3);
    EXPECT_EQ(GameMode, MODE_TITLE);
    EXPECT_EQ(PlayTicks, 3.0f);

    // Every mode was closed with the frame: the next frame draws as any other.
    HookSetFrameCallback(nullptr, nullptr);
    RunFrame();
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
    EXPECT_EXIT(RunGameFlow(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
