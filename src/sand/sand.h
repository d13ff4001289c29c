// sand.h — the sand field: the grid and its automaton, the three bins, how entities add
// sand to the field and carve it, and bin filling and covering. The playfield's drawing (sand,
// bins, entities in painter's order) is the screens' (screens.h).
//
// The field is a fixed grid of 6-pixel cells along the bottom of the screen. Cell values
// are sand colours; a static zone mask says which sand may enter which cell, and that one
// rule is what makes a bin take only its own colour.
#ifndef SAND_H
#define SAND_H

#include "raylib.h"

#include "entities/entities.h"

#include <cstdint>

// ---------------------------------------------------------------- field geometry

#define GRID_COLS 214   // column 213 reaches 4 pixels past the right screen edge
#define GRID_ROWS 100
#define CELL_SIZE 6     // pixels
#define GRID_TOP 424    // y of row 0's top pixel

// What lies in a cell of the sand layer. No other value is ever written there.
enum {
    SAND_EMPTY = 0,
    SAND_CYAN = 1,    // bin 0's colour
    SAND_ORANGE = 2,  // bin 1's colour
    SAND_LIME = 3,    // bin 2's colour
    SAND_DIRT = 4     // no bin takes it
};

// Which sand may enter a cell (zone layer). Bin i's interior and funnel hold ZONE_BIN + i,
// so a bin's zone value equals the sand value it accepts.
enum {
    ZONE_OPEN = 0,
    ZONE_BIN = 1,
    ZONE_WALL = 10    // walls and floors: no sand has this value, so nothing enters
};

#define BIN_COUNT 3
#define BIN_FIRST_X 276       // x of bin 0's frame, pixels
#define BIN_PITCH 318         // from one bin's frame to the next, pixels
#define BIN_TOP_ROW 71        // top row of the funnel's base; rows below it are protected
#define BIN_INTERIOR_TOP 72   // interior rows 72..98
#define BIN_INTERIOR_TOP_Y (GRID_TOP + CELL_SIZE * BIN_INTERIOR_TOP)  // 856: y of row 72 and of the bin picture
#define BIN_INTERIOR_ROWS 27
#define BIN_INTERIOR_COLS 15  // columns L + 1 .. L + 15
#define BIN_FLOOR_ROW 99
#define BIN_FUNNEL_STEPS 8    // funnel rows 71 down to 64

// Bin i's left wall column L (46, 99, 152); its right wall is L + 16, its apex L + 8.
int BinLeftColumn(int bin);

struct SandLayers {
    int32_t sand[GRID_ROWS][GRID_COLS];  // SAND_* of each cell, row 0 at the top
    int32_t zone[GRID_ROWS][GRID_COLS];  // ZONE_* mask, written only by BuildBins
};

extern SandLayers SandGrid;
extern const Color SandPalette[16];  // indexed by sand value or an entity's colourIndex

// ---------------------------------------------------------------- grid and automaton

void ResetSandGrid(void);   // called by the new-game reset: both layers cleared, then the bins built
void BuildBins(void);       // writes the three bins into the zone layer only
bool CellAccepts(int col, int row, int v);  // cell empty and its zone 0 or v; caller keeps col, row in the grid
void StepSand(void);        // one automaton step; by the director each update step of a run
void SettleCellRightFirst(int col, int row, int v);  // by StepSand only, row 0..98
void SettleCellLeftFirst(int col, int row, int v);   // by StepSand only, row 0..98

// ---------------------------------------------------------------- sand and entities

// Column and row of a screen point, truncated toward zero; a point too far off to be held
// in an int maps to a cell outside the grid.
int CellColumnOf(float x);
int CellRowOf(float y);

bool DepositGrain(int32_t slot);    // by MOVE_GRAIN after the move: true = landed, kill it
bool EraseOnContact(int32_t slot);  // by MOVE_ERASER after the move: true = used up, kill it
void EraseSandRect(int centreCol, int centreRow, int width, int height);
void DissolveSandColour(int v);     // by MOVE_CONTAINER when a container's flight ends
int32_t SpawnSandDust(int col, int row, int v);  // one dust particle at a cell, or -1

// ---------------------------------------------------------------- bins and end of game

extern int32_t CoveredSteps;    // steps in a row with every bin roof covered
extern int32_t CoverCountdown;  // seconds left, shown by the WARNING banner
extern int32_t CoverTick;       // steps counted within the current countdown second

bool IsBinFull(int bin);        // every interior cell holds sand
void EmptyBin(int bin);         // clears the interior, starts the banner, launches the container
void CheckFullBins(void);       // by the director, right after StepSand
bool AreBinsCoveredUp(void);    // all 51 roof-outline cells occupied
void CheckBinsCovered(void);    // by the update step in MODE_PLAY while GameOver is clear
void ResetCoverTimers(void);    // called by the new-game reset: no covered steps, countdown at 10

#endif // SAND_H
