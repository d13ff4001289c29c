// bench_sand_step — one step of the sand automaton on a full field.
//
// Every cell that can hold sand holds some (bins their own colour, the rest a random mix),
// so every grain is tested and none can move: the automaton's worst steady case.
// Prints the median and the spread of many timed steps.
#include "sand/sand.h"
#include "util/util.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

static void FillField(void)
{
    ResetSandGrid();
    for (int row = 0; row < GRID_ROWS; row++) {
        for (int col = 0; col < GRID_COLS; col++) {
            int zone = SandGrid.zone[row][col];
            if (zone == ZONE_WALL) continue;
            SandGrid.sand[row][col] = zone != ZONE_OPEN ? zone : 1 + RandomInt(4);
        }
    }
}

int main(void)
{
    SeedRng(12345);
    FillField();
    const int runs = 2000;
    std::vector<double> micros;
    micros.reserve(runs);
    for (int i = 0; i < 100; i++) StepSand();  // warm the caches
    for (int i = 0; i < runs; i++) {
        auto t0 = std::chrono::steady_clock::now();
        StepSand();
        auto t1 = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::sort(micros.begin(), micros.end());
    printf("StepSand on a full field (%d steps): median %.1f us, p10 %.1f us, p90 %.1f us (target 60 us)\n",
           runs, micros[runs / 2], micros[runs / 10], micros[runs * 9 / 10]);
    return 0;
}
