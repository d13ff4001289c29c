// The field, the bins in the zone layer, and the automaton's moves.
#include "sand_fixture.h"

#include <cstring>
#include <utility>
#include <vector>

namespace {

TEST_F(SandFieldTest, ResetLeavesEmptySandAndThreeBins)
{
    Sand(10, 10) = SAND_DIRT;
    ResetSandGrid();
    int zones = 0;
    for (int row = 0; row < GRID_ROWS; row++)
        for (int col = 0; col < GRID_COLS; col++)
            if (SandGrid.zone[row][col] != ZONE_OPEN) zones++;
    EXPECT_EQ(CountSand(), 0);
    EXPECT_EQ(zones, 3 * 540);
}

struct ZoneCase {
    int row, col, zone;
};

TEST_F(SandFieldTest, BinPiecesHaveTheirZoneValues)
{
    const ZoneCase cases[] = {
        {64, 54, 1},   {63, 54, 0},  {64, 53, 0},  {71, 47, 1},  {71, 61, 1}, {71, 46, 0},
        {72, 46, 10},  {72, 62, 10}, {98, 47, 1},  {99, 46, 10}, {99, 62, 10}, {99, 45, 0},
        {64, 107, 2},  {80, 100, 2}, {64, 160, 3}, {80, 167, 3}, {72, 168, 10}, {99, 169, 0},
    };
    for (const ZoneCase &c : cases)
        EXPECT_EQ(SandGrid.zone[c.row][c.col], c.zone) << "row " << c.row << " col " << c.col;
}

TEST_F(SandFieldTest, CellAcceptsOnlyEmptyCellsOfAnOpenOrMatchingZone)
{
    EXPECT_TRUE(CellAccepts(54, 64, SAND_CYAN));
    EXPECT_FALSE(CellAccepts(54, 64, SAND_ORANGE));
    EXPECT_FALSE(CellAccepts(54, 64, SAND_DIRT));
    EXPECT_FALSE(CellAccepts(46, 80, SAND_CYAN));  // wall
    Sand(10, 10) = SAND_LIME;
    EXPECT_FALSE(CellAccepts(10, 10, SAND_LIME));
    EXPECT_TRUE(CellAccepts(11, 10, SAND_LIME));
}

TEST_F(SandFieldTest, AFallingGrainMovesOneRowPerStep)
{
    Sand(10, 30) = SAND_ORANGE;
    StepSand();
    EXPECT_EQ(Sand(11, 30), SAND_ORANGE);
    EXPECT_EQ(CountSand(), 1);
}

TEST_F(SandFieldTest, BottomRowNeverMovesAndRow98FallsIntoIt)
{
    Sand(99, 5) = SAND_DIRT;
    Sand(98, 20) = SAND_CYAN;
    StepSand();
    EXPECT_EQ(Sand(99, 5), SAND_DIRT);
    EXPECT_EQ(Sand(99, 20), SAND_CYAN);
    EXPECT_EQ(CountSand(), 2);
}

TEST_F(SandFieldTest, GrainsSideBySideOnTheFloorStayPut)
{
    Sand(99, 20) = SAND_DIRT;
    Sand(99, 21) = SAND_DIRT;
    for (int i = 0; i < 10; i++) StepSand();
    EXPECT_EQ(Sand(99, 20), SAND_DIRT);
    EXPECT_EQ(Sand(99, 21), SAND_DIRT);
}

// The parity of the automaton's draw for each row of one step, from a given seed: the rows
// draw in the order 98, 97, .., 0.
std::vector<int> RowParities(uint64_t seed)
{
    std::vector<int> parity(GRID_ROWS, -1);
    SeedRng(seed);
    for (int row = GRID_ROWS - 2; row >= 0; row--) parity[row] = RandomInt(100) % 2;
    SeedRng(seed);
    return parity;
}

// A grain at (row, 20) resting on a grain below it, both diagonals open and everything
// under them full, so only the row's scan direction decides where it slides.
void BuildShelf(int row)
{
    for (int r = row + 1; r < GRID_ROWS; r++)
        for (int c = 0; c < GRID_COLS; c++)
            if (SandGrid.zone[r][c] == ZONE_OPEN) SandGrid.sand[r][c] = SAND_DIRT;
    SandGrid.sand[row + 1][19] = SAND_EMPTY;
    SandGrid.sand[row + 1][21] = SAND_EMPTY;
    SandGrid.sand[row][20] = SAND_ORANGE;
}

TEST_F(SandFieldTest, EachRowSlidesTowardTheSideItIsScannedFrom)
{
    const int rows[] = {0, 1, 30, 62, 97, 98};
    for (int row : rows) {
        bool seen[2] = {false, false};
        for (uint64_t seed = 1; seed < 40 && !(seen[0] && seen[1]); seed++) {
            ResetSandGrid();
            BuildShelf(row);
            int odd = RowParities(seed)[row];
            StepSand();
            // Odd: scanned left to right, down-left first. Even: right to left, down-right first.
            int expected = odd ? 19 : 21;
            int other = odd ? 21 : 19;
            EXPECT_EQ(Sand(row + 1, expected), SAND_ORANGE) << "row " << row << " seed " << seed;
            EXPECT_EQ(Sand(row + 1, other), SAND_EMPTY) << "row " << row << " seed " << seed;
            EXPECT_EQ(Sand(row, 20), SAND_EMPTY);
            seen[odd] = true;
        }
        EXPECT_TRUE(seen[0] && seen[1]) << "row " << row;
    }
}

TEST_F(SandFieldTest, FunnelTipRefusesOtherColoursWhichSlideByScanDirection)
{
    bool seen[2] = {false, false};
    for (uint64_t seed = 1; seed < 40 && !(seen[0] && seen[1]); seed++) {
        ResetSandGrid();
        Sand(63, 54) = SAND_ORANGE;  // above the cyan bin's funnel tip
        int odd = RowParities(seed)[63];
        StepSand();
        EXPECT_EQ(Sand(64, 54), SAND_EMPTY);
        EXPECT_EQ(Sand(64, odd ? 53 : 55), SAND_ORANGE) << "seed " << seed;
        seen[odd] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]);

