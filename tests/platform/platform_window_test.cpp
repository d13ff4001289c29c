// Window states, frame time, keyboard and gamepad edges, random values: the core's answers on the
// headless backend, with scripted keys and time.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string>

#include "platform_hooks.h"
#include "raylib.h"

namespace {

class PlatformWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HookResetScript();
        SetConfigFlags(FLAG_VSYNC_HINT);
        InitWindow(1280, 1024, "test");
    }
    void TearDown() override
    {
        CloseWindow();
        ClearWindowState(FLAG_VSYNC_HINT);   // before InitWindow: forgets the pending flag
        HookResetScript();
    }
    static void Frame()
    {
        BeginDrawing();
        EndDrawing();
    }
};

TEST_F(PlatformWindowTest, StateAfterOpening)
{
    EXPECT_TRUE(IsWindowReady());
    EXPECT_EQ(GetScreenWidth(), 1280);
    EXPECT_EQ(GetScreenHeight(), 1024);
    EXPECT_TRUE(IsWindowState(FLAG_VSYNC_HINT));
    EXPECT_FALSE(IsWindowState(FLAG_FULLSCREEN_MODE));
    ClearWindowState(FLAG_VSYNC_HINT);
    EXPECT_FALSE(IsWindowState(FLAG_VSYNC_HINT));
    SetWindowState(FLAG_VSYNC_HINT);
    EXPECT_TRUE(IsWindowState(FLAG_VSYNC_HINT));
    ToggleFullscreen();
    EXPECT_TRUE(IsWindowFullscreen());
    ToggleFullscreen();
    EXPECT_FALSE(IsWindowFullscreen());
    HideCursor();
    EXPECT_TRUE(IsCursorHidden());
}

TEST_F(PlatformWindowTest, FrameTimeIsThePreviousFramesDuration)
{
    EXPECT_EQ(GetFrameTime(), 0.0f);   // before the first frame
    Frame();
    EXPECT_NEAR(GetFrameTime(), 1.0f / 60.0f, 1e-6f);   // the headless clock's default step
    HookSetFrameTime(0.025f);
    EXPECT_EQ(GetFrameTime(), 0.025f);
    Frame();
    EXPECT_EQ(GetFrameTime(), 0.025f);
    EXPECT_NEAR(GetTime(), 1.0 / 60.0 + 0.025, 1e-6);
}

// A replay's speed decides which frames are shown; every frame still polls its input.
TEST_F(PlatformWindowTest, ReplaySpeedShowsEveryNthFrame)
{
    const struct {
        int speed;
        int forcedAt;            // frame before which HookShowNextFrame is called; 0: never
        const char *shown;       // of frames 1 to 12, '#' shown, '.' not
    } cases[] = {
        { 1, 0, "############" },
        { 2, 0, ".#.#.#.#.#.#" },
        { 4, 0, "...#...#...#" },
        { 4, 2, ".#...#...#.." },   // a forced frame restarts the count
        { 3, 0, "############" },   // not a speed the replay offers: every frame
    };
    for (const auto &c : cases) {
        HookSetPresentSpeed(c.speed);
        std::string shown;
        for (int frame = 1; frame <= 12; frame++) {
            if (frame == c.forcedAt) HookShowNextFrame();
            long before = HookFramesShown();
            HookSetKeyDown(KEY_Z, frame % 2 == 0);
            Frame();
            EXPECT_EQ(IsKeyDown(KEY_Z), frame % 2 == 0) << "speed " << c.speed << ", frame " << frame;
            shown += HookFramesShown() > before ? '#' : '.';
        }
        EXPECT_EQ(shown, c.shown) << "speed " << c.speed;
    }
}

// Speed 0 shows a frame at most once a sixtieth of a second, start to start, and only once the
// frames since the last one shown took as long as it did. Headless, every frame takes 1/200 s:
// one shown, then three more to fill the period (a fourth would go past it).
TEST_F(PlatformWindowTest, FastestSpeedShowsAFrameWhenOneIsDue)
{
    HookSetFrameTime(1.0f / 200.0f);
    HookSetPresentSpeed(0);
    EXPECT_EQ(HookPresentSpeed(), 0);
    long before = HookFramesShown();
    for (int frame = 0; frame < 200; frame++) Frame();   // one second of the clock
    EXPECT_NEAR(HookFramesShown() - before, 50, 1);
    HookResetScript();
    EXPECT_EQ(HookPresentSpeed(), 1) << "a reset goes back to every frame";
}

TEST_F(PlatformWindowTest, KeyEdgesArePolledInEndDrawing)
{
    // Each step: key state set before the frame, then what the game sees after EndDrawing.
    struct Step { bool down; bool pressed, held, released; };
    const Step steps[] = {
        {true, true, true, false},    // goes down: pressed in exactly this frame
        {true, false, true, false},   // held
        {true, false, true, false},
        {false, false, false, true},  // let go
        {false, false, false, false},
        {true, true, true, false},    // a second press is a new edge
    };
    for (size_t i = 0; i < sizeof steps / sizeof steps[0]; i++) {
        HookSetKeyDown(KEY_Z, steps[i].down);
        EXPECT_EQ(IsKeyDown(KEY_Z), i > 0 && steps[i - 1].down) << "not seen before the poll, step " << i;
        Frame();
        EXPECT_EQ(IsKeyPressed(KEY_Z), steps[i].pressed) << "step " << i;
        EXPECT_EQ(IsKeyDown(KEY_Z), steps[i].held) << "step " << i;
        EXPECT_EQ(IsKeyReleased(KEY_Z), steps[i].released) << "step " << i;
        EXPECT_EQ(IsKeyUp(KEY_Z), !steps[i].held) << "step " << i;
    }
    EXPECT_FALSE(IsKeyPressed(-1));
    EXPECT_FALSE(IsKeyDown(100000));
}

