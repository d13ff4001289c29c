// The director and scoring: the score counter, the YO! block thresholds, wave placement,
// what a hit bursts into, the overflow of a big burst and the container launch.
#include "entities_fixture.h"

#include <vector>

namespace {

using DirectorTest = EntitiesTest;

// ---------------------------------------------------------------- TickScore

TEST_F(DirectorTest, SeventyFiveCountsInOverFortySteps)
{
    ScoreToAdd = 75;
    std::vector<int32_t> pending;
    int steps = 0;
    // The limit of 100 ends the loop if the counter stops draining, so a failure shows up as a
    // wrong step count instead of a hang.
    while (ScoreToAdd != 0 && steps < 100) {
        TickScore();
        steps++;
        pending.push_back(ScoreToAdd);
    }
    // 75 takes 7 steps of 4 down to 47, then 14 steps of 2 down to 19, then 19 steps of 1: 7 + 14
    // + 19 = 40.
    EXPECT_EQ(steps, 40);
    EXPECT_EQ(Score, 75);
    // 4 per step while more than 50 remain, 2 while more than 20, then 1.
    EXPECT_EQ(pending[0], 71);
    EXPECT_EQ(pending[6], 47);
    EXPECT_EQ(pending[7], 45);
    EXPECT_EQ(pending[20], 19);
    EXPECT_EQ(pending[21], 18);
}

// An amount waiting in ScoreToAdd and the signed part of it that one TickScore should move into
// Score.
struct TickCase {
    int32_t pending;
    int32_t step;
};

TEST_F(DirectorTest, TickSizeFollowsThePendingAmount)
{
    // The rows sit on both sides of each change of step. Up to 500 the bound itself keeps the
    // smaller step (50 gives 2, 51 gives 4), while 1000, 2000, 4000 and 7000 already take the
    // larger one. Negative amounts mirror the positive ones.
    const TickCase cases[] = {
        { 20, 1 }, { 21, 2 }, { 50, 2 }, { 51, 4 }, { 100, 4 }, { 101, 8 }, { 250, 8 },
        { 251, 16 }, { 500, 16 }, { 501, 32 }, { 999, 32 }, { 1000, 64 }, { 1999, 64 },
        { 2000, 128 }, { 3999, 128 }, { 4000, 256 }, { 6999, 256 }, { 7000, 512 },
        { 10000, 512 }, { -20, -1 }, { -21, -2 }, { -7000, -512 },
    };
    for (const TickCase &c : cases) {
        // Starting at a million keeps the score clear of its limits at 0 and 99999999, so a step
        // of 512 either way arrives whole.
        Score = 1000000;
        ScoreToAdd = c.pending;
        TickScore();
        EXPECT_EQ(Score, 1000000 + c.step) << c.pending;
        EXPECT_EQ(ScoreToAdd, c.pending - c.step) << c.pending;
    }
}

TEST_F(DirectorTest, LostPointsHoldTheScoreAtZero)
{
    // From 30, seven steps of -4 leave 2. The pending amount is then -72, so the eighth step is -4
    // again and would give -2, which is held at 0. The rest of the loss still drains from
    // ScoreToAdd while Score stays at 0.
    Score = 30;
    ScoreToAdd = -100;
    std::vector<int32_t> scores;
    while (ScoreToAdd != 0) {
        TickScore();
        scores.push_back(Score);
    }
    EXPECT_EQ(scores[0], 26);
    EXPECT_EQ(scores[6], 2);
    EXPECT_EQ(scores[7], 0);
    EXPECT_EQ(Score, 0);

    // 600 pending gives a step of 32, which would make 100000022; the score stops at its
    // eight-digit maximum instead.
    Score = 99999990;
    ScoreToAdd = 600;
    TickScore();
    EXPECT_EQ(Score, 99999999);
}

// ---------------------------------------------------------------- YO! blocks

TEST_F(DirectorTest, YoBlocksComeAtTheGrowingThresholds)
{
    // The director's own draws are not under test here: sending a block only needs Score.
    struct { int32_t score; bool block; int32_t nextThreshold; } steps[] = {
        { 4999, false, 5000 },
        { 5000, true, 10000 },
        { 9999, false, 10000 },
        { 10000, true, 21250 },
        { 21250, true, 38750 },
        { 38750, true, 62500 },
    };
    // The rows must run in this order, because BonusThreshold carries over from one to the next.
    // The gap to the next threshold grows by 6250 each time: 5000, 11250, 17500, 23750.
    for (const auto &s : steps) {
        // Removes the block sent for the previous row, so that the count below covers this row
        // alone.
        ClearTable();
        Score = s.score;
        ScoreToAdd = 0;
        RunDirector();
        int32_t blocks = 0;
        for (int32_t i = 0; i < MAX_ENTITIES; i++) {
            // Column 5 marks a YO! block. Wave enemies use columns 7 to 9, so a wave that happens
            // to be sent in the same step does not disturb the count.
            blocks += (EntityTable[i].alive && EntityTable[i].cellCol == 5) ? 1 : 0;
        }
        EXPECT_EQ(blocks, s.block ? 1 : 0) << s.score;
        EXPECT_EQ(BonusThreshold, s.nextThreshold) << s.score;
    }
}

TEST_F(DirectorTest, AJumpPastSeveralThresholdsSendsOneBlockPerStep)
{
    ClearTable();
    Score = 40000;
    // One call sends at most one block even when the score is already past several thresholds, so
    // catching up with 40000 takes four calls.
    for (int step = 1; step <= 4; step++) RunDirector();
    int32_t blocks = 0;
    for (int32_t i = 0; i < MAX_ENTITIES; i++) {
        blocks += (EntityTable[i].alive && EntityTable[i].cellCol == 5) ? 1 : 0;
    }
    EXPECT_EQ(blocks, 4);  // 5000, 10000, 21250, 38750
    EXPECT_EQ(BonusThreshold, 62500);
}

// ---------------------------------------------------------------- odds

// The director's draws come right after the sand step's one draw per row (rows 98 to 0).
const int SAND_STEP_DRAWS = 99;

int32_t EnemiesAlive()
{
    int32_t n = 0;
    for (int32_t i = 0; i < MAX_ENTITIES; i++) {
        // Counted by behaviour, since enemies of different colours have different sprite columns.
        n += (EntityTable[i].alive && EntityTable[i].behaviour == MOVE_ENEMY_WAVE) ? 1 : 0;
    }
    return n;
}

int32_t BombersAlive()
{
    int32_t n = 0;
    for (int32_t i = 0; i < MAX_ENTITIES; i++) {
        n += (EntityTable[i].alive && EntityTable[i].behaviour == MOVE_BOMBER_WAVE) ? 1 : 0;
    }
    return n;
}

// A seed whose wave draw is below 5 out of n but not out of the previous minute's odds.
uint64_t SeedBetweenWaveOdds(int32_t n, int32_t previousN)
{
    // Seeds start at 1 because 0 is the return value for a search that found nothing.
    for (uint64_t seed = 1; seed < 2000000; seed++) {
        SeedRng(seed);
        // Uses up the sand step's draws, so that the next draw here is the one the director will
        // use for its wave. If the director draws anything else before that, SAND_STEP_DRAWS has
        // to follow.
        for (int i = 0; i < SAND_STEP_DRAWS; i++) RandomInt(100);
        RngState at = Rng;
        bool now = RandomInt(n) < 5;
        // Rewinds the generator so that both odds are tried from the same state, as two runs of
        // the director with the same seed would do.
        Rng = at;
        if (now && RandomInt(previousN) >= 5) return seed;
    }
    return 0;
}

struct WaveOddsCase {
    int32_t minute;
    int32_t n;          // a wave when RandomInt(n) < 5
    int32_t previousN;  // the odds one minute earlier
};

// Each case's seed sends a wave at its minute's odds and none at the odds of a minute earlier.
TEST_F(DirectorTest, WaveOddsRiseEachMinuteForFiveMinutes)
{
    // n is 900 - 100 x minute, from 800 at minute 1 down to 400 at minute 5.
    const WaveOddsCase cases[] = {
        { 1, 800, 900 }, { 2, 700, 800 }, { 3, 600, 700 }, { 4, 500, 600 }, { 5, 400, 500 },
    };
    for (const WaveOddsCase &c : cases) {
        uint64_t seed = SeedBetweenWaveOdds(c.n, c.previousN);
        ASSERT_NE(seed, 0u) << c.minute;
        // For minute 5 this runs 4, 5 and 12: no wave, a wave, and still a wave well after the
        // odds have stopped rising.
        for (int32_t minute : { c.minute - 1, c.minute, c.minute + 7 }) {
            ClearTable();
            ResetSandGrid();
            // Seeding again for each minute repeats the same draws, which leaves the clock to
            // decide whether a wave comes.
            SeedRng(seed);
            ClockMinutes = minute;
            RunDirector();
            EXPECT_EQ(EnemiesAlive() > 0, minute >= c.minute) << "minute " << minute;
        }
    }
}

// A seed whose bomber draw (after a wave draw that sends nothing) is 0 out of k but not out
// of previousK.
uint64_t SeedBetweenBomberOdds(int32_t k, int32_t previousK)
{
    for (uint64_t seed = 1; seed < 5000000; seed++) {
        SeedRng(seed);
        for (int i = 0; i < SAND_STEP_DRAWS; i++) RandomInt(100);
        // A wave takes draws of its own for side, count, colour and height, which would move the
        // bomber's draw to another place in the sequence. 400 is the most generous wave odds,
        // reached at minute 5.
        if (RandomInt(400) < 5) continue;  // keep every minute's wave draw quiet
        RngState at = Rng;
        bool now = RandomInt(k) == 0;
        Rng = at;
        if (now && RandomInt(previousK) != 0) return seed;
    }
    return 0;
}

TEST_F(DirectorTest, BomberOddsRiseUntilMinuteTen)
{
    // k = 2000 - 100 m, at least 1000: the seed for minute m's odds sends none a minute before.
    const struct { int32_t minute, k, previousK; } cases[] = {
        { 5, 1500, 1600 }, { 10, 1000, 1100 },
    };
    for (const auto &c : cases) {
        uint64_t seed = SeedBetweenBomberOdds(c.k, c.previousK);
        ASSERT_NE(seed, 0u) << c.minute;
        // The last value lies beyond minute ten in both cases, where k stays at 1000: for minute
        // 10 it is 20, and the formula without its floor would give 0.
        for (int32_t minute : { c.minute - 1, c.minute, c.minute + 10 }) {
            ClearTable();
            ResetSandGrid();
            SeedRng(seed);
            ClockMinutes = minute;
            RunDirector();
            EXPECT_EQ(BombersAlive(), minute >= c.minute ? 1 : 0) << "minute " << minute;
        }
    }
}

// ---------------------------------------------------------------- waves

// Seeds until the wave's first draws give the wanted side and count, so that the placement
// can be checked against the drawn values.
uint64_t SeedForWave(int32_t dir, int32_t count)
{
    for (uint64_t seed = 1; seed < 100000; seed++) {
        SeedRng(seed);
        // The order matters: SpawnEnemyWave draws the side first and then the count, 2 to 6. A
        // wrong side skips the second draw, which does no harm because the next seed starts
        // afresh.
        if (RandomInt(2) == dir && RandomInt(5) + 2 == count) return seed;
    }
    return 0;
}

// 1 for a wave that enters from the left and flies right, 0 for the opposite.
struct WaveCase {
    int32_t dir;
    int32_t count;
    float firstX;
    float spacing;
};

TEST_F(DirectorTest, WaveIsALineOfEnemiesAHundredPixelsApart)
{
    // The first enemy starts 50 pixels outside the 1280 pixel wide picture, and spacing points
    // away from it, so the others queue up further out. With dir 0 and six enemies the last one
    // starts at 1330 + 500 = 1830.
    const WaveCase cases[] = {
        { 1, 3, -50.0f, -100.0f },
        { 0, 6, 1330.0f, 100.0f },
        { 1, 2, -50.0f, -100.0f },
    };
    for (const WaveCase &c : cases) {
        ClearTable();
        uint64_t seed = SeedForWave(c.dir, c.count);
        ASSERT_NE(seed, 0u);
        SeedRng(seed);
        // Skips the side and count already known from the seed search, to reach the colour and
        // height draws. These four draws must keep the order that SpawnEnemyWave uses.
        RandomInt(2);
        RandomInt(5);
        int32_t colour = RandomInt(3) + 1;
        int32_t y = RandomInt(400) + 100;
        // Back to the start of the sequence, so that the wave makes the very draws just read.
        SeedRng(seed);
        SpawnEnemyWave();
        EXPECT_EQ(CountAlive(), c.count);
        for (int32_t i = 0; i < c.count; i++) {
            // After ClearTable the enemies fill consecutive slots from 1; slot 0 is kept for
            // overflow.
            const Entity &e = EntityTable[1 + i];
            EXPECT_EQ(e.x, c.firstX + c.spacing * (float)i);
            EXPECT_EQ(e.y, (float)y);
            EXPECT_EQ(e.paramB, (float)y);
            EXPECT_EQ(e.wavePhase, 30.0f * (float)i);
            EXPECT_EQ(e.movingRight, c.dir);
            EXPECT_EQ(e.heading, c.dir ? 90.0f : 270.0f);
            EXPECT_EQ(e.flipped, c.dir);
            EXPECT_EQ(e.colourIndex, colour);
            EXPECT_EQ(e.cellCol, colour + 6);
            EXPECT_EQ(e.kind, KIND_TARGET);
            EXPECT_EQ(e.behaviour, MOVE_ENEMY_WAVE);
            EXPECT_EQ(e.speed, 4.0f);
        }
    }
}

TEST_F(DirectorTest, SpecialTargetsEnterFromEitherSideUnmirrored)
{
    int32_t fromLeft[2] = { 0, 0 };  // YO! blocks, bombers
    for (int i = 0; i < 20; i++) {
        ClearTable();
        int32_t y = SpawnYoBlock();
        int32_t b = SpawnBomber();
        fromLeft[0] += EntityTable[y].movingRight ? 1 : 0;
        fromLeft[1] += EntityTable[b].movingRight ? 1 : 0;
        for (int32_t s : { y, b }) {
            const Entity &e = EntityTable[s];
            EXPECT_EQ(e.x, e.movingRight ? -50.0f : 1330.0f);
            EXPECT_EQ(e.heading, e.movingRight ? 90.0f : 270.0f);
            EXPECT_GE(e.y, 100.0f);
            // The range is narrower than that of enemy waves, whose height can reach 499.
            EXPECT_LE(e.y, 399.0f);
            EXPECT_EQ(e.paramB, e.y);
            EXPECT_EQ(e.flipped, 0);
            EXPECT_EQ(e.kind, KIND_TARGET);
        }
        EXPECT_EQ(EntityTable[y].behaviour, MOVE_RAINBOW_WAVE);
        EXPECT_EQ(EntityTable[y].speed, 3.0f);
        EXPECT_EQ(EntityTable[b].behaviour, MOVE_BOMBER_WAVE);
        EXPECT_EQ(EntityTable[b].speed, 2.0f);
        EXPECT_EQ(EntityTable[b].drawKind, DRAW_AURA);
    }
    // Both sides come up in twenty of each.
    for (int32_t n : fromLeft) {
        // A count of 0 or 20 would mean that one side never came up.
        EXPECT_GT(n, 0);
        EXPECT_LT(n, 20);
    }
}

// ---------------------------------------------------------------- hits

struct BurstCase {
    const char *name;
    int32_t cellCol;
    int32_t colour;
    int32_t grains, erasers, debris;
    // Compared on grains alone, so the 0 in the YO! row, which bursts into erasers, is not
    // checked.
    int32_t grainColour;
    int32_t points, enemiesShot, yoBlocksShot;
};

TEST_F(DirectorTest, AHitBurstsByTheTargetsSpriteColumn)
{
    const BurstCase cases[] = {
        { "orange enemy", 8, 2, 60, 0, 5, SAND_ORANGE, 75, 1, 0 },
        { "cyan enemy", 7, 1, 60, 0, 5, SAND_CYAN, 75, 1, 0 },
        { "brown bomber", 13, 0, 400, 0, 0, SAND_DIRT, 0, 0, 0 },
        { "YO! block", 5, 0, 0, 400, 0, 0, 0, 0, 1 },
    };
    for (const BurstCase &c : cases) {
        ClearTable();
        // The counters add up across hits, so they go back to zero before each case.
        ScoreToAdd = EnemiesShot = YoBlocksShot = 0;
        int32_t t = SpawnEnemy(600, 300, 0, 1, 0, c.colour);
        // Overwriting the column turns the same spawned enemy into each kind of target, which
        // shows that the burst follows the sprite column and not the way the target was created.
        EntityTable[t].cellCol = c.cellCol;
        int32_t shot = SpawnShot(580, 300, 0, true);
        OnShotHit(t, shot);
        EXPECT_EQ(CountBehaviour(MOVE_GRAIN), c.grains) << c.name;
        EXPECT_EQ(CountBehaviour(MOVE_ERASER), c.erasers) << c.name;
        EXPECT_EQ(CountBehaviour(MOVE_DEBRIS), c.debris) << c.name;
        EXPECT_EQ(ScoreToAdd, c.points) << c.name;
        EXPECT_EQ(EnemiesShot, c.enemiesShot) << c.name;
        EXPECT_EQ(YoBlocksShot, c.yoBlocksShot) << c.name;
        // The target stops being a KIND_TARGET and the shot is marked as spent.
        EXPECT_EQ(EntityTable[t].kind, KIND_EFFECT) << c.name;
        EXPECT_EQ(EntityTable[shot].spent, 1) << c.name;
        for (int32_t i = 0; i < MAX_ENTITIES; i++) {
            const Entity &e = EntityTable[i];
            if (!e.alive) continue;
            if (e.behaviour == MOVE_GRAIN) {
                EXPECT_EQ(e.colourIndex, c.grainColour) << c.name;
                EXPECT_EQ(e.drawKind, DRAW_GRAIN) << c.name;
                // Heading 90 is right and 270 is left, so 180 is straight down: grains fall within
                // about ten degrees of it, and erasers below spread to about 35.
                EXPECT_GE(e.heading, 170.0f);
                EXPECT_LE(e.heading, 189.0f);
                EXPECT_GE(e.x, 560.0f);
                EXPECT_LE(e.x, 639.0f);
                // Grains start above the target, since y grows downwards: between 212 and 291 for
                // a target at 300.
                EXPECT_GE(e.y, 300.0f - 88.0f);
                EXPECT_LE(e.y, 300.0f - 9.0f);
            }
            if (e.behaviour == MOVE_DEBRIS) {
                Color want = SandPalette[c.colour];
                EXPECT_TRUE(e.tint.r == want.r && e.tint.g == want.g && e.tint.b == want.b);
                EXPECT_GE(e.heading, 60.0f);  // the shot flew right
                EXPECT_LE(e.heading, 119.0f);
                EXPECT_EQ(e.x, 600.0f);
            }
            if (e.behaviour == MOVE_ERASER) {
                EXPECT_GE(e.heading, 145.0f);
                EXPECT_LE(e.heading, 214.0f);
                EXPECT_EQ(e.drawKind, DRAW_ERASER);
            }
        }
    }
}

TEST_F(DirectorTest, HitWithAnInvalidSlotDoesNothing)
{
    int32_t t = SpawnEnemy(600, 300, 0, 1, 0, 1);
    int32_t alive = CountAlive();
    OnShotHit(t, -1);
    // Here the target is the invalid slot and the valid one is passed as the shot, so both
    // arguments are covered.
    OnShotHit(1600, t);
    EXPECT_EQ(CountAlive(), alive);
    EXPECT_EQ(EntityTable[t].kind, KIND_TARGET);
    EXPECT_EQ(SpawnSandGrain(-1), -1);
    EXPECT_EQ(SpawnEraser(1600), -1);
    EXPECT_EQ(SpawnDirtGrain(-5), -1);
    EXPECT_EQ(SpawnDebris(t, 1600), -1);
    EXPECT_EQ(CountAlive(), alive);
}

// On a nearly full table the rest of a burst lands in slot 0, one particle over another.
TEST_F(DirectorTest, BurstOnANearlyFullTableDegradesIntoSlotZero)
{
    ClearTable();
    // Fills slots 1 to MAX_ENTITIES - 11, leaving the last ten and slot 0.
    for (int32_t i = 1; i < MAX_ENTITIES - 10; i++) SpawnEntity(0, 0, 0, 0);
    int32_t t = 1;
    // Column 13 makes the entity in slot 1 a brown bomber, whose burst of 400 grains is far more
    // than the free slots can take.
    EntityTable[t].cellCol = 13;
    EntityTable[t].x = 600;
    EntityTable[t].y = 300;
    int32_t shot = 2;
    OnShotHit(t, shot);
    // 0 is the answer for a full table, not a slot that is free.
    EXPECT_EQ(FindFreeSlot(), 0);
    // Ten grains get slots of their own and the other 390 are written over one another in slot 0,
    // where the last one remains: 10 + 1 = 11.
    EXPECT_EQ(CountBehaviour(MOVE_GRAIN), 11);  // ten free slots and slot 0
    EXPECT_EQ(EntityTable[0].behaviour, MOVE_GRAIN);
    EXPECT_EQ(EntityTable[0].colourIndex, SAND_DIRT);
}

// ---------------------------------------------------------------- container launch

TEST_F(DirectorTest, ContainerRisesFromItsBinWithTwoFlames)
{
    const float xs[] = { 324.0f, 642.0f, 960.0f };
    for (int32_t bin = 0; bin < 3; bin++) {
        ClearTable();
        int32_t s = LaunchContainer(bin);
        const Entity &c = EntityTable[s];
        EXPECT_EQ(c.x, xs[bin]);
        EXPECT_EQ(c.y, 1015.0f);
        EXPECT_EQ(c.cellCol, bin);
        EXPECT_EQ(c.colourIndex, bin + 1);
        EXPECT_EQ(c.kind, KIND_CONTAINER);
        EXPECT_EQ(c.behaviour, MOVE_CONTAINER);
        EXPECT_EQ(c.cellW, 15);
        EXPECT_EQ(c.cellH, 27);
        EXPECT_EQ(c.scale, 6.0f);
        EXPECT_EQ(c.timer, 260);
        // The flames take the two slots after the container, which holds here because the table
        // was just cleared.
        const Entity &f = EntityTable[s + 1];
        const Entity &g = EntityTable[s + 2];
        EXPECT_EQ(f.parent, s);
        EXPECT_EQ(g.parent, s);
        EXPECT_EQ(f.animId, 1);
        EXPECT_EQ(g.animId, 2);
        // A repeat count this large keeps the flame looping until its timer ends it.
        EXPECT_EQ(f.animRepeats, 99999);
        EXPECT_TRUE(f.tint.r == 255 && f.tint.g == 161 && f.tint.b == 0);
        EXPECT_TRUE(g.tint.r == 253 && g.tint.g == 249 && g.tint.b == 0);
        EXPECT_EQ(f.behaviour, MOVE_EXPIRE);
        EXPECT_EQ(f.timer, 200);
        // The flames are placed relative to their parent during the update, so their position is
        // checked after it. c and f refer to the table's own entries and therefore show the new
        // values.
        UpdateEntities();
        EXPECT_EQ(f.x, c.x);
        EXPECT_EQ(f.y, c.y + 99.0f);
    }
}

}  // namespace
