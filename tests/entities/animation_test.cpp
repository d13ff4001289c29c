// Sprite animation: frame timing, loops and the end of the last loop.
#include "entities_fixture.h"

#include <utility>

namespace {

class AnimationTest : public EntitiesTest {
protected:
    void SetUp() override
    {
        EntitiesTest::SetUp();
        InitAnimations();
        ClearTable();
        slot = SpawnEntity(0, 0, 0, 99);
    }

    // The cell shown after each of n steps.
    std::vector<int32_t> CellsOverSteps(int n)
    {
        std::vector<int32_t> cells;
        for (int i = 0; i < n; i++) {
            StepAnimations();
            cells.push_back(EntityTable[slot].cellCol);
        }
        return cells;
    }

    int32_t slot = -1;
};

TEST_F(AnimationTest, SlowFlameChangesOnItsFrameStepsAndLoops)
{
    StartAnimation(slot, 1, 3);
    EXPECT_EQ(EntityTable[slot].cellCol, 99);  // unchanged until the next step
    std::vector<int32_t> cells = CellsOverSteps(18);
    // Step 1 shows (10, 0); 11 from step 5, 12 from step 11, 10 again from step 17.
    for (int step = 1; step <= 18; step++) {
        int32_t want = step < 5 ? 10 : step < 11 ? 11 : step < 17 ? 12 : 10;
        EXPECT_EQ(cells[step - 1], want) << "step " << step;
    }
    EXPECT_EQ(EntityTable[slot].animRepeats, 2);
    EXPECT_EQ(EntityTable[slot].cellRow, 0);
}

TEST_F(AnimationTest, FastFlameWithoutRepeatsStopsOnItsLastFrame)
{
    StartAnimation(slot, 2, 0);
    std::vector<int32_t> cells = CellsOverSteps(14);
    EXPECT_EQ(cells[0], 10);
    EXPECT_EQ(cells[2], 11);   // step 3
    EXPECT_EQ(cells[6], 12);   // step 7
    EXPECT_EQ(cells[11], 12);  // step 12 ends it; the last cell stays
    EXPECT_EQ(cells[13], 12);
    EXPECT_EQ(EntityTable[slot].animId, 0);
}

TEST_F(AnimationTest, DeadAndOutOfRangeSlotsAreLeftAlone)
{
    StartAnimation(slot, 1, 5);
    EntityTable[slot].alive = 0;
    CellsOverSteps(3);
    EXPECT_EQ(EntityTable[slot].cellCol, 99);
    EXPECT_EQ(EntityTable[slot].animTick, 0);

    StartAnimation(1600, 1, 5);
    StartAnimation(-1, 1, 5);
    StopAnimation(1600);

    EntityTable[slot].alive = 1;
    CellsOverSteps(6);
    StopAnimation(slot);
    EXPECT_EQ(EntityTable[slot].animId, 0);
    EXPECT_EQ(EntityTable[slot].animFrame, 0);
    EXPECT_EQ(EntityTable[slot].cellCol, 11);  // stopping keeps the cell shown
}

}  // namespace
