// The distance between two playfield objects, by slot.

#include "entities/entities.h"

#include <gtest/gtest.h>

#include <stdint.h>

TEST(EntityDistance, UsesGroundPositions)
{
    EntityTable[5].x = 10.0f;
    EntityTable[5].y = 20.0f;
    EntityTable[5].z = 300.0f;  // height plays no part
    EntityTable[9].x = 13.0f;
    EntityTable[9].y = 24.0f;
    EntityTable[9].z = 0.0f;
    EXPECT_EQ(EntityDistance(5, 9), 5.0f);
    EXPECT_EQ(EntityDistance(9, 5), 5.0f);
    EXPECT_EQ(EntityDistance(5, 5), 0.0f);
}

TEST(EntityDistance, RefusesSlotsOutsideTheTable)
{
    // Slot 0 lies at the origin, so a read past either end would not measure 0 by chance.
    EntityTable[0].x = 0.0f;
    EntityTable[0].y = 0.0f;
    EntityTable[MAX_ENTITIES - 1].x = 30.0f;
    EntityTable[MAX_ENTITIES - 1].y = 40.0f;
    EXPECT_EQ(EntityDistance(0, MAX_ENTITIES - 1), 50.0f);
    const int32_t outside[] = { -1, MAX_ENTITIES, 1 << 30, INT32_MIN };
    for (int32_t slot : outside) {
        EXPECT_EQ(EntityDistance(slot, 0), 0.0f) << "slot " << slot;
        EXPECT_EQ(EntityDistance(0, slot), 0.0f) << "slot " << slot;
        // Against a slot away from the origin too: the memory beside the table is likely zero,
        // and a read of it would measure 0 against slot 0 but 50 against this one.
        EXPECT_EQ(EntityDistance(slot, MAX_ENTITIES - 1), 0.0f) << "slot " << slot;
        EXPECT_EQ(EntityDistance(MAX_ENTITIES - 1, slot), 0.0f) << "slot " << slot;
    }
}
