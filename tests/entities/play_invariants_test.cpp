// A stretch of scripted play (the ship sweeping and firing, waves, bombers and YO! blocks
// crossing, grains landing and erasers biting) checked against what must hold throughout:
// a free slot holds its kill-time values, whatever killed it and whatever ran after.
#include "entities_fixture.h"

#include <string>

namespace {

using PlayInvariantsTest = EntitiesTest;

// The first field of a free slot that differs from its kill-time value, or "" when none does.
std::string DepartureFromKillTime(const Entity &e)
{
    if (e.alive) return "alive";
    if (e.visible != 1) return "visible";
    if (e.timer != 1000) return "timer";
    if (e.x != 0.0f || e.y != 0.0f || e.z != 0.0f) return "position";
    if (e.paramB != 0.0f) return "paramB";
    if (e.alpha != 1.0f) return "alpha";
    if (e.rotation != 0.0f || e.heading != 0.0f || e.speed != 0.0f) return "motion";
    if (e.scale != 1.0f) return "scale";
    if (e.spin != 0.0f || e.liftY != 0.0f || e.wavePhase != 0.0f) return "spin, lift or phase";
    if (e.kind != KIND_NONE || e.behaviour != MOVE_NONE || e.drawKind != 0) return "codes";
    if (e.cellW != 16 || e.cellH != 16 || e.cellCol != 0 || e.cellRow != 0) return "cell";
    if (e.flipped != 0 || e.movingRight != -1) return "direction";
    if (e.animId || e.animFrame || e.animTick || e.animRepeats) return "animation";
    if (e.parent != -1 || e.attachX != 0 || e.attachY != 0) return "attachment";
    if (e.colourIndex != 0 || e.spent != 0 || e.flicker != 0) return "colour, spent or flicker";
    if (e.tint.r != 255 || e.tint.g != 255 || e.tint.b != 255 || e.tint.a != 255) return "tint";
    return "";
}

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
            what = DepartureFromKillTime(EntityTable[i]);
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
