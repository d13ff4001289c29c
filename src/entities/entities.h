// entities.h — the playfield's objects: the entity table, motion laws, player ship,
// spawning director and scoring, sprite animation.
//
// Every object of the playfield is one record of EntityTable, addressed by slot number
// (-1 for none). Other areas keep slot numbers, never pointers, across steps.
#ifndef ENTITIES_H
#define ENTITIES_H

#include "raylib.h"

#include <cstdint>

// ---------------------------------------------------------------- the entity table

#define MAX_ENTITIES 1600   // slots 0..1599; slot 0 is the overflow slot

// Category codes. Only KIND_TARGET decides anything in play (what a shot can hit).
enum {
    KIND_NONE = 0,       // after a kill
    KIND_SHIP = 1,       // the player ship and its shots
    KIND_TARGET = 2,     // enemies, YO! blocks, brown bombers
    KIND_GRAIN = 5,      // sand, dirt and eraser particles
    KIND_EFFECT = 6,     // debris, dust, and every target once hit
    KIND_CONTAINER = 10, // a launched container
    KIND_FLAME = 12      // an exhaust flame
};

// Motion-law codes, dispatched by UpdateEntities.
enum {
    MOVE_NONE = 0,
    MOVE_FADE = 1,
    MOVE_SHOT = 5,
    MOVE_ENEMY_WAVE = 6,
    MOVE_GRAIN = 7,
    MOVE_ERASER = 8,
    MOVE_RAINBOW_WAVE = 9,
    MOVE_DUST = 10,
    MOVE_CONTAINER = 11,
    MOVE_DEBRIS = 12,
    MOVE_BOMBER_WAVE = 13,
    MOVE_EXPIRE = 99
};

// Player control indices into inputHeld / inputLatch.
enum {
    INPUT_UP = 0,
    INPUT_LEFT = 1,
    INPUT_DOWN = 2,
    INPUT_RIGHT = 3,
    INPUT_FIRE = 4,
    INPUT_FLIP = 5,
    INPUT_C = 6,
    INPUT_V = 7,
    INPUT_COUNT = 8
};

// How an entity is drawn (Entity.drawKind). Any value not listed draws as DRAW_SPRITE.
enum {
    DRAW_SPRITE = 0,   // the sprite cell
    DRAW_GLOW = 3,     // the sprite nine times, additive and faint (player shots)
    DRAW_GRAIN = 20,   // a 6 x 6 square in the tint (sand and dirt grains)
    DRAW_ERASER = 21,  // three additive squares in a cycling hue (eraser particles)
    DRAW_AURA = 30     // a turning, flickering aura under the sprite (brown bombers)
};

// Sprite-sheet columns that mark the two special targets when one is hit.
enum {
    CELL_YO_BLOCK = 5,   // a YO! block: shot, it sprays erasers
    CELL_BOMBER = 13     // a brown bomber: shot, it rains dirt
};

// The playfield's sides: entities enter just outside them and are gone once past them.
enum {
    OFFSCREEN_LEFT_X = -50,   // pixels
    OFFSCREEN_RIGHT_X = 1330  // pixels
};

// The animations of the animation table: the launched container's two flames.
enum {
    ANIM_FLAME_SLOW = 1,
    ANIM_FLAME_FAST = 2
};

// The sorts of entity the spawners make: rows of the look table in entity_table.cpp.
enum {
    LOOK_SHIP = 0,
    LOOK_SHOT,
    LOOK_FLAME,
    LOOK_ENEMY,
    LOOK_YO_BLOCK,
    LOOK_BOMBER,
    LOOK_DEBRIS,
    LOOK_SAND_GRAIN,
    LOOK_DIRT_GRAIN,
    LOOK_ERASER,
    LOOK_CONTAINER,
    LOOK_DUST,
    LOOK_COUNT
};

