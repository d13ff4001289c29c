// sand_grid.cpp — the sand field, its bins and the falling-sand automaton.
//
// The automaton works in place on one buffer, bottom row first: a grain only ever moves
// into the row below, which has already been visited, so no grain moves twice in a step.
// Each row's scan direction is drawn afresh every step, and a blocked grain tries the
// diagonal on the side it is scanned from first; that keeps piles from leaning one way.
#include "sand/sand.h"

#include "util/util.h"

#include <cstring>

SandLayers SandGrid;

const Color SandPalette[16] = {
    {0, 0, 0, 0},          // SAND_EMPTY
    {22, 230, 255, 255},   // SAND_CYAN
    {255, 161, 0, 255},    // SAND_ORANGE
    {0, 158, 47, 255},     // SAND_LIME
    {127, 106, 79, 255},   // SAND_DIRT
    {255, 255, 255, 255},  // white
    {0, 0, 0, 0},
    {0, 0, 0, 0},
    {0, 0, 0, 0},
    {0, 0, 0, 0},
    {255, 109, 194, 255},  // pink
    {255, 109, 194, 255},
    {255, 109, 194, 255},
    {0, 0, 0, 0},
    {0, 0, 0, 0},
    {0, 0, 0, 0},
};

int BinLeftColumn(int bin)
{
    return (BIN_FIRST_X + BIN_PITCH * bin) / CELL_SIZE;
}

bool CellAccepts(int col, int row, int v)
{
    if (SandGrid.sand[row][col] != 0) return false;
    int zone = SandGrid.zone[row][col];
    return zone == ZONE_OPEN || zone == v;
}

void BuildBins(void)
{
    for (int i = 0; i < BIN_COUNT; i++) {
        int left = BinLeftColumn(i);
        int value = ZONE_BIN + i;
        for (int row = BIN_INTERIOR_TOP; row < BIN_INTERIOR_TOP + BIN_INTERIOR_ROWS; row++)
            for (int col = left + 1; col <= left + BIN_INTERIOR_COLS; col++)
                SandGrid.zone[row][col] = value;
        for (int col = left; col <= left + 16; col++)
            SandGrid.zone[BIN_FLOOR_ROW][col] = ZONE_WALL;
        for (int row = BIN_INTERIOR_TOP; row < BIN_INTERIOR_TOP + BIN_INTERIOR_ROWS; row++) {
            SandGrid.zone[row][left] = ZONE_WALL;
            SandGrid.zone[row][left + 16] = ZONE_WALL;
        }
        // The funnel narrows by one cell on each side per row, up to a single tip cell.
        for (int k = 0; k < BIN_FUNNEL_STEPS; k++)
            for (int col = left + 1 + k; col <= left + 15 - k; col++)
                SandGrid.zone[BIN_TOP_ROW - k][col] = value;
    }
}

void ResetSandGrid(void)
{
    memset(&SandGrid, 0, sizeof(SandGrid));
    BuildBins();
}

// Moves the grain at (row, col) to (row + 1, toCol) when that cell takes it.
static inline bool TryMove(int col, int row, int toCol, int v)
{
    if (!CellAccepts(toCol, row + 1, v)) return false;
    SandGrid.sand[row + 1][toCol] = SandGrid.sand[row][col];
    SandGrid.sand[row][col] = SAND_EMPTY;
    return true;
}

void SettleCellRightFirst(int col, int row, int v)
{
    if (SandGrid.sand[row][col] <= 0) return;
    if (TryMove(col, row, col, v)) return;
    if (col <= GRID_COLS - 2 && TryMove(col, row, col + 1, v)) return;
    if (col >= 1) TryMove(col, row, col - 1, v);
}

void SettleCellLeftFirst(int col, int row, int v)
{
    if (SandGrid.sand[row][col] <= 0) return;
    if (TryMove(col, row, col, v)) return;
    if (col >= 1 && TryMove(col, row, col - 1, v)) return;
    if (col <= GRID_COLS - 2) TryMove(col, row, col + 1, v);
}

// A grain can only move into an empty cell of the row below that is not a wall, straight
// down or diagonally. Marking, before a row is scanned, the columns that have such a cell
// within one column below them lets the scan skip every grain that cannot move: on a field
// piled high most rows have nothing to do. Moves during the scan only fill cells below, so
// the marks stay a safe superset. OpenBelow[col + 1] is the mark of column col.
static uint8_t OpenBelow[GRID_COLS + 2];

static bool RowHasGrain(const int32_t *cells)
{
    for (int col = 0; col < GRID_COLS; col++)
        if (cells[col] > 0) return true;
    return false;
}

static bool MarkOpenBelow(const int32_t *below, const int32_t *zoneBelow)
{
    memset(OpenBelow, 0, sizeof(OpenBelow));
    bool any = false;
    for (int col = 0; col < GRID_COLS; col++) {
        if (below[col] != SAND_EMPTY || zoneBelow[col] == ZONE_WALL) continue;
        OpenBelow[col] = OpenBelow[col + 1] = OpenBelow[col + 2] = 1;
        any = true;
    }
    return any;
}

void StepSand(void)
{
    // Row 99 is never visited: the bottom row never moves.
    for (int row = GRID_ROWS - 2; row >= 0; row--) {
        int r = RandomInt(100);  // drawn for every row, skipped or not
        const int32_t *cells = SandGrid.sand[row];
        if (!RowHasGrain(cells)) continue;
        if (!MarkOpenBelow(SandGrid.sand[row + 1], SandGrid.zone[row + 1])) continue;
        if (r % 2 != 0) {
            for (int col = 0; col < GRID_COLS; col++)
                if (OpenBelow[col + 1] && cells[col] > 0) SettleCellLeftFirst(col, row, cells[col]);
        } else {
            for (int col = GRID_COLS - 1; col >= 0; col--)
                if (OpenBelow[col + 1] && cells[col] > 0) SettleCellRightFirst(col, row, cells[col]);
        }
    }
}
