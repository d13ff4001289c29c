// entity_behaviours.cpp — the motion laws: what every live entity does in one update step.
//
// One pass over the table in slot order, then the attachment pass. The order is part of the
// game: a hit on a target in a lower slot than the shot is seen by that target only in the
// next step, and particles spawned during the pass into higher slots move in the same step.
// Positions, alpha and the container's rise are computed in double from the float fields and
// stored back as float, so that runs repeat exactly.
#include "entities/entities.h"

#include "sand/sand.h"
#include "shared/shared.h"
#include "sound/sound.h"
#include "util/util.h"

// ---------------------------------------------------------------- shared motion rules

static void HeadingMove(Entity &e)
{
    e.x = (float)((double)e.x + (double)e.speed * SinDegrees(e.heading));
    e.y = (float)((double)e.y - (double)e.speed * CosDegrees(e.heading));
}

// The path snakes about the centre line paramB fixed at spawn; the phase wraps by one
// subtraction, so exactly 360 stays 360.
static void WaveMove(Entity &e, float phaseStep, double amplitude)
{
    e.heading = e.movingRight ? 90.0f : 270.0f;
    e.wavePhase = e.wavePhase + phaseStep;
    if (e.wavePhase > 360.0f) e.wavePhase -= 360.0f;
    e.x = (float)((double)e.x + (double)e.speed * SinDegrees(e.heading));
    e.y = (float)((double)e.paramB + amplitude * SinDegrees(e.wavePhase));
}

// Tested on the new x: at exactly -50 (or 1330) the entity is still on its way.
static bool HasLeftScreen(const Entity &e)
{
    return e.movingRight ? e.x > (float)OFFSCREEN_RIGHT_X : e.x < (float)OFFSCREEN_LEFT_X;
}

// Returns true when the fade has killed the entity.
static bool FadeBy(int32_t slot, double amount)
{
    Entity &e = EntityTable[slot];
    e.alpha = (float)((double)e.alpha - amount);
    if (e.alpha <= 0.0f) {
        KillEntity(slot);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- the shot's hit search

// The lowest-numbered live, unspent target within 40 pixels is hit; at most one per step.
static void SearchForHit(int32_t shot)
{
    const Entity &s = EntityTable[shot];
    int32_t sx = (int32_t)s.x;
    int32_t sy = (int32_t)(s.y - s.z - 8.0f);
    for (int32_t i = 0; i < MAX_ENTITIES; i++) {
        const Entity &t = EntityTable[i];
        if (!t.alive || t.kind != KIND_TARGET || t.spent != 0) continue;
        int32_t tx = (int32_t)t.x;
        int32_t ty = (int32_t)(t.y - t.z - 32.0f);
        if (Distance(sx, sy, tx, ty) < 40) {
            OnShotHit(i, shot);
            return;
        }
    }
}

// ---------------------------------------------------------------- the laws

// Shots, containers and expiring flames act when the decremented timer reaches 0; grains,
// erasers and dust only when it goes below 0.
static void MoveShot(int32_t slot)
{
    Entity &e = EntityTable[slot];
    HeadingMove(e);
    e.timer -= 1;
    if (e.timer <= 0) {
        e.spent = 1;
        FadeBy(slot, 0.06);
    } else if (e.spent == 0) {
        SearchForHit(slot);
    }
}

static void MoveEnemyWave(int32_t slot)
{
    Entity &e = EntityTable[slot];
    WaveMove(e, 3.0f, 50.0);
    if (HasLeftScreen(e)) {
        KillEntity(slot);
        EnemiesEscaped += 1;
        ScoreToAdd += POINTS_ESCAPED;
    }
}

// Grains and erasers hand themselves to the sand field each step; the field may also kill
// one that has left it, and then there is nothing left to count down.
static void MoveGrain(int32_t slot, bool eraser)
{
    Entity &e = EntityTable[slot];
    HeadingMove(e);
    bool done = eraser ? EraseOnContact(slot) : DepositGrain(slot);
    if (done) {
        KillEntity(slot);
        return;
    }
    if (!e.alive) return;
    e.timer -= 1;
    if (e.timer < 0) KillEntity(slot);
}

static void MoveRainbowWave(int32_t slot)
{
    Entity &e = EntityTable[slot];
    WaveMove(e, 1.5f, 80.0);
    e.tint = ColorFromHSV(PulsePhase, 1.0f, 1.0f);
    if (HasLeftScreen(e)) KillEntity(slot);
}

static void MoveDust(int32_t slot)
{
    Entity &e = EntityTable[slot];
    HeadingMove(e);
    e.timer -= 1;
    if (e.timer < 0) KillEntity(slot);
    else FadeBy(slot, 0.005);
}

// Climbs ever faster (3% more per step) and bursts far above the screen: the burst is heard
// and felt, and clears its colour from the field.
static void MoveContainer(int32_t slot)
{
    Entity &e = EntityTable[slot];
    e.y = (float)((double)e.y - (double)e.paramB);
    e.paramB = (float)((double)e.paramB * 1.03);
    e.timer -= 1;
    if (e.timer <= 0) {
        PlaySound(SoundBank[SFX_CONTAINER_BURST]);
        DissolveSandColour(e.colourIndex);
        ShakeTimer = 30;
        KillEntity(slot);
    }
}

static void MoveBomberWave(int32_t slot)
{
    Entity &e = EntityTable[slot];
    WaveMove(e, 1.5f, 80.0);
    if (HasLeftScreen(e)) KillEntity(slot);
}

static void MoveExpire(int32_t slot)
{
    Entity &e = EntityTable[slot];
    e.timer -= 1;
    if (e.timer <= 0) KillEntity(slot);
}

static void ApplyLaw(int32_t slot)
{
    Entity &e = EntityTable[slot];
    switch (e.behaviour) {
    case MOVE_FADE: FadeBy(slot, 0.035); break;
    case MOVE_SHOT: MoveShot(slot); break;
    case MOVE_ENEMY_WAVE: MoveEnemyWave(slot); break;
    case MOVE_GRAIN: MoveGrain(slot, false); break;
    case MOVE_ERASER: MoveGrain(slot, true); break;
    case MOVE_RAINBOW_WAVE: MoveRainbowWave(slot); break;
    case MOVE_DUST: MoveDust(slot); break;
    case MOVE_CONTAINER: MoveContainer(slot); break;
    case MOVE_DEBRIS:
        HeadingMove(e);
        FadeBy(slot, 0.015);
        break;
    case MOVE_BOMBER_WAVE: MoveBomberWave(slot); break;
    case MOVE_EXPIRE: MoveExpire(slot); break;
    default: break;  // MOVE_NONE and unknown codes stand still
    }
}

void UpdateEntities(void)
{
    for (int32_t s = 0; s < MAX_ENTITIES; s++) {
        Entity &e = EntityTable[s];
        if (!e.alive) continue;
        if ((double)e.spin > 0.001 || (double)e.spin < -0.001) e.rotation += e.spin;
        ApplyLaw(s);
    }
    FollowParents();
}
