// bench_timing.h — the clocks and the median the benchmarks report their figures with.
#ifndef BENCH_TIMING_H
#define BENCH_TIMING_H

#include <algorithm>
#include <time.h>
#include <vector>

// Seconds on the given clock: CLOCK_MONOTONIC for wall time, CLOCK_PROCESS_CPUTIME_ID for the
// CPU time of all the process's threads.
inline double ClockSeconds(clockid_t clock)
{
    timespec t;
    clock_gettime(clock, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

// The middle value (the upper one of an even count).
inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

#endif // BENCH_TIMING_H
