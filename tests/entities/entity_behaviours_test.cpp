// The motion laws: the shot's hit search, leaving the screen, the wave phase, the timer
// conventions of each law and the container's flight.
#include "entities_fixture.h"

#include <cmath>

namespace {

using EntityBehavioursTest = EntitiesTest;

// An enemy whose hit point (y - z - 32) lies at (x, 400). Spawned moving right with speed 0
// so that it stays where it is put.
int32_t PlaceTarget(float x)
{
    int32_t s = SpawnEnemy(x, 432, 0, 1, 0, 1);
    EntityTable[s].speed = 0.0f;
    return s;
}

TEST_F(EntityBehavioursTest, HitSearchTakesTheLowestSlotInRange)
{
    ClearTable();
    int32_t far = PlaceTarget(560);       // slot 1, 59 pixels away: out of range
    int32_t lower = PlaceTarget(530);     // slot 2, 29 pixels away
    int32_t nearer = PlaceTarget(502);    // slot 3, 1 pixel away but a higher slot
    int32_t shot = SpawnShot(480, 408, 0, true);
    UpdateEntities();
    EXPECT_EQ(EntityTable[far].kind, KIND_TARGET);
    EXPECT_EQ(EntityTable[lower].kind, KIND_EFFECT);
    EXPECT_EQ(EntityTable[lower].behaviour, MOVE_FADE);
    EXPECT_EQ(EntityTable[nearer].kind, KIND_TARGET);
    EXPECT_EQ(EntityTable[shot].spent, 1);
    EXPECT_EQ(EntityTable[shot].timer, 0);
    EXPECT_EQ(EnemiesShot, 1);
    EXPECT_EQ(ScoreToAdd, 75);
}

struct HitCase {
    const char *name;
    int32_t shotSpent;
    int32_t targetSpent;
    int32_t targetKind;
    float distance;  // from the shot's point along x
    bool hit;
};

TEST_F(EntityBehavioursTest, HitSearchSkipsSpentShotsAndUnhittableTargets)
{
    const HitCase cases[] = {
        { "in range", 0, 0, KIND_TARGET, 39.0f, true },
        { "at 40 pixels", 0, 0, KIND_TARGET, 40.0f, false },
        { "spent shot with time left", 1, 0, KIND_TARGET, 5.0f, false },
        { "spent target", 0, 1, KIND_TARGET, 5.0f, false },
        { "target already hit", 0, 0, KIND_EFFECT, 5.0f, false },
    };
    for (const HitCase &c : cases) {
        ClearTable();
        EnemiesShot = 0;
        int32_t t = PlaceTarget(501.0f + c.distance);
        EntityTable[t].spent = c.targetSpent;
        EntityTable[t].kind = c.targetKind;
        int32_t shot = SpawnShot(480, 408, 0, true);
        EntityTable[shot].spent = c.shotSpent;
        UpdateEntities();
        EXPECT_EQ(EnemiesShot, c.hit ? 1 : 0) << c.name;
        EXPECT_EQ(EntityTable[t].behaviour == MOVE_FADE, c.hit) << c.name;
        EXPECT_GT(EntityTable[shot].timer, c.hit ? -1 : 50) << c.name;
    }
}

// A target in a lower slot than the shot has already moved this step when it is hit, so it
// starts fading only in the next step; one in a higher slot fades in the same step.
TEST_F(EntityBehavioursTest, HitTargetFadesFromTheStepItsSlotIsVisitedAfterTheHit)
{
    ClearTable();
    int32_t below = PlaceTarget(501);
    int32_t shot = SpawnShot(480, 408, 0, true);
    UpdateEntities();
    ASSERT_EQ(EntityTable[below].behaviour, MOVE_FADE);
    EXPECT_EQ(EntityTable[below].alpha, 1.0f);
    ASSERT_LT(below, shot);

    ClearTable();
    EntityTable[1].alive = 1;  // keep slot 1 for the shot
    EntityTable[1].behaviour = MOVE_NONE;
    int32_t above = PlaceTarget(501);
    EntityTable[1].alive = 0;
    shot = SpawnShot(480, 408, 0, true);
    ASSERT_LT(shot, above);
    UpdateEntities();
    ASSERT_EQ(EntityTable[above].behaviour, MOVE_FADE);
    EXPECT_FLOAT_EQ(EntityTable[above].alpha, 0.965f);
}

struct LeaveCase {
    int32_t cellCol;     // 7 enemy, 5 YO! block, 13 bomber
    int32_t movingRight;
    float startX;        // one step before the test
    bool leaves;
    int32_t penalty;
};

TEST_F(EntityBehavioursTest, LeavingTheScreenIsTestedOnTheNewX)
{
    const LeaveCase cases[] = {
        { 7, 0, -46.0f, false, 0 },     // lands on exactly -50: stays
        { 7, 0, -46.5f, true, -100 },   // -50.5
        { 7, 1, 1326.0f, false, 0 },    // exactly 1330: stays
        { 7, 1, 1326.5f, true, -100 },
        { 5, 0, -48.0f, true, 0 },      // YO! block, speed 3: no penalty
        { 13, 1, 1329.0f, true, 0 },    // bomber, speed 2: no penalty
    };
    for (const LeaveCase &c : cases) {
        ClearTable();
        ScoreToAdd = 0;
        EnemiesEscaped = 0;
        int32_t s;
        if (c.cellCol == 5) {
            s = SpawnYoBlock();
        } else if (c.cellCol == 13) {
            s = SpawnBomber();
        } else {
            s = SpawnEnemy(0, 300, 0, c.movingRight, 0, 1);
        }
        EntityTable[s].movingRight = c.movingRight;
        EntityTable[s].x = c.startX;
        UpdateEntities();
        EXPECT_EQ(EntityTable[s].alive == 0, c.leaves) << c.cellCol << " from " << c.startX;
        EXPECT_EQ(ScoreToAdd, c.penalty) << c.cellCol << " from " << c.startX;
        EXPECT_EQ(EnemiesEscaped, c.penalty ? 1 : 0) << c.cellCol << " from " << c.startX;
    }
}

struct PhaseCase {
    int32_t cellCol;
    float before;
    float after;
};

TEST_F(EntityBehavioursTest, WavePhaseWrapsByOneSubtractionAboveThreeSixty)
{
    const PhaseCase cases[] = {
        { 7, 359.0f, 2.0f },
        { 7, 357.0f, 360.0f },
        { 7, 0.0f, 3.0f },
        { 5, 358.5f, 360.0f },
        { 5, 359.0f, 0.5f },
        { 13, 359.5f, 1.0f },
    };
    for (const PhaseCase &c : cases) {
        ClearTable();
        int32_t s = c.cellCol == 5 ? SpawnYoBlock() : c.cellCol == 13 ? SpawnBomber()
                                                                      : SpawnEnemy(600, 300, 0, 1, 0, 2);
        EntityTable[s].x = 600;
        EntityTable[s].wavePhase = c.before;
        UpdateEntities();
        EXPECT_EQ(EntityTable[s].wavePhase, c.after) << c.cellCol << " from " << c.before;
    }
}

TEST_F(EntityBehavioursTest, WaveFollowsItsCentreLine)
{
    ClearTable();
    int32_t s = SpawnEnemy(600, 300, 0, 0, 87, 3);
    UpdateEntities();
    EXPECT_EQ(EntityTable[s].heading, 270.0f);
    EXPECT_EQ(EntityTable[s].x, 596.0f);
    EXPECT_EQ(EntityTable[s].y, 350.0f);  // centre 300 + 50 x sin 90
    int32_t y = SpawnYoBlock();
    UpdateEntities();
    Color c = EntityTable[y].tint;
    Color want = ColorFromHSV(PulsePhase, 1.0f, 1.0f);
    EXPECT_TRUE(c.r == want.r && c.g == want.g && c.b == want.b);
}

struct LifeCase {
    const char *name;
    int32_t behaviour;
    int32_t timer;
    float alpha;
    int32_t diesOnStep;
};

// Shots, containers and expiring flames act when the decremented timer reaches 0; grains,
// erasers and dust when it goes below 0; fading laws when alpha reaches 0.
TEST_F(EntityBehavioursTest, EachLawEndsItsEntityOnItsOwnStep)
{
    const LifeCase cases[] = {
        { "expiring flame", MOVE_EXPIRE, 200, 1.0f, 200 },
        { "grain in free air", MOVE_GRAIN, 600, 1.0f, 601 },
        { "eraser in free air", MOVE_ERASER, 240, 1.0f, 241 },
        { "dust", MOVE_DUST, 50, 1.0f, 51 },
        { "dust fading out first", MOVE_DUST, 240, 0.5f, 101 },  // float rounding leaves a sliver at 100
        { "hit target", MOVE_FADE, 0, 1.0f, 29 },
        { "debris", MOVE_DEBRIS, 180, 1.0f, 67 },
        { "shot", MOVE_SHOT, 55, 1.0f, 71 },
        { "container", MOVE_CONTAINER, 260, 1.0f, 260 },
    };
    for (const LifeCase &c : cases) {
        ClearTable();
        int32_t s = SpawnEntity(100, 100, 0, 0);  // above the sand field
        Entity &e = EntityTable[s];
        e.behaviour = c.behaviour;
        e.timer = c.timer;
        e.alpha = c.alpha;
        e.speed = 0.0f;
        e.paramB = c.behaviour == MOVE_CONTAINER ? 0.1f : 0.0f;
        int32_t step = 0;
        while (EntityTable[s].alive && step < 1000) {
            UpdateEntities();
            step++;
        }
        EXPECT_EQ(step, c.diesOnStep) << c.name;
    }
}

TEST_F(EntityBehavioursTest, ContainerClimbsFasterAndBurstsWithAShake)
{
    ClearTable();
    ShakeTimer = 0;
    int32_t s = LaunchContainer(1);
    ASSERT_EQ(EntityTable[s].x, 642.0f);
    for (int i = 0; i < 150; i++) UpdateEntities();
    EXPECT_NEAR(1015.0f - EntityTable[s].y, 278.0f, 1.0f);
    for (int i = 150; i < 193; i++) UpdateEntities();
    EXPECT_GT(EntityTable[s].y, 0.0f);
    UpdateEntities();
    EXPECT_LT(EntityTable[s].y, 0.0f);  // passes 0 on step 194
    for (int i = 194; i < 259; i++) UpdateEntities();
    EXPECT_EQ(EntityTable[s].alive, 1);
    EXPECT_EQ(ShakeTimer, 0);
    UpdateEntities();
    EXPECT_EQ(EntityTable[s].alive, 0);
    EXPECT_EQ(ShakeTimer, 30);
}

TEST_F(EntityBehavioursTest, ContainerBurstDissolvesItsColourForPoints)
{
    ClearTable();
    SandGrid.sand[99][0] = SAND_ORANGE;
    SandGrid.sand[99][1] = SAND_CYAN;
    int32_t s = LaunchContainer(1);
    EntityTable[s].timer = 1;
    UpdateEntities();
    EXPECT_EQ(SandGrid.sand[99][0], SAND_EMPTY);
    EXPECT_EQ(SandGrid.sand[99][1], SAND_CYAN);
    EXPECT_EQ(ScoreToAdd, 10);
}

TEST_F(EntityBehavioursTest, SpinTurnsOnlyAboveTheDeadBand)
{
    ClearTable();
    int32_t a = SpawnEntity(100, 100, 0, 0);
    int32_t b = SpawnEntity(100, 100, 0, 0);
    EntityTable[a].spin = -3.0f;
    EntityTable[b].spin = 0.0009f;
    UpdateEntities();
    EXPECT_EQ(EntityTable[a].rotation, -3.0f);
    EXPECT_EQ(EntityTable[b].rotation, 0.0f);
}

TEST_F(EntityBehavioursTest, GrainFallsIntoTheFieldAndLands)
{
    ClearTable();
    int32_t s = SpawnEntity(15, 1000, 0, 0);
    EntityTable[s].behaviour = MOVE_GRAIN;
    EntityTable[s].heading = 180.0f;
    EntityTable[s].speed = 5.0f;
    EntityTable[s].colourIndex = SAND_LIME;
    int32_t steps = 0;
    while (EntityTable[s].alive && steps < 100) {
        UpdateEntities();
        steps++;
    }
    EXPECT_EQ(SandGrid.sand[99][2], SAND_LIME);  // x 15 is column 2
    EXPECT_EQ(steps, 4);  // rows 96, 97 and 98 in free air, then the floor row at y 1020
}

}  // namespace
