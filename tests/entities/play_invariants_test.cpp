// A stretch of scripted play (the ship sweeping and firing, waves, bombers and YO! blocks
// crossing, grains landing and erasers biting) checked against what must hold throughout:
// a free slot holds its kill-time values, whatever killed it and whatever ran after.
#include "entities_fixture.h"

namespace {

using PlayInvariantsTest = EntitiesTest;

// One update step as the game runs it in play, without the parts of other areas that do not
// touch the table.
void PlayStep()
{
    UpdatePlayer();
    StepAnimations();
    RunDirector();
    TickScore();
    UpdateEntities();
}

TEST_F(PlayInvariantsTest, FreeSlotsKeepTheirKillTimeValuesThroughPlay)
{
    InitAnimations();
    SeedRng(424242);
    Press(KEY_Z, true);
    int32_t firstFailureStep = -1;
    std::string what;
    for (int step = 1; step <= 3000 && firstFailureStep < 0; step++) {
        // Sweep the ship up and down through the lanes the waves use.
        bool up = (step / 90) % 2 == 0;
        HookSetKeyDown(KEY_UP, up);
        HookSetKeyDown(KEY_DOWN, !up);
        HookPollInput();
        // Specials straight into the line of fire now and then.
        if (step % 400 == 100 || step % 400 == 300) {
            int32_t s = step % 400 == 100 ? SpawnBomber() : SpawnYoBlock();
            EntityTable[s].x = 700;
            EntityTable[s].paramB = EntityTable[PlayerSlot].y - 20;
            EntityTable[s].speed = 0;
        }
        if (step % 500 == 0) LaunchContainer((step / 500) % 3);
        PlayStep();
        for (int32_t i = 0; i < MAX_ENTITIES; i++) {
            if (EntityTable[i].alive) continue;
            what = FirstDifferingField(EntityTable[i], KillTimeRecord());
            if (!what.empty()) {
                firstFailureStep = step;
                what += " of slot " + std::to_string(i);
                break;
            }
        }
    }
    EXPECT_EQ(firstFailureStep, -1) << what;
    // The stretch did exercise the laws that kill.
    EXPECT_GT(EnemiesShot, 0);
    EXPECT_GT(YoBlocksShot, 0);
}

}  // namespace
