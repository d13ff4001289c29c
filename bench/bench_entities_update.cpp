// bench_entities_update — cost of the playfield's share of one update step with a full
// entity table (a realistic mix, a dozen shots in flight) over a half-full sand field.
//
// Each sample restores the same scene, then times the step: the player, the animations,
// the director (which steps the sand and tests the bins), the covered-bins check, the score
// counter and every entity's law. Prints the median and the spread.
#include "bench_timing.h"
#include "entities/entities.h"
#include "sand/sand.h"
#include "shell/shell.h"
#include "util/util.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

Entity SavedTable[MAX_ENTITIES];
SandLayers SavedGrid;

void FillHalfTheField(void)
{
    for (int row = GRID_ROWS / 2; row < GRID_ROWS; row++) {
        for (int col = 0; col < GRID_COLS; col++) {
            int v = RandomInt(4) + 1;
            if (RandomInt(5) == 0) continue;  // leave gaps so that the sand keeps moving
            if (CellAccepts(col, row, v)) SandGrid.sand[row][col] = v;
        }
    }
}

// A grain, eraser, debris or dust particle somewhere in the sky above the field.
void SpawnParticle(int i)
{
    int32_t s;
    float x = (float)RandomInt(1280);
    float y = (float)(RandomInt(300) + 100);
    switch (i % 10) {
    case 0:
        s = SpawnEntity(x, y, 0, 6);
        EntityTable[s].behaviour = MOVE_DEBRIS;
        EntityTable[s].heading = (float)RandomInt(360);
        EntityTable[s].speed = 5.0f;
        EntityTable[s].spin = 3.0f;
        break;
    case 1:
        s = SpawnSandDust(RandomInt(GRID_COLS), RandomInt(50), 1);
        break;
    case 2:
        s = SpawnEntity(x, y, 0, 0);
        EntityTable[s].behaviour = MOVE_ERASER;
        EntityTable[s].heading = (float)(RandomInt(70) + 145);
        EntityTable[s].speed = 6.0f;
        EntityTable[s].timer = 240;
        break;
    default:
        s = SpawnEntity(x, y, 0, 0);
        EntityTable[s].behaviour = MOVE_GRAIN;
        EntityTable[s].heading = (float)(RandomInt(20) + 170);
        EntityTable[s].speed = 4.0f;
        EntityTable[s].colourIndex = RandomInt(4) + 1;
        EntityTable[s].timer = 600;
        EntityTable[s].kind = KIND_GRAIN;
        break;
    }
}

void BuildScene(void)
{
    SeedRng(1600);
    NewGameReset();
    GameMode = MODE_PLAY;
    FillHalfTheField();
    for (int w = 0; w < 8; w++) SpawnEnemyWave();
    SpawnBomber();
    SpawnYoBlock();
    LaunchContainer(0);
    // A dozen shots in flight, spread along the ship's lines, none yet near a target.
    for (int i = 0; i < 12; i++) SpawnShot(200.0f + 90.0f * (float)i, 700.0f - (float)(i % 3) * 5.0f, 20, i % 2 == 0);
    int i = 0;
    while (FindFreeSlot() != 0) SpawnParticle(i++);
    SpawnParticle(i);  // and the overflow slot
}

void RunStep(void)
{
    UpdatePlayer();
    StepAnimations();
    RunDirector();
    CheckBinsCovered();
    TickScore();
    UpdateEntities();
}

}  // namespace

int main(void)
{
    BuildScene();
    std::memcpy(SavedTable, EntityTable, sizeof SavedTable);
    std::memcpy(&SavedGrid, &SandGrid, sizeof SavedGrid);
    int live = 0;
    for (const Entity &e : EntityTable) live += e.alive ? 1 : 0;

    const int samples = 300;
    std::vector<double> whole, lawsOnly;
    for (int i = 0; i < samples; i++) {
        std::memcpy(EntityTable, SavedTable, sizeof SavedTable);
        std::memcpy(&SandGrid, &SavedGrid, sizeof SavedGrid);
        double t0 = ClockSeconds(CLOCK_MONOTONIC);
        RunStep();
        whole.push_back((ClockSeconds(CLOCK_MONOTONIC) - t0) * 1e3);

        std::memcpy(EntityTable, SavedTable, sizeof SavedTable);
        std::memcpy(&SandGrid, &SavedGrid, sizeof SavedGrid);
        double t2 = ClockSeconds(CLOCK_MONOTONIC);
        UpdateEntities();
        lawsOnly.push_back((ClockSeconds(CLOCK_MONOTONIC) - t2) * 1e3);
    }
    std::printf("entities update step: %d live entities, 12 shots, half-full sand field, %d samples\n",
                live, samples);
    std::printf("  whole step (player, animations, director with sand, bins, score, laws): "
                "median %.3f ms, min %.3f ms, p90 %.3f ms (target 0.3 ms)\n",
                Median(whole), Percentile(whole, 0.0), Percentile(whole, 0.9));
    std::printf("  motion laws alone (UpdateEntities): median %.3f ms\n", Median(lawsOnly));
    return 0;
}
