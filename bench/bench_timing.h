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

// The value below which the fraction q of the values lie (index trunc(q x count) of the sorted
// values): 0.5 the median (the upper middle one of an even count), 0.1 and 0.9 the spread.
inline double Percentile(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    return v[(size_t)(q * (double)v.size())];
}

inline double Median(const std::vector<double> &v)
{
    return Percentile(v, 0.5);
}

#endif // BENCH_TIMING_H
