// bench_draw_order — building and sorting the painter's order of a full entity table.
//
// All 1600 slots alive at heights spread over the screen the way play spreads them
// (sky enemies, falling grains, the field), so the sort sees many equal keys.
// Prints the median and the spread of many timed frames.
#include "entities/entities.h"
#include "sand/sand.h"
#include "util/util.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

static void FillTable(void)
{
    for (int slot = 0; slot < MAX_ENTITIES; slot++) {
        SpawnEntity(0, 0, 0, 0);
        Entity &e = EntityTable[slot];
        e.alive = 1;
        e.x = (float)RandomInt(1280);
        int band = RandomInt(10);
        if (band < 2) e.y = (float)(100 + RandomInt(400));           // the sky
        else if (band < 8) e.y = (float)(300 + RandomInt(600)) + 0.5f;  // grains falling
        else e.y = (float)(800 + RandomInt(200));                    // on the field
    }
}

int main(void)
{
    SeedRng(777);
    FillTable();
    const int runs = 2000;
    std::vector<double> micros;
    micros.reserve(runs);
    for (int i = 0; i < runs; i++) {
        // Entities move between frames; a few shift so each frame sorts a fresh order.
        for (int k = 0; k < 50; k++) EntityTable[RandomInt(MAX_ENTITIES)].y += 1.0f;
        auto t0 = std::chrono::steady_clock::now();
        BuildDrawOrder();
        SortDrawOrder(0, MAX_ENTITIES - 1);
        auto t1 = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::sort(micros.begin(), micros.end());
    printf("BuildDrawOrder + SortDrawOrder, %d live entities (%d frames): median %.1f us, p10 %.1f us, p90 %.1f us\n",
           MAX_ENTITIES, runs, micros[runs / 2], micros[runs / 10], micros[runs * 9 / 10]);
    return 0;
}
