// director.cpp — what comes into the sky and what a hit leaves behind: the per-step director
// (sand, full bins, enemy waves, bombers, YO! blocks), the hit, the particle spawners and the
// container launch.
//
// Random numbers are drawn in exactly the order written here; a run replays from its seed
// only if that order holds.
#include "entities/entities.h"

#include "sand/sand.h"
#include "shared/shared.h"
#include "sound/sound.h"
#include "util/util.h"

int32_t BonusThreshold = 5000;
float BonusStep = 1.0f;

void ResetDirector(void)
{
    BonusThreshold = 5000;
    BonusStep = 1.0f;
}

static const int32_t BURST_PARTICLES = 400;  // erasers of a YO! block, dirt of a bomber
static const int32_t ENEMY_DEBRIS = 5;
static const int32_t ENEMY_GRAINS = 60;

// ---------------------------------------------------------------- the director

// Waves come more often for five minutes, bombers for ten.
static int32_t WaveOdds(int32_t minutes)
{
    return minutes < 5 ? 900 - 100 * minutes : 400;
}

static int32_t BomberOdds(int32_t minutes)
{
    int32_t k = 2000 - 100 * minutes;
    return k < 1000 ? 1000 : k;
}

// At most one YO! block per step, so a score that jumps several thresholds sends one block
// per step until the threshold is above the score again.
static void SendBonusBlock(void)
{
    if (Score < BonusThreshold) return;
    SpawnYoBlock();
    BonusThreshold = (int32_t)((float)BonusThreshold + 5000.0f * BonusStep);
    BonusStep += 1.25f;
}

void RunDirector(void)
{
    int32_t m = ClockMinutes;
    StepSand();
    CheckFullBins();
    if (RandomInt(WaveOdds(m)) < 5) SpawnEnemyWave();
    if (RandomInt(BomberOdds(m)) == 0) SpawnBomber();
    SendBonusBlock();
}

// ---------------------------------------------------------------- waves and specials

// A line of same-coloured enemies 100 pixels apart, each 30 degrees further along the wave,
// entering from the left (dir 1) or the right (dir 0).
void SpawnEnemyWave(void)
{
    int32_t dir = RandomInt(2);
    int32_t count = RandomInt(5) + 2;
    int32_t colour = RandomInt(3) + 1;
    int32_t y = RandomInt(400) + 100;
    for (int32_t i = 0; i < count; i++) {
        int32_t d = OFFSCREEN_RIGHT_X + 100 * i;
        int32_t x = dir == 0 ? d : SCREEN_WIDTH - d;
        SpawnEnemy((float)x, (float)y, 0.0f, dir, (float)(30 * i), colour);
    }
}

int32_t SpawnEnemy(float x, float y, float z, int32_t movingRight, float phase, int32_t colour)
{
    int32_t slot = SpawnLook(LOOK_ENEMY, x, y, z);
    if (slot == -1) return -1;
    Entity &e = EntityTable[slot];
    e.cellCol = colour + 6;  // the enemy sprites of colours 1..3 follow each other on the sheet
    if (movingRight != 0) {
        e.flipped = 1;
        e.heading = 90.0f;
    } else {
        e.heading = 270.0f;
    }
    e.speed = 4.0f;
    e.wavePhase = phase;
    e.paramB = y;
    e.movingRight = movingRight;
    e.colourIndex = colour;
    e.tint = SandPalette[colour & 15];
    return slot;
}

// YO! blocks and bombers share their entry: a random height, then a random side; neither
// sprite is mirrored.
static int32_t SpawnSpecialTarget(int32_t look, float speed)
{
    int32_t y = RandomInt(300) + 100;
    int32_t dir = RandomInt(2);
    float x = dir == 1 ? (float)OFFSCREEN_LEFT_X : (float)OFFSCREEN_RIGHT_X;
    int32_t slot = SpawnLook(look, x, (float)y, 0.0f);
    if (slot == -1) return -1;
    Entity &e = EntityTable[slot];
    e.heading = dir == 1 ? 90.0f : 270.0f;
    e.speed = speed;
    e.paramB = (float)y;
    e.wavePhase = 0.0f;
    e.movingRight = dir;
    return slot;
}

int32_t SpawnYoBlock(void)
{
    return SpawnSpecialTarget(LOOK_YO_BLOCK, 3.0f);
}

int32_t SpawnBomber(void)
{
    return SpawnSpecialTarget(LOOK_BOMBER, 2.0f);
}

// ---------------------------------------------------------------- hits

static void BurstEnemy(int32_t target, int32_t shot)
{
    set_sound(SFX_ENEMY_DOWN, (float)RandomInt(50) / 100.0f + 0.75f, -1.0f);
    PlaySound(SoundBank[SFX_ENEMY_DOWN]);
    EnemiesShot += 1;
    ScoreToAdd += POINTS_ENEMY;
    for (int32_t i = 0; i < ENEMY_DEBRIS; i++) SpawnDebris(shot, target);
    for (int32_t i = 0; i < ENEMY_GRAINS; i++) SpawnSandGrain(target);
}

