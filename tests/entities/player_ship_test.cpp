// The player ship: its limits, fire cadence and shot volume, the flip latch, the shot it
// fires, and which device moves it.
#include "entities_fixture.h"

#include "sound/sound.h"

#include <vector>

namespace {

class PlayerShipTest : public EntitiesTest {
protected:
    Entity &Ship() { return EntityTable[PlayerSlot]; }

    // Runs only the player's update, not UpdateEntities, so the shots it fires can be read and
    // counted as they were spawned.
    void Steps(int n)
    {
        for (int i = 0; i < n; i++) UpdatePlayer();
    }
};

struct LimitCase {
    int key;
    float x, y;  // where holding the key for long ends
};

// The limits are tested before the move: up stops at 150 (not above 150), down at 725
// (720 < 724 allows one more step), left at -4, right at 1280.
TEST_F(PlayerShipTest, HoldingADirectionStopsAtTheShipsLimits)
{
    // The ship starts each case at x 200, y 600. The farthest trip is to the right: 6 a step from
    // 200 to 1280 takes 180 steps, so 300 steps leave plenty spent pushing against the limit.
    const LimitCase cases[] = {
        { KEY_UP, 200, 150 }, { KEY_W, 200, 150 },
        { KEY_DOWN, 200, 725 }, { KEY_S, 200, 725 },
        { KEY_LEFT, -4, 600 }, { KEY_A, -4, 600 },
        { KEY_RIGHT, 1280, 600 }, { KEY_D, 1280, 600 },
    };
    for (const LimitCase &c : cases) {
        ResetPlayfieldEntities();
        Press(c.key, true);
        Steps(300);
        Press(c.key, false);
        EXPECT_EQ(Ship().x, c.x) << "key " << c.key;
        EXPECT_EQ(Ship().y, c.y) << "key " << c.key;
    }
}

TEST_F(PlayerShipTest, ControlsAreSampledOutsidePlayButTheShipStaysPut)
{
    GameMode = MODE_TITLE;
    Press(KEY_UP, true);
    Press(KEY_Z, true);
    Steps(10);
    EXPECT_EQ(Ship().inputHeld[INPUT_UP], 1);
    EXPECT_EQ(Ship().inputHeld[INPUT_FIRE], 1);
    EXPECT_EQ(Ship().y, 600.0f);
    EXPECT_EQ(Ship().cellCol, 1);
    EXPECT_EQ(CountBehaviour(MOVE_SHOT), 0);
    // A latch set by a menu is cleared when the control is released.
    Ship().inputLatch[INPUT_FIRE] = 1;
    Press(KEY_Z, false);
    Steps(1);
    EXPECT_EQ(Ship().inputLatch[INPUT_FIRE], 0);
    EXPECT_EQ(Ship().inputLatch[INPUT_UP], 0);
}

// A sound the recorder can report a volume for: the bank slot needs a real buffer.
void GiveShotSoundABuffer()
{
    // Static storage makes the samples silent and keeps them valid. The wave is not unloaded,
    // since that would free memory that was never allocated on the heap.
    static short samples[64];
    if (!IsAudioDeviceReady()) InitAudioDevice();
    Wave w = { 64, 44100, 16, 1, samples };
    SoundBank[SFX_SHOT] = LoadSoundFromWave(w);
}

TEST_F(PlayerShipTest, HeldFireShootsEverySixthStepGrowingQuieter)
{
    GiveShotSoundABuffer();
    HookStartSoundRecording();
    HookClearRecordedPlays();
    Press(KEY_Z, true);
    std::vector<int> shotSteps;
    for (int step = 1; step <= 80; step++) {
        int before = CountBehaviour(MOVE_SHOT);
        UpdatePlayer();
        if (CountBehaviour(MOVE_SHOT) > before) shotSteps.push_back(step);
        EXPECT_EQ(Ship().cellCol, 4);
    }
    // Steps 1, 7, 13 and so on up to 79 make 14 shots in 80 steps. Together with the size check on
    // plays, this stops the test before plays[13] is read if there are fewer.
    ASSERT_GE(shotSteps.size(), 14u);
    for (size_t i = 0; i < shotSteps.size(); i++) EXPECT_EQ(shotSteps[i], 1 + 6 * (int)i);
    EXPECT_EQ(ShotBurst, 12);

    const auto &plays = HookRecordedPlays();
    ASSERT_EQ(plays.size(), shotSteps.size());
    // The volumes fit a fall of 0.1 over twelve shots: 0.2 - 6 * 0.1 / 12 = 0.15 for the seventh.
    EXPECT_NEAR(plays[0].volume, 0.2f, 1e-6);
    EXPECT_NEAR(plays[6].volume, 0.15f, 1e-6);
    EXPECT_NEAR(plays[12].volume, 0.1f, 1e-6);
    EXPECT_NEAR(plays[13].volume, 0.1f, 1e-6);  // the thirteenth on stay at 0.1
}

TEST_F(PlayerShipTest, ReleasingFireResetsTheBurstButNotTheCooldown)
{
    Press(KEY_Z, true);
    Steps(3);
    EXPECT_EQ(ShotBurst, 1);
    // The cooldown drops by one each step whether or not fire is held: 3 after step 3, 2 after the
    // released step 4, 0 after step 6, so the next shot comes on step 7.
    EXPECT_EQ(FireCooldown, 3);
    Press(KEY_Z, false);
    Steps(1);
    EXPECT_EQ(ShotBurst, 0);
    EXPECT_EQ(FireCooldown, 2);
    EXPECT_EQ(Ship().cellCol, 1);
    Press(KEY_Z, true);
    Steps(2);
    EXPECT_EQ(CountBehaviour(MOVE_SHOT), 1);  // still cooling down
    Steps(1);
    EXPECT_EQ(CountBehaviour(MOVE_SHOT), 2);
}

TEST_F(PlayerShipTest, HoldingFlipTurnsOnceUntilReleased)
{
    // The ship's colourIndex holds the table slot of its flame.
    const Entity &flame = EntityTable[Ship().colourIndex];
    Press(KEY_X, true);
    Steps(5);
    EXPECT_EQ(Ship().flipped, 1);
    EXPECT_EQ(flame.attachX, 96);
    EXPECT_EQ(flame.flipped, 1);
    Press(KEY_X, false);
    // One step must see the key up to clear the latch; otherwise the next press would count as the
    // same hold and not turn the ship.
    Steps(1);
    Press(KEY_X, true);
    Steps(1);
    EXPECT_EQ(Ship().flipped, 0);
    EXPECT_EQ(flame.attachX, -96);
    EXPECT_EQ(flame.flipped, 0);
}

TEST_F(PlayerShipTest, TurningWhileFiringKeepsTheFiringStance)
{
    Press(KEY_Z, true);
    Steps(2);
    Press(KEY_X, true);
    Steps(1);
    EXPECT_EQ(Ship().flipped, 1);
    EXPECT_EQ(Ship().cellCol, 4);
}

TEST_F(PlayerShipTest, ShotLeavesAheadOfTheShipInItsFacing)
{
    Ship().x = 500;
    Ship().y = 400;
    Ship().flipped = 1;
    Press(KEY_Z, true);
    Steps(1);
    // Slots fill from the bottom with no gaps here, so the newest entity sits just below the first
    // free slot; the behaviour check stops the test if that does not hold.
    int32_t s = FindFreeSlot() - 1;
    const Entity &shot = EntityTable[s];
    ASSERT_EQ(shot.behaviour, MOVE_SHOT);
    // Facing left puts the shot 58 to the left of the ship, 500 - 58 = 442, and 1 lower.
    EXPECT_EQ(shot.x, 442.0f);
    EXPECT_EQ(shot.y, 401.0f);
    EXPECT_EQ(shot.z, 20.0f);
    EXPECT_EQ(shot.heading, 270.0f);
    EXPECT_EQ(shot.flipped, 1);
    EXPECT_EQ(shot.movingRight, 0);
    EXPECT_EQ(shot.timer, 55);
    EXPECT_EQ(shot.speed, 21.0f);
    EXPECT_EQ(shot.drawKind, DRAW_GLOW);

    int32_t r = SpawnShot(10, 20, 30, true);
    EXPECT_EQ(EntityTable[r].heading, 90.0f);
    EXPECT_EQ(EntityTable[r].movingRight, 1);
    EXPECT_EQ(EntityTable[r].flipped, 0);
}

struct DeviceCase {
    int useGamepad;
    bool key;     // press KEY_RIGHT
    bool button;  // press GAMEPAD_BUTTON_LEFT_FACE_RIGHT
    float x;
};

TEST_F(PlayerShipTest, OnlyTheChosenDeviceMovesTheShip)
{
    HookConnectGamepad(0, "test pad", 4);
    // One step to the right is 6, so 206 means the press was obeyed and 200 that it was ignored.
    const DeviceCase cases[] = {
        { 0, true, false, 206 }, { 0, false, true, 200 },
        { 1, true, false, 200 }, { 1, false, true, 206 },
    };
    for (const DeviceCase &c : cases) {
        ResetPlayfieldEntities();
        UseGamepad = c.useGamepad;
        HookSetKeyDown(KEY_RIGHT, c.key);
        HookSetGamepadButtonDown(0, GAMEPAD_BUTTON_LEFT_FACE_RIGHT, c.button);
        HookPollInput();
        Steps(1);
        EXPECT_EQ(Ship().x, c.x) << "gamepad " << c.useGamepad << " key " << c.key;
    }
    HookSetKeyDown(KEY_RIGHT, false);
    HookSetGamepadButtonDown(0, GAMEPAD_BUTTON_LEFT_FACE_RIGHT, false);
    HookPollInput();
    HookDisconnectGamepad(0);
    UseGamepad = 0;
}

}  // namespace
