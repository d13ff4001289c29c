// random.cpp — the game's one random stream: xoshiro256+ seeded by chained splitmix64.
//
// The seed is the wall clock in nanoseconds (microsecond resolution), read during static
// initialisation so that the stream exists before main's first statement. RandomInt is called
// per sand row every step and per flickering sprite every frame, so it stays a handful of integer
// operations with one conversion and no division.

#include "util/util.h"

#include <sys/time.h>

RngState Rng;
uint64_t RngSeed;

static inline uint64_t RotateLeft(uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

void SeedRng(uint64_t seed)
{
    RngSeed = seed;
    uint64_t x = seed;
    uint64_t *words[4] = { &Rng.s0, &Rng.s1, &Rng.s2, &Rng.s3 };
    for (int i = 0; i < 4; i++) {
        x += 0x9E3779B97F4A7C15ULL;
        uint64_t z = x;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z = z ^ (z >> 31);
        *words[i] = z;
        x = z;  // chained: the next word starts from this word's output
    }
}

uint64_t NextRandomWord(void)
{
    uint64_t result = Rng.s0 + Rng.s3;
    uint64_t t = Rng.s1 << 17;
    Rng.s2 ^= Rng.s0;
    Rng.s3 ^= Rng.s1;
    Rng.s1 ^= Rng.s2;
    Rng.s0 ^= Rng.s3;
    Rng.s2 ^= t;
    Rng.s3 = RotateLeft(Rng.s3, 45);
    return result;
}

int RandomInt(int n)
{
    // A word within 2^11 of 2^64 converts to exactly 1.0, which would give n itself.
    double u = (double)NextRandomWord() * 5.421010862427522e-20;
    int r = (int)(u * (double)n);
    return r == n ? n - 1 : r;
}

// Nanoseconds since 1970 with microsecond resolution.
static uint64_t ClockSeed(void)
{
    struct timeval now;
    gettimeofday(&now, nullptr);
    int64_t ns = (int64_t)now.tv_sec * 1000000000LL + (int64_t)now.tv_usec * 1000LL;
    return (uint64_t)ns;
}

// Runs during static initialisation, before main.
static const bool RngSeededAtStart = (SeedRng(ClockSeed()), true);
