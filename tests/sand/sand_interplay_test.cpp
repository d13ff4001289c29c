// Grains landing, erasers biting, and a container's burst dissolving its colour.
#include "sand_fixture.h"

#include "platform_hooks.h"

#include <string>

namespace {

// A cell's top-left pixel plus a small offset, so the point lies inside the cell.
float CellX(int col) { return 6.0f * col + 1.0f; }
// Cells are 6 pixels square and row 0 starts at y = 424, so CellY(50) is 725 and (725 - 424) / 6
// truncates back to row 50. The extra pixel keeps the point off the edge shared with the row
// above.
float CellY(int row) { return 424.0f + 6.0f * row + 1.0f; }

struct SandCell {
    int row, col, value;
};

// The two flags are separate because a grain can be done with (landed is true) while its entity
// stays alive, and a grain off the field is removed although the answer is false.
struct DepositCase {
    std::string name;
    float x, y;
    int colour;
    std::vector<SandCell> before;  // sand placed first
    bool landed;                    // DepositGrain's answer
    bool killedByIt;                // the grain was removed by DepositGrain itself
    std::vector<SandCell> after;    // cells expected afterwards (in addition to before, unless overwritten)
    // Counted over the whole field, which catches a grain written to a cell that the after list
    // does not name.
    int sandCount;                  // non-empty cells afterwards
};

TEST_F(SandFieldTest, DepositGrainCaseByCase)
{
    // Truncation towards zero decides the edges: y = 420 gives -4 / 6, so row 0, while 417 gives
    // -7 / 6, so row -1 and the grain flies on. Likewise x = -3 is column 0 and x = -6 is column
    // -1. Rows 0 and 99 write their own cell even when it is full. In between, a closed cell sends
    // the grain one row up, and if that is closed too the grain is spent without adding sand, as
    // at row 66 of a funnel of another colour.
    const DepositCase cases[] = {
        {"free air", CellX(100), CellY(40), SAND_CYAN, {}, false, false, {}, 0},
        {"above the field", CellX(100), 417.0f, SAND_CYAN, {{0, 100, SAND_DIRT}}, false, false, {}, 1},
        {"row 0 by truncation overwrites its own cell", CellX(100), 420.0f, SAND_ORANGE,
         {{0, 100, SAND_DIRT}, {1, 100, SAND_DIRT}}, true, false, {{0, 100, SAND_ORANGE}}, 2},
        {"row 99 writes whatever was there", CellX(100), CellY(99), SAND_LIME,
         {{99, 100, SAND_DIRT}}, true, false, {{99, 100, SAND_LIME}}, 1},
        {"row 99 on an empty cell", CellX(100), CellY(99), SAND_CYAN, {}, true, false,
         {{99, 100, SAND_CYAN}}, 1},
        {"closed own cell settles above", CellX(100), CellY(50), SAND_CYAN,
         {{50, 100, SAND_DIRT}}, true, false, {{49, 100, SAND_CYAN}, {50, 100, SAND_DIRT}}, 2},
        {"closed own cell and closed above vanishes", CellX(100), CellY(50), SAND_CYAN,
         {{50, 100, SAND_DIRT}, {49, 100, SAND_LIME}}, true, false, {{49, 100, SAND_LIME}}, 2},
        {"other colour in a funnel tip settles above it", CellX(54), CellY(64), SAND_ORANGE, {},
         true, false, {{63, 54, SAND_ORANGE}}, 1},
        {"other colour deep in a funnel vanishes", CellX(54), CellY(66), SAND_ORANGE, {}, true,
         false, {}, 0},
        {"own colour in its funnel flies on", CellX(54), CellY(66), SAND_CYAN, {}, false, false,
         {}, 0},
        {"lands on sand below", CellX(100), CellY(50), SAND_CYAN, {{51, 100, SAND_DIRT}}, true,
         false, {{50, 100, SAND_CYAN}}, 2},
        {"lands beside a bin wall", CellX(45), CellY(80), SAND_DIRT, {}, true, false,
         {{80, 45, SAND_DIRT}}, 1},
        {"column 0 from x = -3", -3.0f, CellY(50), SAND_CYAN, {{50, 1, SAND_DIRT}}, true, false,
         {{50, 0, SAND_CYAN}}, 2},
        {"column 0 has no left side", -3.0f, CellY(50), SAND_CYAN, {}, false, false, {}, 0},
        {"column 213 tests the lower left", CellX(213), CellY(50), SAND_CYAN,
         {{51, 212, SAND_DIRT}}, true, false, {{50, 213, SAND_CYAN}}, 2},
        {"column 213 has no right side", CellX(213), CellY(50), SAND_CYAN, {}, false, false, {},
         0},
        {"column 214 is off the field", 1284.0f, CellY(50), SAND_CYAN, {}, false, true, {}, 0},
        {"column -1 is off the field", -6.0f, CellY(50), SAND_CYAN, {}, false, true, {}, 0},
        {"row 100 is off the field", CellX(100), 1024.0f, SAND_CYAN, {}, false, true, {}, 0},
    };
    for (const DepositCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty field, since sand left by the previous one could support
        // the grain or change the count.
        ResetSandGrid();
        for (const SandCell &s : c.before) Sand(s.row, s.col) = s.value;
        int32_t slot = PlaceParticle(c.x, c.y, c.colour);
        EXPECT_EQ(DepositGrain(slot), c.landed);
        EXPECT_EQ(EntityTable[slot].alive == 0, c.killedByIt);
        for (const SandCell &s : c.after) EXPECT_EQ(Sand(s.row, s.col), s.value) << s.row << "," << s.col;
        EXPECT_EQ(CountSand(), c.sandCount);
        // DepositGrain leaves a landed grain's entity alive in these cases, so the test gives the
        // slot back itself.
        KillEntity(slot);
    }
}

// Valid slots run from 0 to MAX_ENTITIES - 1. The two values tried are the nearest ones outside,
// and both functions must answer false for them.
TEST_F(SandFieldTest, DepositGrainRefusesInvalidSlots)
{
    EXPECT_FALSE(DepositGrain(-1));
    EXPECT_FALSE(DepositGrain(MAX_ENTITIES));
    EXPECT_FALSE(EraseOnContact(-1));
    EXPECT_FALSE(EraseOnContact(MAX_ENTITIES));
}

// Fills a block of cells with dirt.
void FillDirt(int top, int bottom, int left, int right)
{
    // Both ends are inclusive, so FillDirt(80, 80, 40, 45) writes six cells. Neither the range nor
    // the zone is checked, so callers must stay inside the grid.
    for (int r = top; r <= bottom; r++)
        for (int c = left; c <= right; c++) SandGrid.sand[r][c] = SAND_DIRT;
}

struct EraseCase {
    std::string name;
    int row, col;            // the eraser's cell
    bool usedUp;
    bool killedByIt;
    // Measured as the drop in CountSand, so cyan bitten out of the funnel counts here as well.
    int cleared;             // dirt cells gone afterwards
};

TEST_F(SandFieldTest, EraseOnContactCaseByCase)
{
    // A bite is three columns wide. At row 99 it takes rows 98 and 99, 2 x 3 = 6 cells. At row 70
    // in the funnel it takes rows 70 and 71, again 6, because row 72 already belongs to the
    // protected bin interior.
    const EraseCase cases[] = {
        {"no sand below yet", 20, 20, false, false, 0},
        {"bites three rows from its own", 39, 20, true, false, 6},  // rows 39..41, 40 and 41 hold dirt
        {"row 99 clears rows 98 and 99", 99, 20, true, false, 6},
        {"absorbed by a bin interior", 80, 50, true, false, 0},
        {"absorbed by a bin wall", 80, 46, true, false, 0},
        {"a funnel is eroded", 70, 54, true, false, 6},
    };
    for (const EraseCase &c : cases) {
        SCOPED_TRACE(c.name);
        ResetSandGrid();
        // Dirt from row 40 down around the eraser's column, and the cyan bin's interior full.
        FillDirt(40, 99, 15, 25);
        // The bin has to be full for the two absorbed cases to mean something: with an empty bin,
        // 0 cells cleared would also be the result of a bite that went through.
        for (int r = 72; r <= 98; r++)
            for (int k = 47; k <= 61; k++) Sand(r, k) = SAND_CYAN;
        // The funnel's cells are picked from the zone map, where 1 marks those of the cyan one.
        for (int r = 64; r <= 71; r++)
            for (int k = 0; k < GRID_COLS; k++)
                if (SandGrid.zone[r][k] == 1) Sand(r, k) = SAND_CYAN;
        int before = CountSand();
        int32_t slot = PlaceParticle(CellX(c.col), CellY(c.row), 0);
        EXPECT_EQ(EraseOnContact(slot), c.usedUp);
        EXPECT_EQ(EntityTable[slot].alive == 0, c.killedByIt);
        EXPECT_EQ(before - CountSand(), c.cleared);
        KillEntity(slot);
    }
}

// x = 1290 is column 215, beyond the side of the field, so the eraser is removed. y = 410 is row
// -2, above the field, where it has to survive because it has not reached the sand yet.
TEST_F(SandFieldTest, ErasersOffTheFieldAreRemoved)
{
    int32_t slot = PlaceParticle(1290.0f, CellY(50), 0);
    EXPECT_FALSE(EraseOnContact(slot));
    EXPECT_EQ(EntityTable[slot].alive, 0);
    slot = PlaceParticle(CellX(20), 410.0f, 0);
    EXPECT_FALSE(EraseOnContact(slot));
    EXPECT_EQ(EntityTable[slot].alive, 1);
}

// EraseSandRect takes column, row, width and height, the reverse of the row and column order of
// Sand. The rectangle is centred on the given cell, so a width of 5 around column 46 reaches two
// columns to either side.
TEST_F(SandFieldTest, EraseSandRectSparesBinsAndSkipsOutsideCells)
{
    FillDirt(80, 80, 40, 45);
    for (int k = 47; k <= 50; k++) Sand(80, k) = SAND_CYAN;
    EraseSandRect(46, 80, 5, 1);  // columns 44..48
    EXPECT_EQ(Sand(80, 43), SAND_DIRT);
    EXPECT_EQ(Sand(80, 44), SAND_EMPTY);
    EXPECT_EQ(Sand(80, 45), SAND_EMPTY);
    EXPECT_EQ(Sand(80, 47), SAND_CYAN);
    EXPECT_EQ(Sand(80, 48), SAND_CYAN);

    FillDirt(98, 99, 0, 2);
    EraseSandRect(0, 99, 3, 3);  // reaches column -1 and row 100
    EXPECT_EQ(Sand(98, 0), SAND_EMPTY);
    EXPECT_EQ(Sand(99, 1), SAND_EMPTY);
    EXPECT_EQ(Sand(99, 2), SAND_DIRT);
    // A width of 0 covers no column, so the dirt at column 2 stays even though the rectangle is
    // centred on it.
    EraseSandRect(2, 99, 0, 3);
    EXPECT_EQ(Sand(99, 2), SAND_DIRT);
}

// Places n grains of value v row by row from the top-left, on open cells only.
void PlaceLooseGrains(int n, int v)
{
    // No zone is looked at. The cells are open because the largest count used, 1441, fills six
    // rows of 214 and 157 cells of row 6, far above the funnels.
    for (int r = 0; r < GRID_ROWS && n > 0; r++)
        for (int c = 0; c < GRID_COLS && n > 0; c++, n--) SandGrid.sand[r][c] = v;
}

int CountDust()
{
    int n = 0;
    for (int slot = 0; slot < MAX_ENTITIES; slot++)
        if (EntityTable[slot].alive && EntityTable[slot].behaviour == MOVE_DUST) n++;
    return n;
}

// Dust particles a stride leaves for the first n cells in row order.
int DustFor(int n, int stride)
{
    int dust = 0;
    // The index is split back into row and column, and a cell leaves dust when both are multiples
    // of the stride. For 800 grains and stride 2, rows 0 and 2 give 107 each, so 214 in total, and
    // the partly filled row 3 gives none.
    for (int i = 0; i < n; i++)
        if ((i / GRID_COLS) % stride == 0 && (i % GRID_COLS) % stride == 0) dust++;
    return dust;
}

struct StrideCase {
    int grains, stride;
};

TEST_F(SandFieldTest, DissolveThinsTheDustByTheGrainCount)
{
    // 799 and 800, like 1440 and 1441, lie on either side of a change of stride.
    const StrideCase cases[] = {{799, 1}, {800, 2}, {1199, 2}, {1440, 3}, {1441, 4}};
    for (const StrideCase &c : cases) {
        SCOPED_TRACE(c.grains);
        // Run again for each case, because the dust and ScoreToAdd are compared with absolute
        // values and must not carry over.
        SetUp();
        PlaceLooseGrains(c.grains, SAND_ORANGE);
        // Orange inside the orange bin is protected: not counted, not dissolved.
        for (int k = 100; k <= 114; k++) Sand(98, k) = SAND_ORANGE;
        Sand(99, 150) = SAND_LIME;
        DissolveSandColour(SAND_ORANGE);
        EXPECT_EQ(CountDust(), DustFor(c.grains, c.stride));
        // Checks the test itself: if the next stride left equally many particles, the dust count
        // could not tell the two apart.
        EXPECT_NE(DustFor(c.grains, c.stride), DustFor(c.grains, c.stride + 1));
        // The score follows the grains dissolved, not the thinned dust: 800 grains earn 8000
        // although only 214 particles appear.
        EXPECT_EQ(ScoreToAdd, 10 * c.grains);
        EXPECT_EQ(CountSand(), 15 + 1);
        EXPECT_EQ(Sand(98, 100), SAND_ORANGE);
        EXPECT_EQ(Sand(99, 150), SAND_LIME);
    }
}

TEST_F(SandFieldTest, DissolveOfAnAbsentColourChangesNothing)
{
    Sand(99, 10) = SAND_CYAN;
    DissolveSandColour(SAND_LIME);
    // Nearly the whole grid holds SAND_EMPTY at this point, so treating it as a colour would add a
    // large score and a lot of dust.
    DissolveSandColour(SAND_EMPTY);
    EXPECT_EQ(ScoreToAdd, 0);
    EXPECT_EQ(CountDust(), 0);
    EXPECT_EQ(CountSand(), 1);
}

// Protection covers the bin interior but not the funnel above it, so of the two cyan grains just
// one dissolves, for 10 points.
TEST_F(SandFieldTest, FunnelSandDissolvesToo)
{
    Sand(64, 54) = SAND_CYAN;
    Sand(90, 50) = SAND_CYAN;
    DissolveSandColour(SAND_CYAN);
    EXPECT_EQ(Sand(64, 54), SAND_EMPTY);
    EXPECT_EQ(Sand(90, 50), SAND_CYAN);
    EXPECT_EQ(ScoreToAdd, 10);
}

TEST_F(SandFieldTest, DustRisesFromTheCellInTheSandsColour)
{
    int32_t slot = SpawnSandDust(10, 20, SAND_LIME);
    ASSERT_GE(slot, 0);
    const Entity &d = EntityTable[slot];
    // The arguments are column then row: 10 x 6 = 60 and 424 + 20 x 6 = 544, the top-left corner
    // of the cell.
    EXPECT_EQ(d.x, 60.0f);
    EXPECT_EQ(d.y, 544.0f);
    EXPECT_EQ(d.alpha, 0.5f);
    EXPECT_EQ(d.kind, KIND_EFFECT);
    EXPECT_EQ(d.behaviour, MOVE_DUST);
    EXPECT_EQ(d.cellCol, 6);
    EXPECT_EQ(d.cellW, 32);
    EXPECT_EQ(d.timer, 240);
    EXPECT_EQ(d.tint, (Color{0, 158, 47, 255}));
    // The generator is not seeded in this test, so only the range can be checked: RandomInt(20) -
    // 10 runs from -10 to 9.
    EXPECT_GE(d.heading, -10.0f);
    EXPECT_LE(d.heading, 9.0f);
    EXPECT_GE(d.speed, 2.0f);
    EXPECT_LE(d.speed, 4.0f);
    EXPECT_EQ(SpawnSandDust(-1, 20, SAND_LIME), -1);
    EXPECT_EQ(SpawnSandDust(10, 100, SAND_LIME), -1);
}

// Heading, then spin, then speed, one draw each.
TEST_F(SandFieldTest, DustDrawsHeadingSpinAndSpeedInThatOrder)
{
    // The expected values are drawn first, then the same seed replays the sequence for
    // SpawnSandDust. An extra or reordered draw in there would shift the numbers and fail the
    // comparison.
    SeedRng(5);
    int heading = RandomInt(20) - 10;
    int spin = RandomInt(8) - 4;
    int speed = RandomInt(3) + 2;
    SeedRng(5);
    int32_t slot = SpawnSandDust(30, 40, SAND_CYAN);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(EntityTable[slot].heading, (float)heading);
    EXPECT_EQ(EntityTable[slot].spin, (float)spin);
    EXPECT_EQ(EntityTable[slot].speed, (float)speed);
    EXPECT_EQ(EntityTable[slot].scale, 3.0f);
    EXPECT_EQ(EntityTable[slot].z, 0.0f);
}

}  // namespace
