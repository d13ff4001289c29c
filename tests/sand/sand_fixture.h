// sand_fixture.h — a clean field and entity table with a seeded generator, for the sand tests.
#ifndef SAND_FIXTURE_H
#define SAND_FIXTURE_H

#include "entities/entities.h"
#include "sand/sand.h"
#include "util/util.h"

#include <gtest/gtest.h>

class SandFieldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SeedRng(20261214);
        ResetSandGrid();
        ResetEntityTable();
        ResetScoring();
    }

    static int32_t &Sand(int row, int col) { return SandGrid.sand[row][col]; }

    static int CountSand()
    {
        int n = 0;
        for (int row = 0; row < GRID_ROWS; row++)
            for (int col = 0; col < GRID_COLS; col++)
                if (SandGrid.sand[row][col] != SAND_EMPTY) n++;
        return n;
    }

    // A live grain-like entity standing at (x, y) with the given colour.
    static int32_t PlaceParticle(float x, float y, int colour)
    {
        int32_t slot = SpawnEntity(x, y, 0, 0);
        EntityTable[slot].colourIndex = colour;
        return slot;
    }
};

#endif // SAND_FIXTURE_H
