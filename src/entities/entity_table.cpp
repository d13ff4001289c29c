// entity_table.cpp — the fixed table of playfield objects: slot search, spawn and kill,
// attachment to parents, and the small geometric queries.
//
// The table never grows: a spawn takes the first free slot from 1 upward, and when every
// slot from 1 to 1599 is taken the spawn overwrites slot 0, so a big burst on a full table
// degrades to fewer particles instead of failing.
#include "entities/entities.h"

#include "shared/shared.h"

#include <cmath>

Entity EntityTable[MAX_ENTITIES];

bool IsValidSlot(int32_t slot)
{
    return (uint32_t)slot < MAX_ENTITIES;
}

int32_t FindFreeSlot(void)
{
    for (int32_t i = 1; i < MAX_ENTITIES; i++) {
        if (!EntityTable[i].alive) return i;
    }
    return 0;  // overflow slot
}

// Only these fields are set: a spawn into slot 0 on a full table keeps the previous
// occupant's values in every field the spawner does not set itself.
int32_t SpawnEntity(float x, float y, float z, int32_t cellCol)
{
    int32_t slot = FindFreeSlot();
    if (slot > MAX_ENTITIES - 1) return -1;
    Entity &e = EntityTable[slot];
    e.visible = 1;
    e.drawKind = 0;
    e.alpha = 1.0f;
    e.rotation = 0.0f;
    e.heading = 0.0f;
    e.timer = 10000;
    e.x = x;
    e.y = y;
    e.z = z;
    e.cellCol = cellCol;
    e.paramB = 0.0f;
    e.cellRow = 0;
    e.texture = SpriteSheet;
    e.behaviour = 0;
    e.scale = 1.0f;
    e.alive = 1;
    return slot;
}

// What every entity of one sort looks like when it is spawned, one row per LOOK_ code. Where a
// row's note names another column or tint, the spawner writes it over at once.
struct EntityLook {
    int32_t cellCol;          // sprite-sheet column
    int32_t cellW, cellH;     // sheet pixels
    float scale;
    int32_t kind, behaviour, drawKind;
    int32_t timer;            // steps
    Color tint;
};

static const EntityLook ENTITY_LOOKS[LOOK_COUNT] = {
    // col           w   h   scale kind            law                draw         timer tint
    { 1,             32, 32, 3.0f, KIND_SHIP,      MOVE_NONE,         DRAW_SPRITE, 1000, WHITE },  // ship
    { 3,             32, 32, 4.0f, KIND_SHIP,      MOVE_SHOT,         DRAW_GLOW,     55, WHITE },  // shot
    { 10,            32, 32, 3.0f, KIND_FLAME,     MOVE_EXPIRE,       DRAW_SPRITE,  200, ORANGE }, // flame
    { 0,             32, 32, 3.0f, KIND_TARGET,    MOVE_ENEMY_WAVE,   DRAW_SPRITE, 1000, WHITE },  // enemy: column and tint by colour
    { CELL_YO_BLOCK, 32, 32, 3.0f, KIND_TARGET,    MOVE_RAINBOW_WAVE, DRAW_SPRITE, 1000, WHITE },  // YO! block
    { CELL_BOMBER,   32, 32, 3.0f, KIND_TARGET,    MOVE_BOMBER_WAVE,  DRAW_AURA,   1000, WHITE },  // brown bomber
    { 6,             32, 32, 3.0f, KIND_EFFECT,    MOVE_DEBRIS,       DRAW_SPRITE,  180, WHITE },  // debris: tint of the target's sand
    { 0,             16, 16, 3.0f, KIND_GRAIN,     MOVE_GRAIN,        DRAW_GRAIN,   600, WHITE },  // sand grain: tint of its sand
    { 0,             16, 16, 3.0f, KIND_GRAIN,     MOVE_GRAIN,        DRAW_GRAIN,   700, BROWN },  // dirt grain
    { 0,             16, 16, 3.0f, KIND_GRAIN,     MOVE_ERASER,       DRAW_ERASER,  240, WHITE },  // eraser
    { 0,             15, 27, 6.0f, KIND_CONTAINER, MOVE_CONTAINER,    DRAW_SPRITE,  260, WHITE },  // container: column of its bin
    { 6,             32, 32, 3.0f, KIND_EFFECT,    MOVE_DUST,         DRAW_SPRITE,  240, WHITE },  // dust: tint of its sand
};

int32_t SpawnLook(int32_t look, float x, float y, float z)
{
    const EntityLook &l = ENTITY_LOOKS[look];
    int32_t slot = SpawnEntity(x, y, z, l.cellCol);
    if (slot == -1) return -1;
    Entity &e = EntityTable[slot];
    e.cellW = l.cellW;
    e.cellH = l.cellH;
    e.scale = l.scale;
    e.kind = l.kind;
    e.behaviour = l.behaviour;
    e.drawKind = l.drawKind;
    e.timer = l.timer;
    e.tint = l.tint;
    return slot;
}

