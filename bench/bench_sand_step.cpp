// bench_sand_step — one step of the sand automaton on a full field.
//
// Two fields: a full one (every cell that can hold sand holds some: bins their own colour,
// the rest a random mix) and a settling one (the lower half of the field scattered with
// grains at random, half of its cells empty, refilled every step so that there is always
// sand on the move). Prints the median and the spread of many timed steps of each.
#include "bench_timing.h"
#include "sand/sand.h"
#include "util/util.h"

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

static void Report(const char *what, const std::vector<double> &micros)
{
    printf("StepSand, %s (%zu steps): median %.1f us, p10 %.1f us, p90 %.1f us (target 60 us)\n",
           what, micros.size(), Median(micros), Percentile(micros, 0.1), Percentile(micros, 0.9));
}

static double TimedStepMicros(void)
{
    double t0 = ClockSeconds(CLOCK_MONOTONIC);
    StepSand();
    return (ClockSeconds(CLOCK_MONOTONIC) - t0) * 1e6;
}

int main(void)
{
    SeedRng(12345);
    const int runs = 2000;
    std::vector<double> micros;
    micros.reserve(runs);

    FillField(100, 0);
    for (int i = 0; i < 100; i++) StepSand();  // warm the caches
    for (int i = 0; i < runs; i++) micros.push_back(TimedStepMicros());
    Report("full field", micros);

    micros.clear();
    for (int i = 0; i < runs; i++) {
        if (i % 20 == 0) FillField(50, 50);  // untimed: keep the field settling
        micros.push_back(TimedStepMicros());
    }
    Report("settling half field", micros);
    return 0;
}
