// Slot search, overflow into slot 0, kill values, the kill cascade and the geometric queries.
#include "entities_fixture.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

using EntityTableTest = EntitiesTest;

TEST_F(EntityTableTest, EmptyTableHandsOutSlotOneNeverZero)
{
    ClearTable();
    EXPECT_EQ(FindFreeSlot(), 1);
    EXPECT_EQ(SpawnEntity(1, 2, 3, 4), 1);
    EXPECT_EQ(SpawnEntity(1, 2, 3, 4), 2);
    KillEntity(1);
    EXPECT_EQ(FindFreeSlot(), 1);  // a freed slot is reused at once
}

TEST_F(EntityTableTest, FullTableOverflowsIntoSlotZeroKeepingUnsetFields)
{
    ClearTable();
    for (int32_t i = 1; i < MAX_ENTITIES; i++) ASSERT_EQ(SpawnEntity(0, 0, 0, 0), i);
    EXPECT_EQ(FindFreeSlot(), 0);

    // Slot 0 holds a live shot; a spawn on the full table overwrites only the spawn fields.
    EntityTable[0].speed = 21.0f;
    EntityTable[0].kind = KIND_SHIP;
    EntityTable[0].timer = 5;
    EntityTable[0].alive = 1;
    EXPECT_EQ(SpawnEntity(10, 20, 30, 7), 0);
    const Entity &e = EntityTable[0];
    EXPECT_EQ(e.x, 10.0f);
    EXPECT_EQ(e.y, 20.0f);
    EXPECT_EQ(e.z, 30.0f);
    EXPECT_EQ(e.cellCol, 7);
    EXPECT_EQ(e.timer, 10000);
    EXPECT_EQ(e.scale, 1.0f);
    EXPECT_EQ(e.speed, 21.0f);        // not a spawn field: the old occupant's value
    EXPECT_EQ(e.kind, KIND_SHIP);
    // Still full: the next spawn lands in slot 0 again.
    EXPECT_EQ(SpawnEntity(0, 0, 0, 0), 0);
}

// Every field of the record goes back, the control words of the ship included.
TEST_F(EntityTableTest, KillRestoresKillTimeValues)
{
    int32_t s = SpawnEnemy(300, 200, 5, 1, 60, 2);
    ASSERT_NE(s, -1);
    Entity &e = EntityTable[s];
    e.inputHeld[3] = 1;
    e.inputLatch[5] = 1;
    e.visible = 0;
    e.spin = 2.0f;
    e.liftY = 3.0f;
    e.animId = e.animFrame = e.animTick = e.animRepeats = 1;
    e.parent = 4;
    e.attachX = e.attachY = 5;
    e.spent = e.flicker = 1;
    e.drawKind = DRAW_AURA;
    e.cellRow = 2;
    KillEntity(s);
    EXPECT_EQ(FirstDifferingField(EntityTable[s], KillTimeRecord()), "");
}

TEST_F(EntityTableTest, KillOfAnInvalidSlotChangesNothing)
{
    static Entity before[MAX_ENTITIES];
    std::memcpy(before, EntityTable, sizeof before);
    for (int32_t slot : { -1, 1600, 1 << 30 }) {
        KillEntity(slot);
        EXPECT_EQ(std::memcmp(before, EntityTable, sizeof before), 0) << "slot " << slot;
    }
}

// A killed parent's live children expire and follow the reset slot at their offsets; dead
// records and unrelated entities are left alone.
TEST_F(EntityTableTest, KillCascadeSendsChildrenToExpireAndOrphansFollowTheSlot)
{
    ClearTable();
    int32_t parent = SpawnEntity(500, 300, 0, 0);
    int32_t a = SpawnFlame(parent);
    int32_t b = SpawnFlame(parent);
    int32_t other = SpawnFlame(SpawnEntity(10, 10, 0, 0));
    EntityTable[a].behaviour = MOVE_NONE;
    EntityTable[b].attachX = -7;
    EntityTable[b].attachY = 12;
    EntityTable[other].behaviour = MOVE_NONE;
    FollowParents();
    EXPECT_EQ(EntityTable[a].x, 500.0f);
    EXPECT_EQ(EntityTable[a].y, 399.0f);

    KillEntity(parent);
    EXPECT_EQ(EntityTable[a].behaviour, MOVE_EXPIRE);
    EXPECT_EQ(EntityTable[b].behaviour, MOVE_EXPIRE);
    EXPECT_EQ(EntityTable[a].parent, parent);
    EXPECT_EQ(EntityTable[other].behaviour, MOVE_NONE);

    FollowParents();
    EXPECT_EQ(EntityTable[a].x, 0.0f);
    EXPECT_EQ(EntityTable[a].y, 99.0f);
    EXPECT_EQ(EntityTable[b].x, -7.0f);
    EXPECT_EQ(EntityTable[b].y, 12.0f);

    // The next entity in the parent's slot carries the orphans along.
    ASSERT_EQ(SpawnEntity(100, 50, 0, 0), parent);
    FollowParents();
    EXPECT_EQ(EntityTable[b].x, 93.0f);
    EXPECT_EQ(EntityTable[b].y, 62.0f);
}

