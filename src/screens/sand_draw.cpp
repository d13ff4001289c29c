// sand_draw.cpp — the sand field and the bins as the frame composition draws them.
//
// Empty cells draw nothing so the backdrop shows through. The field is kept as a texture of one
// texel per cell, in the palette's colours (empty cells transparent), drawn six times enlarged
// with point sampling: each texel covers exactly its cell's 6 x 6 pixels, so the picture is the
// one a square per cell gives, for one quad instead of thousands. Only the rows that changed
// since the last frame are uploaded, and only the band from the highest occupied row down is
// drawn. Should the texture not exist (the picture budget spent), the cells are drawn as squares.
//
// A bin shows, over each occupied interior cell, the matching pixel of its slice of the bin
// picture, so the picture is revealed cell by cell as the bin fills; the container that flies
// off shows the same slice. A run of occupied cells in a row shows as one enlarged strip of
// the slice, the same pixels as one square per cell.
#include "sand/sand.h"

#include "screens/screens.h"
#include "shared/shared.h"

#include <string.h>

Texture2D SandTexture;
Color SandTexels[GRID_ROWS][GRID_COLS];  // what SandTexture holds, row 0 at the top

static Color nextTexels[GRID_ROWS][GRID_COLS];  // this frame's field, before the upload

// Creates the field's texture, every cell empty. A second call (the tests reload the assets)
// makes a fresh one, as the pictures are.
void LoadSandTexture(void)
{
    memset(SandTexels, 0, sizeof SandTexels);
    Image blank = { SandTexels, GRID_COLS, GRID_ROWS, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8 };
    SandTexture = LoadTextureFromImage(blank);
}

static void DrawSandSquares(void)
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

// Fills nextTexels from the grid; returns the highest row holding a visible cell (GRID_ROWS
// when none does).
static int BuildSandTexels(void)
{
    int top = GRID_ROWS;
    for (int row = GRID_ROWS - 1; row >= 0; row--) {
        for (int col = 0; col < GRID_COLS; col++) {
            Color c = SandPalette[SandGrid.sand[row][col] & 15];
            nextTexels[row][col] = c;
            if (c.a != 0) top = row;
        }
    }
    return top;
}

// Uploads the band of rows that differ from what the texture holds, in one piece.
static void UploadChangedRows(void)
{
    int first = 0, last = GRID_ROWS - 1;
    while (first <= last && memcmp(nextTexels[first], SandTexels[first], sizeof SandTexels[0]) == 0) first++;
    if (first > last) return;
    while (memcmp(nextTexels[last], SandTexels[last], sizeof SandTexels[0]) == 0) last--;
    int rows = last - first + 1;
    memcpy(SandTexels[first], nextTexels[first], (size_t)rows * sizeof SandTexels[0]);
    Rectangle band = { 0.0f, (float)first, (float)GRID_COLS, (float)rows };
    UpdateTextureRec(SandTexture, band, SandTexels[first]);
}

void DrawSandGrid(void)
{
    if (SandTexture.id == 0) {
        DrawSandSquares();
        return;
    }
    int top = BuildSandTexels();
    UploadChangedRows();
    if (top == GRID_ROWS) return;
    int rows = GRID_ROWS - top;
    Rectangle source = { 0.0f, (float)top, (float)GRID_COLS, (float)rows };
    Rectangle dest = { 0.0f, (float)(GRID_TOP + CELL_SIZE * top), (float)(CELL_SIZE * GRID_COLS),
                       (float)(CELL_SIZE * rows) };
    DrawTexturePro(SandTexture, source, dest, Vector2{ 0.0f, 0.0f }, 0.0f, WHITE);
}

// The revealed part of bin j's picture slice: one 6 x 6 pixel per occupied interior cell, a
// run of them in a row drawn as one strip.
static void DrawBinPicture(int bin)
{
    int left = BinLeftColumn(bin);
    for (int k = 0; k < BIN_INTERIOR_ROWS; k++) {
        const int32_t *row = &SandGrid.sand[BIN_INTERIOR_TOP + k][left + 1];
        for (int c = 0; c < BIN_INTERIOR_COLS;) {
            if (row[c] == SAND_EMPTY) {
                c++;
                continue;
            }
            int run = 1;
            while (c + run < BIN_INTERIOR_COLS && row[c + run] != SAND_EMPTY) run++;
            DrawFrameTinted(BinPicture, BIN_INTERIOR_COLS * bin + c, k,
                            BIN_FIRST_X + CELL_SIZE + BIN_PITCH * bin + CELL_SIZE * c,
                            BIN_INTERIOR_TOP_Y + CELL_SIZE * k, run, 1, 6.0f, WHITE);
            c += run;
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
