// bench_draw_order — building and sorting the painter's order of a full entity table.
//
// Two tables: all 1600 slots alive at heights spread over the screen the way play spreads
// them (sky enemies, falling grains, the field), so the sort sees many equal keys; and a
// quiet moment of play, 200 live entities and 1400 free slots, whose equal keys (-1) the
// partition peels off one at a time. Prints the median and the spread of each.
#include "bench_timing.h"
#include "entities/entities.h"
#include "sand/sand.h"
#include "screens/screens.h"
#include "util/util.h"

#include <cstdio>
#include <vector>

static void FillTable(int live)
{
    for (int slot = 0; slot < MAX_ENTITIES; slot++) KillEntity(slot);
    for (int n = 0; n < live; n++) {
        int32_t slot = n == MAX_ENTITIES - 1 ? 0 : n + 1;  // a full table uses slot 0 too
        Entity &e = EntityTable[slot];
        e.alive = 1;
        e.x = (float)RandomInt(1280);
        int band = RandomInt(10);
        if (band < 2) e.y = (float)(100 + RandomInt(400));               // the sky
        else if (band < 8) e.y = (float)(300 + RandomInt(600)) + 0.5f;   // grains falling
        else e.y = (float)(800 + RandomInt(200));                        // on the field
    }
}

static void Measure(int live)
{
    FillTable(live);
    const int runs = 2000;
    std::vector<double> micros;
    micros.reserve(runs);
    for (int i = 0; i < runs; i++) {
        // Entities move between frames; a few shift so each frame sorts a fresh order.
        for (int k = 0; k < 50; k++) {
            Entity &e = EntityTable[RandomInt(MAX_ENTITIES)];
            if (e.alive) e.y += 1.0f;
        }
        double t0 = ClockSeconds(CLOCK_MONOTONIC);
        BuildDrawOrder();
        SortDrawOrder(0, MAX_ENTITIES - 1);
        micros.push_back((ClockSeconds(CLOCK_MONOTONIC) - t0) * 1e6);
    }
    printf("BuildDrawOrder + SortDrawOrder, %d live entities (%d frames): median %.1f us, p10 %.1f us, p90 %.1f us\n",
           live, runs, Median(micros), Percentile(micros, 0.1), Percentile(micros, 0.9));
}

int main(void)
{
    SeedRng(777);
    Measure(MAX_ENTITIES);
    Measure(200);
    return 0;
}
