// animation.cpp — sprite animation: short lists of sheet cells, each shown for a number of
// update steps, optionally looped.
//
// Only the two exhaust flames of a launched container animate; every other entity shows the
// fixed cell its spawner gave it.
#include "entities/entities.h"

Animation AnimationTable[MAX_ANIMATIONS];

static void SetAnimation(int32_t id, const int32_t (*frames)[3], int32_t count)
{
    Animation &a = AnimationTable[id];
    for (int32_t i = 0; i < count; i++) {
        a.frameCol[i] = frames[i][0];
        a.frameRow[i] = frames[i][1];
        a.frameSteps[i] = frames[i][2];
    }
    a.frameCount = count;
}

// Both loop the three flame cells of sheet row 0; the second runs faster.
void InitAnimations(void)
{
    static const int32_t FLAME_SLOW[3][3] = { { 10, 0, 5 }, { 11, 0, 6 }, { 12, 0, 6 } };
    static const int32_t FLAME_FAST[3][3] = { { 10, 0, 3 }, { 11, 0, 4 }, { 12, 0, 5 } };
    SetAnimation(ANIM_FLAME_SLOW, FLAME_SLOW, 3);
    SetAnimation(ANIM_FLAME_FAST, FLAME_FAST, 3);
}

// The cell changes only at the next StepAnimations.
void StartAnimation(int32_t slot, int32_t animId, int32_t repeats)
{
    if (!IsValidSlot(slot)) return;
    Entity &e = EntityTable[slot];
    e.animId = animId;
    e.animFrame = 0;
    e.animTick = 0;
    e.animRepeats = repeats;
}

void StopAnimation(int32_t slot)
{
    if (!IsValidSlot(slot)) return;
    Entity &e = EntityTable[slot];
    e.animId = 0;
    e.animFrame = 0;
    e.animTick = 0;
    e.animRepeats = 0;
}

// An animation started with R repeats plays R + 1 times; when it ends the entity keeps
// showing its last frame's cell.
void StepAnimations(void)
{
    for (int32_t s = 0; s < MAX_ENTITIES; s++) {
        Entity &e = EntityTable[s];
        if (!e.alive || e.animId == 0) continue;
        const Animation &a = AnimationTable[e.animId & (MAX_ANIMATIONS - 1)];
        e.animTick += 1;
        if (e.animTick >= a.frameSteps[e.animFrame]) {
            e.animTick = 0;
            e.animFrame += 1;
            if (e.animFrame >= a.frameCount) {
                if (e.animRepeats != 0) {
                    e.animRepeats -= 1;
                    e.animFrame = 0;
                } else {
                    e.animId = 0;
                    continue;
                }
            }
        }
        e.cellCol = a.frameCol[e.animFrame];
        e.cellRow = a.frameRow[e.animFrame];
    }
}