struct Entity {
    Texture2D texture;    // sheet the sprite cell is cut from
    float x;              // pixels
    float y;              // ground position, pixels, growing downwards
    float z;              // height above the ground; drawn at y - z
    float paramB;         // wave centre line, or a container's rise per step
    Color tint;
    float alpha;          // 0..1; fading laws kill at 0
    float rotation;       // degrees
    float heading;        // degrees: 0 up, 90 right, clockwise
    float speed;          // pixels per step along the heading
    float scale;
    float spin;           // degrees added to rotation each step
    float liftY;          // draw offset in sheet pixels, times scale
    float wavePhase;      // degrees
    int32_t kind;         // KIND_*
    int32_t cellW, cellH; // sprite cell size in sheet pixels
    int32_t flipped;      // non-zero: mirrored left-right
    int32_t animId, animFrame, animTick, animRepeats;
    int32_t behaviour;    // MOVE_*
    int32_t drawKind;     // DRAW_* of the playfield drawing
    int32_t timer;        // steps
    int32_t cellCol, cellRow;
    int32_t movingRight;  // waves and shots: non-zero travels right
    int32_t parent;       // slot followed, -1 for none
    int32_t attachX, attachY;  // whole-pixel offset from the parent
    int32_t colourIndex;  // sand value / SandPalette index; the ship keeps its flame's slot here
    int32_t spent;        // a shot that can no longer hit, or a target that can no longer be hit
    uint8_t inputLatch[INPUT_COUNT];  // set once a press has been acted on (ship only)
    int32_t inputHeld[INPUT_COUNT];   // 1 while held (ship only)
    uint8_t flicker;      // drawn with a random alpha flicker
    uint8_t alive;
    uint8_t visible;
};

extern Entity EntityTable[MAX_ENTITIES];

bool IsValidSlot(int32_t slot);                                 // slot in 0..1599
int32_t FindFreeSlot(void);                                     // first free of 1..1599, else 0
int32_t SpawnEntity(float x, float y, float z, int32_t cellCol); // claims a slot; 0 when full
void KillEntity(int32_t slot);         // frees a slot; its children start to expire
int32_t Distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);  // whole pixels; by the shot's hit search
// The table's queries that the rules keep although no part of the game calls them today;
// they are tested to their rules so that a future caller can rely on them.
bool check_collision(int32_t who, int32_t target, int32_t radius, int32_t yOffset);
bool OverlapsBox(float px, float py, int32_t rx, int32_t ry, int32_t rw, int32_t rh, int32_t w, int32_t h);
float EntityDistance(int32_t slotA, int32_t slotB);  // ground positions, pixels; 0 off-table
int32_t CountKind(int32_t kind);
int32_t CountKindNear(int32_t slot, int32_t radius, int32_t kind);
int32_t SpawnBasic(int32_t x, int32_t y, int32_t z);  // the ship's base sprite
// Claims a slot and gives it the look's sprite cell, size, scale, kind, law, draw kind, timer
// and tint; every spawner starts here and then sets its own fields.
int32_t SpawnLook(int32_t look, float x, float y, float z);
void FollowParents(void);              // run by UpdateEntities after every law of the step
void ResetEntityTable(void);           // called by the new-game reset: slots 0..1599 killed in order

// ---------------------------------------------------------------- motion laws

// Called last in every update step, in every game mode: every live entity's law, then
// attached entities moved onto their parents.
void UpdateEntities(void);

// ---------------------------------------------------------------- player ship

extern int32_t PlayerSlot;    // the ship's slot, -1 before the first reset
extern int32_t FireCooldown;  // steps until the next shot may leave
extern int32_t ShotBurst;     // shots since fire was last released, 0..12

