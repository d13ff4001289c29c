// core_input.cpp — keyboard and gamepad queries over the raw state a backend fills.
//
// Input is polled once per frame (in EndDrawing, and once when the window opens); between polls
// every query answers from the same snapshot, so a key pressed mid-frame is seen in the next
// frame, and IsKeyPressed is true in exactly one frame per press.
#include "core.h"

#include <string.h>

static BackendInputState Current;    // the backend updates this in place at each poll
static BackendInputState Previous;   // the snapshot before the last poll
static BackendInputState Live;       // what the backend saw while a source feeds the game

static HookPollCallback PollObserver;
static void *PollObserverUser;
static HookPollCallback InputSource;
static void *InputSourceUser;

// Keys that went down at the last poll, in code order, for GetKeyPressed.
#define KEY_QUEUE_SIZE 16
static int KeyQueue[KEY_QUEUE_SIZE];
static int KeyQueueCount;
static int KeyQueueRead;

static bool ValidKey(int key) { return key > 0 && key < BACKEND_MAX_KEYS; }

static bool ValidButton(int gamepad, int button)
{
    return gamepad >= 0 && gamepad < BACKEND_MAX_GAMEPADS && button >= 0 &&
           button < BACKEND_MAX_PAD_BUTTONS;
}

void CoreResetInput(void)
{
    memset(&Current, 0, sizeof Current);
    memset(&Previous, 0, sizeof Previous);
    KeyQueueCount = 0;
    KeyQueueRead = 0;
}

static void QueuePressedKeys(void)
{
    KeyQueueCount = 0;
    KeyQueueRead = 0;
    for (int key = 1; key < BACKEND_MAX_KEYS && KeyQueueCount < KEY_QUEUE_SIZE; key++) {
        if (Current.keys[key] && !Previous.keys[key]) KeyQueue[KeyQueueCount++] = key;
    }
}

void CorePollInput(void)
{
    Previous = Current;
    if (InputSource != NULL) {
        BackendPollEvents(&Live);
        InputSource(&Current, InputSourceUser);
    } else {
        BackendPollEvents(&Current);
    }
    if (PollObserver != NULL) PollObserver(&Current, PollObserverUser);
    QueuePressedKeys();
    if (Current.closeRequested) {
        CoreWindow.closePending = true;
        Current.closeRequested = false;   // consumed: one request, one true answer
    }
    int exitKey = CoreWindow.exitKey;
    if (ValidKey(exitKey) && Current.keys[exitKey] && !Previous.keys[exitKey]) {
        CoreWindow.closePending = true;
    }
}

// ---------------------------------------------------------------- recording and replay

void HookSetPollObserver(HookPollCallback observer, void *user)
{
    PollObserver = observer;
    PollObserverUser = user;
}

void HookSetInputSource(HookPollCallback source, void *user)
{
    InputSource = source;
    InputSourceUser = user;
    memset(&Live, 0, sizeof Live);
}

bool HookLiveKeyDown(int key) { return InputSource != NULL && ValidKey(key) && Live.keys[key]; }

bool HookLiveCloseRequested(void)
{
    bool close = InputSource != NULL && Live.closeRequested;
    Live.closeRequested = false;
    return close;
}

// ---------------------------------------------------------------- keyboard

bool IsKeyPressed(int key) { return ValidKey(key) && Current.keys[key] && !Previous.keys[key]; }
bool IsKeyDown(int key) { return ValidKey(key) && Current.keys[key]; }
bool IsKeyReleased(int key) { return ValidKey(key) && !Current.keys[key] && Previous.keys[key]; }
bool IsKeyUp(int key) { return !IsKeyDown(key); }

// The keys pressed at the last poll, one per call, then 0.
int GetKeyPressed(void)
{
    if (KeyQueueRead >= KeyQueueCount) return 0;
    return KeyQueue[KeyQueueRead++];
}

// ---------------------------------------------------------------- gamepads

bool IsGamepadAvailable(int gamepad)
{
    return gamepad >= 0 && gamepad < BACKEND_MAX_GAMEPADS && Current.pads[gamepad].connected;
}

// raylib answers NULL for a pad that is not there; so does this layer.
const char *GetGamepadName(int gamepad)
{
    if (!IsGamepadAvailable(gamepad)) return NULL;
    return Current.pads[gamepad].name;
}

int GetGamepadAxisCount(int gamepad)
{
    if (!IsGamepadAvailable(gamepad)) return 0;
    return Current.pads[gamepad].axisCount;
}

bool IsGamepadButtonDown(int gamepad, int button)
{
    return ValidButton(gamepad, button) && Current.pads[gamepad].connected &&
           Current.pads[gamepad].buttons[button];
}

bool IsGamepadButtonPressed(int gamepad, int button)
{
    return IsGamepadButtonDown(gamepad, button) && !Previous.pads[gamepad].buttons[button];
}

bool IsGamepadButtonReleased(int gamepad, int button)
{
    return ValidButton(gamepad, button) && !IsGamepadButtonDown(gamepad, button) &&
           Previous.pads[gamepad].connected && Previous.pads[gamepad].buttons[button];
}

