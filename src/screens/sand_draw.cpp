// sand_draw.cpp — the sand field and the bins as the frame composition draws them.
//
// Empty cells draw nothing so the backdrop shows through. A bin shows, over each occupied
// interior cell, the matching pixel of its slice of the bin picture, so the picture is
// revealed cell by cell as the bin fills; the container that flies off shows the same slice.
#include "sand/sand.h"

#include "screens/screens.h"
#include "shared/shared.h"

void DrawSandGrid(void)
{
    for (int row = 0; row < GRID_ROWS; row++) {
        for (int col = 0; col < GRID_COLS; col++) {
            int v = SandGrid.sand[row][col];
            if (v == SAND_EMPTY) continue;
            DrawRectangle(CELL_SIZE * col, GRID_TOP + CELL_SIZE * row, CELL_SIZE, CELL_SIZE,
                          SandPalette[v & 15]);
        }
    }
}

// The revealed part of bin j's picture slice: one 6 x 6 pixel per occupied interior cell.
static void DrawBinPicture(int bin)
{
    int left = BinLeftColumn(bin);
    for (int k = 0; k < BIN_INTERIOR_ROWS; k++) {
        for (int c = 0; c < BIN_INTERIOR_COLS; c++) {
            if (SandGrid.sand[BIN_INTERIOR_TOP + k][left + 1 + c] == SAND_EMPTY) continue;
            DrawFrameTinted(BinPicture, BIN_INTERIOR_COLS * bin + c, k,
                            BIN_FIRST_X + CELL_SIZE + BIN_PITCH * bin + CELL_SIZE * c, BIN_INTERIOR_TOP_Y + CELL_SIZE * k, 1, 1, 6.0f, WHITE);
        }
    }
}

void DrawBins(void)
{
    for (int i = 0; i < BIN_COUNT; i++) {
        Vector2 position = {(float)(BIN_FIRST_X + BIN_PITCH * i), (float)BIN_INTERIOR_TOP_Y};
        DrawTextureEx(BinFrame, position, 0.0f, 6.0f, SandPalette[i + 1]);
    }
    for (int j = 0; j < BIN_COUNT; j++) DrawBinPicture(j);
}