// Called by the new-game reset: no ship (PlayerSlot -1 until SpawnPlayer), fire ready, no burst.
void ResetPlayerShip(void);
void SpawnPlayer(void);                     // by the new-game reset, after every slot is killed
int32_t SpawnFlame(int32_t parent);         // an exhaust flame hanging below parent
void UpdatePlayer(void);                    // every update step, every mode: controls, then the ship
void FireShot(float x, float y, float z, int32_t flipped);
int32_t SpawnShot(float x, float y, float z, bool movingRight);

// ---------------------------------------------------------------- director, hits, scoring

extern int32_t Score;              // displayed score, 0..99999999
extern int32_t ScoreToAdd;         // pending points, may be negative; every score change goes here
extern int32_t ContainersLaunched;
extern int32_t EnemiesShot;
extern int32_t EnemiesEscaped;
extern int32_t YoBlocksShot;
extern int32_t BonusThreshold;     // Score at which the next YO! block comes
extern float BonusStep;            // growth factor of the threshold

void RunDirector(void);            // every update step in MODE_PLAY: sand, bins, spawns
void TickScore(void);              // every update step of a run: moves ScoreToAdd into Score
void OnShotHit(int32_t target, int32_t shot);  // by a shot's hit search
void SpawnEnemyWave(void);
int32_t SpawnEnemy(float x, float y, float z, int32_t movingRight, float phase, int32_t colour);
int32_t SpawnYoBlock(void);        // also sent in by the tutorial script
int32_t SpawnBomber(void);         // also sent in by the tutorial script
int32_t SpawnDebris(int32_t shot, int32_t target);
int32_t SpawnSandGrain(int32_t target);
int32_t SpawnEraser(int32_t target);
int32_t SpawnDirtGrain(int32_t target);
int32_t LaunchContainer(int32_t bin);  // by the bin emptying, after the bin's sand is cleared

// What each scoring event adds to ScoreToAdd, in points.
enum {
    POINTS_ENEMY = 75,          // an enemy shot
    POINTS_ESCAPED = -100,      // an enemy that left the screen unshot
    POINTS_CONTAINER = 10000,   // a full bin emptied and launched
    POINTS_DUST = 10            // a loose grain dissolved by its colour's container burst
};

void ResetScoring(void);           // called by the new-game reset: score, pending points, counters 0
void ResetDirector(void);          // called by the new-game reset: next YO! block at 5000, step 1.0

// ---------------------------------------------------------------- sprite animation

#define MAX_ANIMATIONS 16
#define MAX_ANIMATION_FRAMES 16

struct Animation {
    int32_t frameCol[MAX_ANIMATION_FRAMES];
    int32_t frameRow[MAX_ANIMATION_FRAMES];
    int32_t frameSteps[MAX_ANIMATION_FRAMES];  // steps each frame is shown
    int32_t frameCount;
};

extern Animation AnimationTable[MAX_ANIMATIONS];  // id 0 means no animation

void InitAnimations(void);       // once at start-up, after the assets are loaded
void StartAnimation(int32_t slot, int32_t animId, int32_t repeats);
void StopAnimation(int32_t slot);  // kept by the rules; no part of the game calls it today
void StepAnimations(void);       // first thing of the tickers step, every update step

// ---------------------------------------------------------------- the entities and the sand (sand_interplay.cpp)

// Column and row of a screen point, truncated toward zero; a point too far off to be held
// in an int maps to a cell outside the grid.
int CellColumnOf(float x);
int CellRowOf(float y);

bool DepositGrain(int32_t slot);    // by MOVE_GRAIN after the move: true = landed, kill it
bool EraseOnContact(int32_t slot);  // by MOVE_ERASER after the move: true = used up, kill it
void EraseSandRect(int centreCol, int centreRow, int width, int height);
void DissolveSandColour(int v);     // by MOVE_CONTAINER when a container's flight ends
int32_t SpawnSandDust(int col, int row, int v);  // one dust particle at a cell, or -1
void EmptyBin(int bin);         // clears the interior, starts the banner, launches the container
void CheckFullBins(void);       // by the director, right after StepSand

#endif // ENTITIES_H
