// sand_interplay.cpp — how entities add sand to the field and take it away.
//
// Flying grains become cells when they touch anything; eraser particles bite 3 x 3 holes;
// a container's burst dissolves its colour from the whole field into rising dust. Bin
// interiors (zone non-zero below the funnels) are protected from erasing and dissolving,
// so sand that made it into a bin stays there until the bin is emptied.
#include "sand/sand.h"

#include "entities/entities.h"
#include "shared/shared.h"
#include "util/util.h"

// A cell of a bin's interior, walls or floor; funnels (rows 64..71) are not protected.
static bool IsProtectedCell(int col, int row)
{
    return SandGrid.zone[row][col] != ZONE_OPEN && row > BIN_TOP_ROW;
}

static bool IsClosedTo(int col, int row, int v)
{
    return !CellAccepts(col, row, v);
}

static bool IsInsideColumns(int col)
{
    return col >= 0 && col < GRID_COLS;
}

// Truncation toward zero; values beyond the int range (or not numbers) land far outside
// the grid instead of overflowing the conversion.
static int TruncateToCell(float q)
{
    if (q >= 1.0e6f) return 1000000;
    if (!(q > -1.0e6f)) return -1000000;
    return (int)q;
}

int CellColumnOf(float x)
{
    return TruncateToCell(x / (float)CELL_SIZE);
}

int CellRowOf(float y)
{
    return TruncateToCell((y - (float)GRID_TOP) / (float)CELL_SIZE);
}

// A grain in free air lands where it is once a neighbour is closed to it: tested below, then
// left and lower left, then right and lower right.
static bool TouchesClosedNeighbour(int col, int row, int v)
{
    if (IsClosedTo(col, row + 1, v)) return true;
    if (col >= 1 && (IsClosedTo(col - 1, row, v) || IsClosedTo(col - 1, row + 1, v))) return true;
    if (col <= GRID_COLS - 2 && (IsClosedTo(col + 1, row, v) || IsClosedTo(col + 1, row + 1, v)))
        return true;
    return false;
}

bool DepositGrain(int32_t slot)
{
    if (!IsValidSlot(slot)) return false;
    const Entity &grain = EntityTable[slot];
    int v = grain.colourIndex;
    int col = CellColumnOf(grain.x);
    int row = CellRowOf(grain.y);

    if (!IsInsideColumns(col) || row > GRID_ROWS - 1) {
        KillEntity(slot);
        return false;
    }
    if (row < 0) return false;  // still above the field
    if (row == GRID_ROWS - 1) {
        SandGrid.sand[row][col] = v;  // the bottom row takes it whatever it held
        return true;
    }
    // Ran into sand or into a bin part that refuses this colour: settle on top if there is
    // room, else the grain is lost. Row 0 has no row above and skips the test.
    if (row >= 1 && IsClosedTo(col, row, v)) {
        if (!IsClosedTo(col, row - 1, v)) SandGrid.sand[row - 1][col] = v;
        return true;
    }
    if (TouchesClosedNeighbour(col, row, v)) {
        SandGrid.sand[row][col] = v;
        return true;
    }
    return false;  // still in free air
}

void EraseSandRect(int centreCol, int centreRow, int width, int height)
{
    if (height <= 0 || width <= 0) return;
    int left = centreCol - width / 2;
    int top = centreRow - height / 2;
    for (int row = top; row < top + height; row++) {
        if (row < 0 || row >= GRID_ROWS) continue;
        for (int col = left; col < left + width; col++) {
            if (!IsInsideColumns(col) || IsProtectedCell(col, row)) continue;
            SandGrid.sand[row][col] = SAND_EMPTY;
        }
    }
}

bool EraseOnContact(int32_t slot)
{
    if (!IsValidSlot(slot)) return false;
    const Entity &eraser = EntityTable[slot];
    int col = CellColumnOf(eraser.x);
    int row = CellRowOf(eraser.y);

    if (!IsInsideColumns(col) || row > GRID_ROWS - 1) {
        KillEntity(slot);
        return false;
    }
    if (row < 0) return false;
    if (IsProtectedCell(col, row)) return true;  // a bin swallows it without harm
    if (row == GRID_ROWS - 1) {
        EraseSandRect(col, row, 3, 2);
        return true;
    }
    if (SandGrid.sand[row + 1][col] == SAND_EMPTY) return false;  // no contact yet
    EraseSandRect(col, row + 1, 3, 3);
    return true;
}

int32_t SpawnSandDust(int col, int row, int v)
{
    if (!IsInsideColumns(col) || row < 0 || row >= GRID_ROWS) return -1;
    int32_t slot = SpawnLook(LOOK_DUST, (float)(CELL_SIZE * col), (float)(CELL_SIZE * row + GRID_TOP), 0.0f);
    if (slot == -1) return -1;
    Entity &dust = EntityTable[slot];
    dust.heading = (float)(RandomInt(20) - 10);  // nearly straight up
    dust.spin = (float)(RandomInt(8) - 4);
    dust.speed = (float)(RandomInt(3) + 2);
    dust.alpha = 0.5f;
    dust.tint = SandPalette[v & 15];
    return slot;
}

static int CountLooseGrains(int v)
{
    int n = 0;
    for (int row = 0; row < GRID_ROWS; row++)
        for (int col = 0; col < GRID_COLS; col++)
            if (SandGrid.sand[row][col] == v && !IsProtectedCell(col, row)) n++;
    return n;
}

// Only every stride-th cell in each direction leaves a dust particle, so a big dissolve
// does not flood the entity table. The ratio is taken against the table's 1600 slots.
static int DustStride(int grains)
{
    float r = (float)grains / (float)MAX_ENTITIES;
    if (r < 0.5f) return 1;
    if (r < 0.75f) return 2;
    if ((double)r < 0.9) return 3;
    return 4;
}

void DissolveSandColour(int v)
{
    if (v <= SAND_EMPTY) return;  // empty cells are not grains: nothing to dissolve
    int stride = DustStride(CountLooseGrains(v));
    for (int row = 0; row < GRID_ROWS; row++) {
        for (int col = 0; col < GRID_COLS; col++) {
            if (SandGrid.sand[row][col] != v || IsProtectedCell(col, row)) continue;
            if (row % stride == 0 && col % stride == 0) SpawnSandDust(col, row, v);
            SandGrid.sand[row][col] = SAND_EMPTY;
            ScoreToAdd += POINTS_DUST;
        }
    }
}
