// Tests of the game's random stream: seeding, the generator step and RandomInt's range.

#include "util/util.h"

#include <gtest/gtest.h>

#include <limits.h>

// Pins the random stream to exact words, so a change in seeding, stepping or scaling shows up at
// once. The tests share the global Rng, so each one seeds it or overwrites its state before
// drawing. RandomInt takes one word, scales it to a fraction of n and truncates.
TEST(UtilRandom, SeedZeroChainsEachWordFromThePreviousOutput)
{
    SeedRng(0);
    EXPECT_EQ(Rng.s0, 0xE220A8397B1DCDAFULL);
    EXPECT_EQ(Rng.s1, 0xA706DD2F4D197E6FULL);  // the textbook sequence gives another word
    EXPECT_EQ(Rng.s2, 0x238275BC38FCBE91ULL);
    EXPECT_EQ(Rng.s3, 0x2130748AAAC80268ULL);
}

TEST(UtilRandom, FirstWordsAfterSeedZero)
{
    SeedRng(0);
    // This is s0 + s3 of the seeded state, with the carry out of 64 bits dropped: 0xE220... +
    // 0x2130... wraps to 0x0351...
    EXPECT_EQ(NextRandomWord(), 0x03511CC425E5D017ULL);
    EXPECT_EQ(NextRandomWord(), 0x9396F26372016EA2ULL);
    EXPECT_EQ(NextRandomWord(), 0xC3685B14E50D9B7CULL);
}

TEST(UtilRandom, RandomIntScalesTheWordAndTruncates)
{
    SeedRng(0);
    EXPECT_EQ(RandomInt(100), 1);
    // The second word is about 0.5765 of the full range, so 57.65 truncates to 57 where rounding
    // would give 58.
    EXPECT_EQ(RandomInt(100), 57);
    EXPECT_EQ(RandomInt(100), 76);
}

// Forces the next output word: xoshiro256+ returns s0 + s3 of the current state.
static void ForceNextWord(uint64_t word)
{
    Rng.s0 = word;
    // Nonzero filler that leaves the sum alone but keeps the state from being all zero, which this
    // generator can't leave.
    Rng.s1 = 0x1234;
    Rng.s2 = 0x5678;
    Rng.s3 = 0;
}

TEST(UtilRandom, TopWordNeverYieldsN)
{
    // INT_MAX - 1 has no exact float value, so this case also needs the scaling done in double.
    const int cases[] = { 1, 2, 3, 7, 100, 20000, INT_MAX };
    for (int n : cases) {
        ForceNextWord(0xFFFFFFFFFFFFFFFFULL);  // converts to exactly 1.0
        EXPECT_EQ(RandomInt(n), n - 1) << "n = " << n;
        ForceNextWord(0xFFFFFFFFFFFFF800ULL);  // the largest word below 1.0
        EXPECT_EQ(RandomInt(n), n - 1) << "n = " << n;
        ForceNextWord(0);
        EXPECT_EQ(RandomInt(n), 0) << "n = " << n;
    }
}

TEST(UtilRandom, EveryCallConsumesOneWordWhateverN)
{
    SeedRng(12345);
    // Only 0 is possible for n = 1, yet a word must still be used, or all later values would
    // shift.
    RandomInt(1);
    RandomInt(20000);
    RngState afterInts = Rng;
    SeedRng(12345);
    NextRandomWord();
    NextRandomWord();
    EXPECT_EQ(afterInts.s0, Rng.s0);
    EXPECT_EQ(afterInts.s1, Rng.s1);
    EXPECT_EQ(afterInts.s2, Rng.s2);
    EXPECT_EQ(afterInts.s3, Rng.s3);
}

TEST(UtilRandom, ValuesStayInRangeAndCoverIt)
{
    SeedRng(99);
    int counts[3] = { 0, 0, 0 };
    for (int i = 0; i < 30000; i++) {
        int r = RandomInt(3);
        ASSERT_GE(r, 0);
        // Both range checks must stop the test before r indexes counts.
        ASSERT_LT(r, 3);
        counts[r]++;
    }
    for (int c : counts) {
        // About 10000 are expected per value. The seed is fixed, so the outcome is the same on
        // each run.
        EXPECT_GT(c, 9500);
        EXPECT_LT(c, 10500);
    }
}
