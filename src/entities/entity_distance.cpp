// entity_distance.cpp — the straight-line distance between two playfield objects.

#include "entities/entities.h"

#include <math.h>

// A slot number outside the table measures 0 rather than reading past it, as the entity
// table's other procedures refuse such slots.
float EntityDistance(int32_t slotA, int32_t slotB)
{
    if (!IsValidSlot(slotA) || !IsValidSlot(slotB)) return 0.0f;
    const Entity &a = EntityTable[slotA];
    const Entity &b = EntityTable[slotB];
    float dx = b.x - a.x;
    float dy = b.y - a.y;
    return sqrtf(dx * dx + dy * dy);
}
