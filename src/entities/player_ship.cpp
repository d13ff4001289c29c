// player_ship.cpp — the rocket ship: its controls, movement, fire and turning, its exhaust
// flame and the shots it fires.
//
// The ship is an ordinary entity whose record also carries the eight control words; the
// menus read those words too, so the controls are sampled in every mode while the ship
// itself only acts in MODE_PLAY.
#include "entities/entities.h"

#include "shared/shared.h"
#include "sound/sound.h"
#include "util/util.h"

#include <cstdlib>

int32_t PlayerSlot = -1;
int32_t FireCooldown = 0;
int32_t ShotBurst = 0;

void ResetPlayerShip(void)
{
    PlayerSlot = -1;
    FireCooldown = 0;
    ShotBurst = 0;
}

// Ship limits and steps, in pixels. The limits are tested before the move, so the ship can
// pass a limit by one step less than its size: y ends in 150..725, x in -4..1280.
static const float SHIP_TOP = 150.0f, SHIP_BOTTOM = 724.0f, SHIP_STEP_Y = 5.0f;
static const float SHIP_LEFT = 0.0f, SHIP_RIGHT = (float)SCREEN_WIDTH, SHIP_STEP_X = 6.0f;
static const int32_t FLAME_OFFSET = 96;   // flame hangs this far behind the ship
static const int32_t FIRE_INTERVAL = 5;   // steps waited after a shot: one shot per 6 steps

// Keyboard keys (two per direction) and gamepad-0 buttons of each control.
struct ControlBinding {
    int key;
    int altKey;   // 0: none
    int button;
};

static const ControlBinding CONTROL_BINDINGS[INPUT_COUNT] = {
    { KEY_UP, KEY_W, GAMEPAD_BUTTON_LEFT_FACE_UP },          // INPUT_UP
    { KEY_LEFT, KEY_A, GAMEPAD_BUTTON_LEFT_FACE_LEFT },      // INPUT_LEFT
    { KEY_DOWN, KEY_S, GAMEPAD_BUTTON_LEFT_FACE_DOWN },      // INPUT_DOWN
    { KEY_RIGHT, KEY_D, GAMEPAD_BUTTON_LEFT_FACE_RIGHT },    // INPUT_RIGHT
    { KEY_Z, 0, GAMEPAD_BUTTON_RIGHT_FACE_UP },              // INPUT_FIRE
    { KEY_X, 0, GAMEPAD_BUTTON_RIGHT_FACE_LEFT },            // INPUT_FLIP
    { KEY_C, 0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN },            // INPUT_C
    { KEY_V, 0, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT },           // INPUT_V
};

static bool IsControlDown(int index)
{
    const ControlBinding &b = CONTROL_BINDINGS[index];
    if (UseGamepad == 1) return IsGamepadButtonDown(0, b.button);
    return IsKeyDown(b.key) || (b.altKey != 0 && IsKeyDown(b.altKey));
}

// A release clears the latch, so an action bound to the latch happens once per press.
static void SampleControls(Entity &ship)
{
    for (int i = 0; i < INPUT_COUNT; i++) {
        if (IsControlDown(i)) {
            ship.inputHeld[i] = 1;
        } else {
            ship.inputHeld[i] = 0;
            ship.inputLatch[i] = 0;
        }
    }
}

static void MoveShip(Entity &ship)
{
    if (ship.inputHeld[INPUT_UP] && ship.y > SHIP_TOP) ship.y -= SHIP_STEP_Y;
    if (ship.inputHeld[INPUT_DOWN] && ship.y < SHIP_BOTTOM) ship.y += SHIP_STEP_Y;
    if (ship.inputHeld[INPUT_LEFT] && ship.x > SHIP_LEFT) ship.x -= SHIP_STEP_X;
    if (ship.inputHeld[INPUT_RIGHT] && ship.x < SHIP_RIGHT) ship.x += SHIP_STEP_X;
}