    ResetSandGrid();
    Sand(63, 54) = SAND_CYAN;
    StepSand();
    EXPECT_EQ(Sand(64, 54), SAND_CYAN);
}

struct DropCase {
    int value;
    bool endsInside;
};

TEST_F(SandFieldTest, OwnColourFallsIntoTheBinOthersEndUpBesideIt)
{
    const DropCase cases[] = {{SAND_CYAN, true}, {SAND_ORANGE, false}, {SAND_DIRT, false}};
    for (const DropCase &c : cases) {
        ResetSandGrid();
        Sand(40, 54) = c.value;
        for (int i = 0; i < 200; i++) StepSand();
        int row = -1, col = -1;
        for (int r = 0; r < GRID_ROWS; r++)
            for (int k = 0; k < GRID_COLS; k++)
                if (Sand(r, k) != SAND_EMPTY) row = r, col = k;
        if (c.endsInside) {
            EXPECT_EQ(row, 98);
            EXPECT_EQ(col, 54);
        } else {
            EXPECT_EQ(row, 99) << "value " << c.value;
            EXPECT_TRUE(col < 46 || col > 62) << "value " << c.value << " col " << col;
        }
        EXPECT_EQ(CountSand(), 1);
    }
}

TEST_F(SandFieldTest, EdgeColumnsNeverSlideOffTheField)
{
    for (uint64_t seed = 1; seed <= 8; seed++) {
        SeedRng(seed);
        ResetSandGrid();
        Sand(99, 0) = SAND_DIRT;
        Sand(98, 0) = SAND_DIRT;
        Sand(99, 213) = SAND_DIRT;
        Sand(98, 213) = SAND_DIRT;
        StepSand();
        EXPECT_EQ(Sand(99, 1), SAND_DIRT);
        EXPECT_EQ(Sand(99, 212), SAND_DIRT);
        EXPECT_EQ(CountSand(), 4);
    }
}

TEST_F(SandFieldTest, WallsHoldNoSand)
{
    Sand(71, 46) = SAND_DIRT;  // just above the cyan bin's left wall
    for (int i = 0; i < 60; i++) StepSand();
    EXPECT_EQ(Sand(99, 45), SAND_DIRT);
    EXPECT_EQ(CountSand(), 1);
}

// The automaton as the rules state it, without the skip marks: every cell of every row is
// visited in the row's scan direction.
void PlainStepSand()
{
    for (int row = GRID_ROWS - 2; row >= 0; row--) {
        if (RandomInt(100) % 2 != 0) {
            for (int col = 0; col < GRID_COLS; col++)
                SettleCellLeftFirst(col, row, SandGrid.sand[row][col]);
        } else {
            for (int col = GRID_COLS - 1; col >= 0; col--)
                SettleCellRightFirst(col, row, SandGrid.sand[row][col]);
        }
    }
}

// Grains of the four sand values on about `percent` of the cells that are not wall.
void ScatterGrains(int percent, int firstRow, int lastRow)
{
    for (int row = firstRow; row <= lastRow; row++)
        for (int col = 0; col < GRID_COLS; col++)
            if (SandGrid.zone[row][col] != ZONE_WALL && SandGrid.sand[row][col] == SAND_EMPTY &&
                RandomInt(100) < percent)
                SandGrid.sand[row][col] = RandomInt(4) + 1;
}

// The skipping step must leave exactly the grid of the plain one after every step, from the
// same random stream: dense random fields with fresh grains poured in at the top each step.
TEST_F(SandFieldTest, SkipMarksMoveExactlyTheGrainsOfAPlainScan)
{
    static SandLayers plain;
    for (int percent : { 30, 60, 90 }) {
        SeedRng(1000 + percent);
        ResetSandGrid();
        ScatterGrains(percent, 0, GRID_ROWS - 1);
        for (int step = 1; step <= 300; step++) {
            ScatterGrains(percent / 3, 0, 2);
            plain = SandGrid;
            RngState before = Rng;
            std::swap(plain, SandGrid);
            PlainStepSand();
            std::swap(plain, SandGrid);
            Rng = before;
            StepSand();
            ASSERT_EQ(std::memcmp(&plain, &SandGrid, sizeof plain), 0)
                << percent << "% full, step " << step;
        }
    }
}

}  // namespace
