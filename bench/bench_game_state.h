// bench_game_state.h — the playfield the game-frame benchmarks on the real backend draw: sand
// filled up to a number of cells, and every entity slot alive as in a burst late in a run.
#ifndef BENCH_GAME_STATE_H
#define BENCH_GAME_STATE_H

#include "entities/entities.h"
#include "sand/sand.h"
#include "util/util.h"

#include <stdio.h>

// Sand in up to cells cells of the open field, bottom row first, in a mix of all four kinds;
// each bin holds sand of its own colour throughout once the field is full.
inline void FillSand(int cells)
{
    for (int row = GRID_ROWS - 1; row >= 0; row--) {
        for (int col = 0; col < GRID_COLS; col++) {
            int zone = SandGrid.zone[row][col];
            SandGrid.sand[row][col] = SAND_EMPTY;
            if (zone == ZONE_OPEN && cells > 0) {
                SandGrid.sand[row][col] = 1 + (row + col / 7) % 4;
                cells--;
            } else if (zone != ZONE_OPEN && zone != ZONE_WALL && cells > 0) {
                SandGrid.sand[row][col] = zone;
            }
        }
    }
}

// Spawns with the game's own spawners until every slot is taken, in the proportions of a
// burst late in a run: some 25 enemy waves and a few bombers in the sky, a full burst of
// shots, debris, erasers, and falling grains in every other slot. Then spreads them over the
// screen: targets in the sky, the rest over all of it.
inline void FillEntityTable(void)
{
    for (int i = 0; i < 25; i++) SpawnEnemyWave();
    for (int i = 0; i < 6; i++) SpawnBomber();
    int32_t target = -1;
    for (int slot = 1; slot < MAX_ENTITIES && target < 0; slot++)
        if (EntityTable[slot].alive && EntityTable[slot].kind == KIND_TARGET) target = slot;
    for (int i = 0; i < 12; i++) SpawnShot((float)RandomInt(1280), (float)RandomInt(800), 0.0f, i % 2);
    for (int i = 0; i < 100; i++) SpawnDebris(-1, target);
    for (int i = 0; i < 300; i++) SpawnEraser(target);
    for (int guard = 0; guard < 4 * MAX_ENTITIES; guard++) {
        bool full = true;
        for (int slot = 0; slot < MAX_ENTITIES && full; slot++) full = EntityTable[slot].alive;
        if (full) break;
        if (guard % 3 == 0) SpawnDirtGrain(target);
        else SpawnSandGrain(target);
    }
    for (int slot = 0; slot < MAX_ENTITIES; slot++) {
        Entity &e = EntityTable[slot];
        if (!e.alive || slot == PlayerSlot || e.parent >= 0) continue;
        e.x = (float)RandomInt(1280);
        e.y = (float)(e.kind == KIND_TARGET ? 100 + RandomInt(500) : 100 + RandomInt(900));
    }
    FollowParents();
}

inline void PrintEntityCounts(void)
{
    int alive = 0, kinds[16] = { 0 };
    for (int slot = 0; slot < MAX_ENTITIES; slot++) {
        if (!EntityTable[slot].alive) continue;
        alive++;
        kinds[EntityTable[slot].kind & 15]++;
    }
    printf("live entities %d of %d: %d targets, %d ship and shots, %d grains and erasers, "
           "%d effects\n", alive, MAX_ENTITIES, kinds[KIND_TARGET], kinds[KIND_SHIP],
           kinds[KIND_GRAIN], kinds[KIND_EFFECT]);
}

#endif // BENCH_GAME_STATE_H
