// core_random.cpp — GetRandomValue's generator: the sequence of glibc's rand(), written here.
//
// The camera shake draws from this generator, and a recording keeps only its seed, so the
// sequence must not depend on the C library the program was built with: musl (the web build)
// and glibc give different rand() streams for one seed. This is glibc's additive feedback
// generator (31 words, taps 3 apart, seeded by the "minimal standard" multiplier 16807 and
// warmed up by 310 discarded draws), so recordings made before it existed replay unchanged.

#include "core.h"

#include <stdint.h>

static const int RAND_WORDS = 31;         // the feedback register's length
static const int RAND_TAP = 3;            // the distance between the two words added
static const int RAND_WARM_UP = 310;      // draws discarded after seeding: ten register lengths

static uint32_t RandWords[RAND_WORDS];
static int RandFront;                     // the word that takes the sum
static int RandRear;                      // the word added to it

// One step of the Park-Miller generator, 16807 * word mod (2^31 - 1), with Schrage's split so
// that no product overflows 32 bits; the seed word may be negative (seeds of 2^31 and up).
static int32_t ParkMillerStep(int32_t word)
{
    int32_t hi = word / 127773;
    int32_t lo = word % 127773;
    int32_t next = 16807 * lo - 2836 * hi;
    return next < 0 ? next + 2147483647 : next;
}

static uint32_t NextRandWord(void)
{
    RandWords[RandFront] += RandWords[RandRear];
    uint32_t result = RandWords[RandFront] >> 1;
    RandFront = (RandFront + 1) % RAND_WORDS;
    RandRear = (RandRear + 1) % RAND_WORDS;
    return result;
}

// Seed 0 is taken as 1, as the C library does.
void SetRandomSeed(unsigned int seed)
{
    int32_t word = seed == 0u ? 1 : (int32_t)seed;
    RandWords[0] = (uint32_t)word;
    for (int i = 1; i < RAND_WORDS; i++) {
        word = ParkMillerStep(word);
        RandWords[i] = (uint32_t)word;
    }
    RandFront = RAND_TAP;
    RandRear = 0;
    for (int i = 0; i < RAND_WARM_UP; i++) (void)NextRandWord();
}

// A value in [min, max], both ends included; min > max is taken as the range the other way round.
// Each call takes one draw, in [0, 2^31 - 1], reduced modulo the span.
int GetRandomValue(int min, int max)
{
    if (min > max) {
        int swap = min;
        min = max;
        max = swap;
    }
    // The span is computed in unsigned so that a full-range request does not overflow.
    unsigned int span = (unsigned int)max - (unsigned int)min + 1u;
    unsigned int draw = NextRandWord();
    if (span == 0u) return (int)((unsigned int)min + draw);
    return (int)((unsigned int)min + draw % span);
}