TEST_F(PlatformWindowTest, GetKeyPressedQueuesThisFramesPresses)
{
    HookSetKeyDown(KEY_B, true);
    HookSetKeyDown(KEY_A, true);
    Frame();
    EXPECT_EQ(GetKeyPressed(), KEY_A);
    EXPECT_EQ(GetKeyPressed(), KEY_B);
    EXPECT_EQ(GetKeyPressed(), 0);
    Frame();
    EXPECT_EQ(GetKeyPressed(), 0);   // held keys are not pressed again
}

TEST_F(PlatformWindowTest, ExitKeyAndCloseRequest)
{
    EXPECT_FALSE(WindowShouldClose());
    HookSetKeyDown(KEY_ESCAPE, true);
    Frame();
    EXPECT_TRUE(WindowShouldClose());
    EXPECT_FALSE(WindowShouldClose());   // one press, one answer
    HookSetKeyDown(KEY_ESCAPE, false);
    Frame();
    SetExitKey(KEY_NULL);
    HookSetKeyDown(KEY_ESCAPE, true);
    Frame();
    EXPECT_FALSE(WindowShouldClose());
    EXPECT_TRUE(IsKeyPressed(KEY_ESCAPE));
    HookRequestClose();
    EXPECT_TRUE(WindowShouldClose());
    EXPECT_TRUE(WindowShouldClose());
}

TEST_F(PlatformWindowTest, GamepadButtonsAndNames)
{
    EXPECT_FALSE(IsGamepadAvailable(0));
    EXPECT_EQ(GetGamepadName(0), nullptr);
    EXPECT_EQ(GetGamepadAxisCount(0), 0);
    HookConnectGamepad(0, "Test Pad", 6);
    HookSetGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN, true);
    EXPECT_FALSE(IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN));
    HookPollInput();
    EXPECT_TRUE(IsGamepadAvailable(0));
    EXPECT_EQ(std::string(GetGamepadName(0)), "Test Pad");
    EXPECT_EQ(GetGamepadAxisCount(0), 6);
    EXPECT_TRUE(IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN));
    EXPECT_TRUE(IsGamepadButtonPressed(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN));
    EXPECT_FALSE(IsGamepadButtonDown(0, GAMEPAD_BUTTON_LEFT_FACE_UP));
    EXPECT_FALSE(IsGamepadButtonDown(1, GAMEPAD_BUTTON_RIGHT_FACE_DOWN));
    HookPollInput();
    EXPECT_FALSE(IsGamepadButtonPressed(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN));
    HookDisconnectGamepad(0);
    HookPollInput();
    EXPECT_FALSE(IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN));
    EXPECT_TRUE(IsGamepadButtonReleased(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN));
}

TEST(PlatformRandom, ValuesStayInTheRangeEitherWayRound)
{
    struct Case { int min, max; };
    const Case cases[] = {{-3, 3}, {3, -3}, {5, 5}, {0, 1}, {10, 2}};
    SetRandomSeed(1234);
    for (const Case &c : cases) {
        int lo = c.min < c.max ? c.min : c.max, hi = c.min < c.max ? c.max : c.min;
        bool seen[32] = {};
        for (int i = 0; i < 400; i++) {
            int v = GetRandomValue(c.min, c.max);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            seen[v - lo] = true;
        }
        for (int v = lo; v <= hi; v++) EXPECT_TRUE(seen[v - lo]) << v << " never drawn";
    }
}

// GetRandomValue gives glibc's rand() sequence whatever the C library, so that a recording's
// camera shake replays the same everywhere. The values were taken once from glibc's rand().
TEST(PlatformRandom, DrawsTheSequenceOfGlibcRandForTheSameSeed)
{
    struct Case { unsigned int seed; int first[6]; };
    const Case cases[] = {
        {0u, {1804289383, 846930886, 1681692777, 1714636915, 1957747793, 424238335}},   // 0 is 1
        {1u, {1804289383, 846930886, 1681692777, 1714636915, 1957747793, 424238335}},
        {7u, {1045618677, 1863967299, 1272579899, 461085871, 21961325, 1105564443}},
        {1734567890u, {173446646, 908984623, 1732711871, 960048101, 4618457, 1013726583}},
        {4294967295u, {254925627, 1205188300, 366127624, 1401405153, 76053476, 1604170158}},
    };
    for (const Case &c : cases) {
        SetRandomSeed(c.seed);
        for (int i = 0; i < 6; i++) {
            EXPECT_EQ(GetRandomValue(0, 2147483646), c.first[i]) << "seed " << c.seed << " draw " << i;
        }
    }
    // Far along the register wraps many times over.
    SetRandomSeed(42);
    for (int i = 0; i < 999; i++) (void)GetRandomValue(0, 1);
    EXPECT_EQ(GetRandomValue(0, 2147483646), 896784309);
}

} // namespace
