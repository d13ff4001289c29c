// bench_sand_step — one step of the sand automaton on a full field.
//
// Two fields: a full one (every cell that can hold sand holds some: bins their own colour,
// the rest a random mix) and a settling one (the lower half of the field scattered with
// grains at random, half of its cells empty, refilled every step so that there is always
// sand on the move). Prints the median and the spread of many timed steps of each.
#include "sand/sand.h"
#include "util/util.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

// Every cell that can hold sand gets a grain with the given odds (in percent).
static void FillField(int percent, int topRow)
{
    ResetSandGrid();
    for (int row = topRow; row < GRID_ROWS; row++) {
        for (int col = 0; col < GRID_COLS; col++) {
            int zone = SandGrid.zone[row][col];
            if (zone == ZONE_WALL || RandomInt(100) >= percent) continue;
            SandGrid.sand[row][col] = zone != ZONE_OPEN ? zone : 1 + RandomInt(4);
        }
    }
}

static void Report(const char *what, std::vector<double> &micros)
{
    std::sort(micros.begin(), micros.end());
    size_t n = micros.size();
    printf("StepSand, %s (%zu steps): median %.1f us, p10 %.1f us, p90 %.1f us (target 60 us)\n",
           what, n, micros[n / 2], micros[n / 10], micros[n * 9 / 10]);
}

int main(void)
{
    SeedRng(12345);
    const int runs = 2000;
    std::vector<double> micros;
    micros.reserve(runs);

    FillField(100, 0);
    for (int i = 0; i < 100; i++) StepSand();  // warm the caches
    for (int i = 0; i < runs; i++) {
        auto t0 = std::chrono::steady_clock::now();
        StepSand();
        auto t1 = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    Report("full field", micros);

    micros.clear();
    for (int i = 0; i < runs; i++) {
        if (i % 20 == 0) FillField(50, 50);  // untimed: keep the field settling
        auto t0 = std::chrono::steady_clock::now();
        StepSand();
        auto t1 = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    Report("settling half field", micros);
    return 0;
}