// The cooldown runs down whether fire is held or not; releasing fire only restarts the
// burst's volume, not the cadence.
static void FireControl(const Entity &ship)
{
    bool fire = ship.inputHeld[INPUT_FIRE] != 0;
    if (FireCooldown > 0) {
        FireCooldown--;
    } else if (fire) {
        float x = ship.flipped == 0 ? ship.x + 58.0f : ship.x - 58.0f;
        FireShot(x, ship.y + 1.0f, ship.z + 20.0f, ship.flipped);
        FireCooldown = FIRE_INTERVAL;
    }
    if (!fire) ShotBurst = 0;
}

// Turning moves the flame to the ship's other side.
static void FlipControl(Entity &ship)
{
    if (!ship.inputHeld[INPUT_FLIP] || ship.inputLatch[INPUT_FLIP]) return;
    ship.inputLatch[INPUT_FLIP] = 1;
    ship.flipped = ship.flipped ? 0 : 1;
    int32_t f = ship.colourIndex;
    if (!IsValidSlot(f)) return;
    Entity &flame = EntityTable[f];
    if (ship.flipped == 0) {
        flame.attachX = -FLAME_OFFSET;
        flame.flipped = 0;
    } else {
        flame.attachX = FLAME_OFFSET;
        flame.flipped = 1;
    }
}

void UpdatePlayer(void)
{
    if (!IsValidSlot(PlayerSlot)) return;
    Entity &ship = EntityTable[PlayerSlot];
    SampleControls(ship);
    if (GameMode != MODE_PLAY) return;
    MoveShip(ship);
    FireControl(ship);
    FlipControl(ship);
    ship.cellCol = ship.inputHeld[INPUT_FIRE] ? 4 : 1;
}

int32_t SpawnFlame(int32_t parent)
{
    int32_t slot = SpawnLook(LOOK_FLAME, 0.0f, 0.0f, 0.0f);
    if (slot == -1) return -1;
    Entity &e = EntityTable[slot];
    e.parent = parent;
    e.attachX = 0;
    e.attachY = 99;
    e.speed = 0.0f;
    e.flicker = 1;
    return slot;
}

// The ship's flame is a container flame made permanent and moved behind the ship.
void SpawnPlayer(void)
{
    int32_t slot = SpawnBasic(200, 600, 0);
    PlayerSlot = slot;
    if (slot == -1) {
        LogMessage("Fatal error. Couldn't spawn player. Baborting.");
        std::exit(0);
    }
    int32_t flame = SpawnFlame(slot);
    if (flame == -1) {
        EntityTable[slot].colourIndex = 0;
        return;
    }
    EntityTable[slot].colourIndex = flame;
    Entity &f = EntityTable[flame];
    f.cellCol = 2;
    f.behaviour = MOVE_NONE;
    f.attachX = -FLAME_OFFSET;
    f.attachY = 0;
}

// The shot sound grows quieter over a burst: 0.2 for the first shot down to 0.1 from the
// thirteenth on.
void FireShot(float x, float y, float z, int32_t flipped)
{
    SpawnShot(x, y, z, flipped != 1);
    float volume = RemapSafe((float)ShotBurst, 0.0f, 12.0f, 0.2f, 0.1f);
    SetSoundVolume(SoundBank[SFX_SHOT], volume);
    PlaySound(SoundBank[SFX_SHOT]);
    if (ShotBurst <= 11) ShotBurst++;
}

int32_t SpawnShot(float x, float y, float z, bool movingRight)
{
    int32_t slot = SpawnLook(LOOK_SHOT, x, y, z);
    if (slot == -1) return -1;
    Entity &e = EntityTable[slot];
    e.liftY = 3.0f;
    e.flicker = 0;
    e.speed = 21.0f;
    e.movingRight = movingRight ? 1 : 0;
    if (movingRight) {
        e.heading = 90.0f;
    } else {
        e.heading = 270.0f;
        e.flipped = 1;
    }
    return slot;
}