TEST_F(EntityTableTest, ResetLeavesShipAndItsPermanentFlame)
{
    for (int i = 0; i < 50; i++) SpawnEntity(0, 0, 0, 0);
    ResetPlayfieldEntities();
    EXPECT_EQ(CountAlive(), 2);
    ASSERT_EQ(PlayerSlot, 1);
    const Entity &ship = EntityTable[PlayerSlot];
    EXPECT_EQ(ship.x, 200.0f);
    EXPECT_EQ(ship.y, 600.0f);
    EXPECT_EQ(ship.kind, KIND_SHIP);
    EXPECT_EQ(ship.scale, 3.0f);
    EXPECT_EQ(ship.flipped, 0);
    const Entity &flame = EntityTable[ship.colourIndex];
    EXPECT_EQ(ship.colourIndex, 2);
    EXPECT_EQ(flame.behaviour, MOVE_NONE);
    EXPECT_EQ(flame.parent, PlayerSlot);
    EXPECT_EQ(flame.attachX, -96);
    EXPECT_EQ(flame.attachY, 0);
    EXPECT_EQ(flame.cellCol, 2);
    EXPECT_EQ(flame.flicker, 1);
}

struct CollisionCase {
    float ax, ay, az, bx, by, bz;
    int32_t radius, yOffset;
    bool collide;
};

// check_collision truncates before subtracting and is strict at the radius.
TEST_F(EntityTableTest, CheckCollisionTruncatesAndIsStrict)
{
    const CollisionCase cases[] = {
        { 10.9f, 0, 0, 10.1f, 0, 0, 1, 0, true },     // dx 0 after truncation
        { 0, 0, 0, 30, 40, 0, 50, 0, false },         // exactly 50 apart
        { 0, 0, 0, 30, 40, 0, 51, 0, true },
        { 0, 100, 20, 0, 100, 0, 21, 0, true },       // z lifts the first by 20
        { 0, 100, 20, 0, 100, 0, 20, 0, false },
        { 0, 100, 0, 0, 120, 0, 10, 0, false },
        { 0, 100, 0, 0, 120, 0, 10, 20, true },       // the offset lifts the target onto it
    };
    ClearTable();
    int32_t a = SpawnEntity(0, 0, 0, 0);
    int32_t b = SpawnEntity(0, 0, 0, 0);
    for (const CollisionCase &c : cases) {
        EntityTable[a].x = c.ax; EntityTable[a].y = c.ay; EntityTable[a].z = c.az;
        EntityTable[b].x = c.bx; EntityTable[b].y = c.by; EntityTable[b].z = c.bz;
        EXPECT_EQ(check_collision(a, b, c.radius, c.yOffset), c.collide)
            << c.ax << "," << c.ay << " vs " << c.bx << "," << c.by << " r " << c.radius;
    }
    EXPECT_FALSE(check_collision(-1, b, 1000, 0));
    EXPECT_FALSE(check_collision(a, 1600, 1000, 0));
}

TEST_F(EntityTableTest, CountsAndDistance)
{
    ClearTable();
    EXPECT_EQ(Distance(0, 0, 3, 4), 5);
    EXPECT_EQ(Distance(0, 0, 1, 1), 1);     // 1.414 truncated
    EXPECT_EQ(Distance(-3, -4, 0, 0), 5);

    int32_t c = SpawnEntity(100, 100, 0, 0);
    EntityTable[c].kind = KIND_GRAIN;
    int32_t n = SpawnEntity(130, 140, 99, 0);  // 50 away on the ground; z ignored
    EntityTable[n].kind = KIND_GRAIN;
    int32_t far = SpawnEntity(131, 140, 0, 0);
    EntityTable[far].kind = KIND_GRAIN;
    EXPECT_EQ(CountKindNear(c, 50, KIND_GRAIN), 2);  // 50 counts (inclusive), 50.8 truncates to 50
    EXPECT_EQ(CountKindNear(c, 49, KIND_GRAIN), 0);
    EXPECT_EQ(CountKind(KIND_GRAIN), 3);

    // CountKind skips the overflow slot; CountKindNear does not.
    EntityTable[0] = EntityTable[n];
    EXPECT_EQ(CountKind(KIND_GRAIN), 3);
    EXPECT_EQ(CountKindNear(c, 50, KIND_GRAIN), 3);
}