static void ResetToKillTimeValues(Entity &e)
{
    e.texture = SpriteSheet;
    e.x = e.y = e.z = e.paramB = 0.0f;
    e.tint = WHITE;
    e.alpha = 1.0f;
    e.rotation = e.heading = e.speed = 0.0f;
    e.scale = 1.0f;
    e.spin = e.liftY = e.wavePhase = 0.0f;
    e.kind = KIND_NONE;
    e.cellW = 16;
    e.cellH = 16;
    e.flipped = 0;
    e.animId = e.animFrame = e.animTick = e.animRepeats = 0;
    e.behaviour = MOVE_NONE;
    e.drawKind = 0;
    e.timer = 1000;
    e.cellCol = e.cellRow = 0;
    e.movingRight = -1;
    e.parent = -1;
    e.attachX = e.attachY = 0;
    e.colourIndex = 0;
    e.spent = 0;
    for (int i = 0; i < INPUT_COUNT; i++) {
        e.inputLatch[i] = 0;
        e.inputHeld[i] = 0;
    }
    e.flicker = 0;
    e.alive = 0;
    e.visible = 1;
}

// Children are not killed with their parent: they switch to expiring and keep following
// the dead slot (parent left unchanged) until their own timer runs out.
void KillEntity(int32_t slot)
{
    if (!IsValidSlot(slot)) {
        LogMessage("ERROR: Invalid slot in kill command. Slot = %d", slot);
        return;
    }
    for (int32_t i = 0; i < MAX_ENTITIES; i++) {
        Entity &c = EntityTable[i];
        if (c.alive && i != slot && c.parent == slot) c.behaviour = MOVE_EXPIRE;
    }
    ResetToKillTimeValues(EntityTable[slot]);
}

void ResetEntityTable(void)
{
    for (int32_t i = 0; i < MAX_ENTITIES; i++) KillEntity(i);
}

// The parent's alive flag is not consulted: an orphan follows whatever the slot holds.
void FollowParents(void)
{
    for (int32_t i = 0; i < MAX_ENTITIES; i++) {
        Entity &e = EntityTable[i];
        if (!e.alive || !IsValidSlot(e.parent)) continue;
        const Entity &p = EntityTable[e.parent];
        e.x = p.x + (float)e.attachX;
        e.y = p.y + (float)e.attachY;
    }
}

// Strict: two entities exactly radius whole pixels apart do not collide.
bool check_collision(int32_t who, int32_t target, int32_t radius, int32_t yOffset)
{
    if (!IsValidSlot(who)) {
        LogMessage("ERROR: Who OOB in %s", "check_collision");
        return false;
    }
    if (!IsValidSlot(target)) {
        LogMessage("ERROR: Target OOB in %s", "check_collision");
        return false;
    }
    const Entity &a = EntityTable[who];
    const Entity &b = EntityTable[target];
    return Distance((int32_t)a.x, (int32_t)(a.y - a.z), (int32_t)b.x,
                    (int32_t)(b.y - b.z - (float)yOffset)) < radius;
}

bool OverlapsBox(float px, float py, int32_t rx, int32_t ry, int32_t rw, int32_t rh, int32_t w, int32_t h)
{
    float bx = px - (float)(w / 2);
    float by = py - (float)(h / 2);
    return bx < (float)(rx + rw) && bx + (float)w > (float)rx &&
           by < (float)(ry + rh) && by + (float)h > (float)ry;
}

int32_t Distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    double dx = (double)x1 - (double)x2;
    double dy = (double)y1 - (double)y2;
    return (int32_t)std::sqrt(dx * dx + dy * dy);
}

// Starts at slot 1: the overflow slot is not counted.
int32_t CountKind(int32_t kind)
{
    int32_t n = 0;
    for (int32_t i = 1; i < MAX_ENTITIES; i++) {
        if (EntityTable[i].alive && EntityTable[i].kind == kind) n++;
    }
    return n;
}

// Ground positions only; the radius is inclusive here, unlike check_collision.
int32_t CountKindNear(int32_t slot, int32_t radius, int32_t kind)
{
    if (!IsValidSlot(slot)) return 0;
    const Entity &c = EntityTable[slot];
    int32_t n = 0;
    for (int32_t i = 0; i < MAX_ENTITIES; i++) {
        const Entity &e = EntityTable[i];
        if (!e.alive || i == slot || e.kind != kind) continue;
        if (radius >= Distance((int32_t)c.x, (int32_t)c.y, (int32_t)e.x, (int32_t)e.y)) n++;
    }
    return n;
}

int32_t SpawnBasic(int32_t x, int32_t y, int32_t z)
{
    return SpawnLook(LOOK_SHIP, (float)x, (float)y, (float)z);
}