// The target stops, can no longer be hit and fades where it stands; the shot flies on,
// fading, unable to hit again. What bursts out depends on the target's sprite column.
void OnShotHit(int32_t target, int32_t shot)
{
    if (!IsValidSlot(target) || !IsValidSlot(shot)) return;
    EntityTable[shot].timer = 0;
    EntityTable[shot].spent = 1;
    Entity &t = EntityTable[target];
    t.timer = 0;
    t.behaviour = MOVE_FADE;
    t.kind = KIND_EFFECT;
    if (t.cellCol == CELL_YO_BLOCK) {
        PlaySound(SoundBank[SFX_YO_BLOCK_DOWN]);
        YoBlocksShot += 1;
        for (int32_t i = 0; i < BURST_PARTICLES; i++) SpawnEraser(target);
    } else if (t.cellCol == CELL_BOMBER) {
        PlaySound(SoundBank[SFX_BOMBER_DOWN]);
        for (int32_t i = 0; i < BURST_PARTICLES; i++) SpawnDirtGrain(target);
    } else {
        BurstEnemy(target, shot);
    }
}

// ---------------------------------------------------------------- particles

// A point within 40 pixels of the target, lifted 48 pixels: x is drawn before y.
static void Scatter(Entity &e, const Entity &target)
{
    e.x = (target.x - 40.0f) + (float)RandomInt(80);
    e.y = (target.y - 40.0f) + (float)RandomInt(80) - 48.0f;
    e.z = 0.0f;
}

// Debris flies off forwards, along the shot's direction.
int32_t SpawnDebris(int32_t shot, int32_t target)
{
    if (!IsValidSlot(target)) return -1;
    int32_t slot = SpawnLook(LOOK_DEBRIS, 0.0f, 0.0f, 0.0f);
    if (slot == -1) return -1;
    const Entity &t = EntityTable[target];
    bool forwardRight = IsValidSlot(shot) && EntityTable[shot].movingRight != 0;
    Entity &e = EntityTable[slot];
    e.heading = (float)(forwardRight ? RandomInt(60) + 60 : RandomInt(60) + 240);
    e.spin = (float)(RandomInt(8) - 4);
    e.speed = (float)(RandomInt(3) + 5);
    e.x = t.x;
    e.y = t.y;
    e.z = t.z;
    e.tint = SandPalette[t.colourIndex & 15];
    return slot;
}

// Sand and dirt grains fall almost straight down and become cells where they land.
static int32_t SpawnFallingGrain(int32_t look, int32_t target, int32_t speedSpread, float baseSpeed)
{
    if (!IsValidSlot(target)) return -1;
    int32_t slot = SpawnLook(look, 0.0f, 0.0f, 0.0f);
    if (slot == -1) return -1;
    Entity &e = EntityTable[slot];
    e.heading = (float)(RandomInt(20) + 170);
    e.speed = (float)RandomInt(speedSpread) / 100.0f + baseSpeed;
    Scatter(e, EntityTable[target]);
    return slot;
}

int32_t SpawnSandGrain(int32_t target)
{
    int32_t slot = SpawnFallingGrain(LOOK_SAND_GRAIN, target, 200, 4.0f);
    if (slot == -1) return -1;
    Entity &e = EntityTable[slot];
    e.colourIndex = EntityTable[target].colourIndex;
    e.tint = SandPalette[e.colourIndex & 15];
    return slot;
}

int32_t SpawnDirtGrain(int32_t target)
{
    int32_t slot = SpawnFallingGrain(LOOK_DIRT_GRAIN, target, 300, 3.0f);
    if (slot == -1) return -1;
    EntityTable[slot].colourIndex = SAND_DIRT;
    return slot;
}

// Erasers spray downwards over a wider fan and clear sand where they touch it.
int32_t SpawnEraser(int32_t target)
{
    if (!IsValidSlot(target)) return -1;
    int32_t slot = SpawnLook(LOOK_ERASER, 0.0f, 0.0f, 0.0f);
    if (slot == -1) return -1;
    Entity &e = EntityTable[slot];
    e.heading = (float)(RandomInt(70) + 145);
    e.speed = 6.0f;
    Scatter(e, EntityTable[target]);
    return slot;
}

// ---------------------------------------------------------------- container launch

// The bin's slice of the bin picture, six times enlarged, rises from the bottom of the screen
// with two flames below it, orange and yellow, animating at different rates.
int32_t LaunchContainer(int32_t bin)
{
    int32_t slot = SpawnLook(LOOK_CONTAINER, (float)((bin + 1) * BIN_PITCH + 6), 1015.0f, 0.0f);
    if (slot != -1) {
        Entity &e = EntityTable[slot];
        e.cellCol = bin;  // the bin's own slice of the bin picture
        e.texture = BinPicture;
        e.paramB = 0.1f;
        e.speed = 0.0f;
        e.colourIndex = bin + 1;
    }
    int32_t f = SpawnFlame(slot);
    if (f != -1) StartAnimation(f, ANIM_FLAME_SLOW, 99999);
    int32_t g = SpawnFlame(slot);
    if (g != -1) {
        StartAnimation(g, ANIM_FLAME_FAST, 99999);
        EntityTable[g].tint = YELLOW;
    }
    PlaySound(SoundBank[SFX_CONTAINER_LAUNCH]);
    return slot;
}