TEST_F(EntityTableTest, OverlapsBoxWithAUnitBoxIsThePointsSquare)
{
    EXPECT_TRUE(OverlapsBox(10, 10, 10, 10, 5, 5, 1, 1));
    EXPECT_TRUE(OverlapsBox(14.5f, 14.5f, 10, 10, 5, 5, 1, 1));
    EXPECT_FALSE(OverlapsBox(15, 10, 10, 10, 5, 5, 1, 1));
    EXPECT_FALSE(OverlapsBox(9, 10, 10, 10, 5, 5, 1, 1));
    EXPECT_TRUE(OverlapsBox(9.5f, 10, 10, 10, 5, 5, 1, 1));
    // A 4 x 4 box centred at (8, 8) spans 6..10 and touches the rectangle only at its edge.
    EXPECT_FALSE(OverlapsBox(8, 8, 10, 10, 5, 5, 4, 4));
    EXPECT_TRUE(OverlapsBox(9, 9, 10, 10, 5, 5, 4, 4));
}

}  // namespace

namespace {

using EntitySlotGuardTest = EntitiesTest;

// Slot numbers that point outside the table are refused rather than followed into memory
// that is not an entity: an attachment to such a slot, a debris piece whose shot is gone,
// a ship slot not yet set, a count around a missing centre, an animation id past the table.
TEST_F(EntitySlotGuardTest, SlotsOutsideTheTableAreRefusedWithoutHarm)
{
    ClearTable();
    int32_t child = SpawnEntity(70, 80, 0, 0);
    EntityTable[child].parent = 5000;
    EntityTable[child].attachX = 3;
    FollowParents();
    EXPECT_EQ(EntityTable[child].x, 70.0f);
    EXPECT_EQ(EntityTable[child].y, 80.0f);

    int32_t target = SpawnEnemy(600, 300, 0, 1, 0, 1);
    int32_t debris = SpawnDebris(-1, target);
    ASSERT_NE(debris, -1);
    EXPECT_GE(EntityTable[debris].heading, 240.0f);  // no shot flying right: sprays left
    EXPECT_LE(EntityTable[debris].heading, 299.0f);

    EXPECT_EQ(CountKindNear(-1, 1000, KIND_TARGET), 0);
    EXPECT_EQ(CountKindNear(1600, 1000, KIND_TARGET), 0);

    int32_t alive = CountAlive();
    HookSetKeyDown(KEY_Z, true);
    HookPollInput();
    UpdatePlayer();  // PlayerSlot is -1 here
    EXPECT_EQ(CountAlive(), alive);

    InitAnimations();
    int32_t animated = SpawnEntity(0, 0, 0, 7);
    StartAnimation(animated, 17, 0);  // 17 names no record: taken as 17 mod 16
    StepAnimations();
    EXPECT_EQ(EntityTable[animated].cellCol, 10);
}

}  // namespace

namespace {

using EntityLogTest = EntitiesTest;

struct LoggedRefusal {
    void (*act)(void);
    const char *line;
};

// The event log's one line for each refused slot, the slot written as a signed number.
TEST_F(EntityLogTest, RefusedSlotsWriteTheirLogLines)
{
    const LoggedRefusal cases[] = {
        { [] { KillEntity(-7); }, "ERROR: Invalid slot in kill command. Slot = -7\n" },
        { [] { KillEntity(1600); }, "ERROR: Invalid slot in kill command. Slot = 1600\n" },
        { [] { check_collision(-1, 1, 10, 0); }, "ERROR: Who OOB in check_collision\n" },
        { [] { check_collision(1, 1600, 10, 0); }, "ERROR: Target OOB in check_collision\n" },
    };
    FILE *saved = LogFile;
    for (const LoggedRefusal &c : cases) {
        LogFile = tmpfile();
        ASSERT_NE(LogFile, nullptr);
        c.act();
        char text[256] = {};
        rewind(LogFile);
        size_t n = fread(text, 1, sizeof text - 1, LogFile);
        fclose(LogFile);
        LogFile = saved;
        EXPECT_EQ(std::string(text, n), c.line);
    }
}

}  // namespace
