// sdl_input.cpp — the sdl backend's events: keyboard, gamepads and the close button.
//
// Keys are read by physical position (SDL scancodes), named after the US layout as raylib's
// KEY_* codes are. Gamepads go through SDL's game-controller API, so any pad SDL knows maps to
// raylib's button positions; pads are opened as SDL reports them added, so one plugged in after
// start-up becomes gamepad 0, and a removed pad's place is taken by the next one.
//
// A key or button that goes down and up again between two polls (a quick tap, or a scripted
// key press) still reads as down for one frame; its release is applied at the next poll.
#include "backend.h"
#include "sdl/sdl_internal.h"

#include <SDL.h>

#include <stdio.h>
#include <string.h>

// ---------------------------------------------------------------- tables

// SDL scancode → raylib KEY_* code.
struct SdlKeyMapping {
    SDL_Scancode scancode;
    int key;
};

static const SdlKeyMapping SDL_KEY_TABLE[] = {
    { SDL_SCANCODE_APOSTROPHE, KEY_APOSTROPHE }, { SDL_SCANCODE_COMMA, KEY_COMMA },
    { SDL_SCANCODE_MINUS, KEY_MINUS },           { SDL_SCANCODE_PERIOD, KEY_PERIOD },
    { SDL_SCANCODE_SLASH, KEY_SLASH },           { SDL_SCANCODE_SEMICOLON, KEY_SEMICOLON },
    { SDL_SCANCODE_EQUALS, KEY_EQUAL },          { SDL_SCANCODE_LEFTBRACKET, KEY_LEFT_BRACKET },
    { SDL_SCANCODE_BACKSLASH, KEY_BACKSLASH },   { SDL_SCANCODE_RIGHTBRACKET, KEY_RIGHT_BRACKET },
    { SDL_SCANCODE_GRAVE, KEY_GRAVE },           { SDL_SCANCODE_SPACE, KEY_SPACE },
    { SDL_SCANCODE_ESCAPE, KEY_ESCAPE },         { SDL_SCANCODE_RETURN, KEY_ENTER },
    { SDL_SCANCODE_TAB, KEY_TAB },               { SDL_SCANCODE_BACKSPACE, KEY_BACKSPACE },
    { SDL_SCANCODE_INSERT, KEY_INSERT },         { SDL_SCANCODE_DELETE, KEY_DELETE },
    { SDL_SCANCODE_RIGHT, KEY_RIGHT },           { SDL_SCANCODE_LEFT, KEY_LEFT },
    { SDL_SCANCODE_DOWN, KEY_DOWN },             { SDL_SCANCODE_UP, KEY_UP },
    { SDL_SCANCODE_PAGEUP, KEY_PAGE_UP },        { SDL_SCANCODE_PAGEDOWN, KEY_PAGE_DOWN },
    { SDL_SCANCODE_HOME, KEY_HOME },             { SDL_SCANCODE_END, KEY_END },
    { SDL_SCANCODE_CAPSLOCK, KEY_CAPS_LOCK },    { SDL_SCANCODE_SCROLLLOCK, KEY_SCROLL_LOCK },
    { SDL_SCANCODE_NUMLOCKCLEAR, KEY_NUM_LOCK }, { SDL_SCANCODE_PRINTSCREEN, KEY_PRINT_SCREEN },
    { SDL_SCANCODE_PAUSE, KEY_PAUSE },
    { SDL_SCANCODE_LSHIFT, KEY_LEFT_SHIFT },     { SDL_SCANCODE_LCTRL, KEY_LEFT_CONTROL },
    { SDL_SCANCODE_LALT, KEY_LEFT_ALT },         { SDL_SCANCODE_LGUI, KEY_LEFT_SUPER },
    { SDL_SCANCODE_RSHIFT, KEY_RIGHT_SHIFT },    { SDL_SCANCODE_RCTRL, KEY_RIGHT_CONTROL },
    { SDL_SCANCODE_RALT, KEY_RIGHT_ALT },        { SDL_SCANCODE_RGUI, KEY_RIGHT_SUPER },
    { SDL_SCANCODE_APPLICATION, KEY_KB_MENU },
    { SDL_SCANCODE_KP_PERIOD, KEY_KP_DECIMAL },  { SDL_SCANCODE_KP_DIVIDE, KEY_KP_DIVIDE },
    { SDL_SCANCODE_KP_MULTIPLY, KEY_KP_MULTIPLY }, { SDL_SCANCODE_KP_MINUS, KEY_KP_SUBTRACT },
    { SDL_SCANCODE_KP_PLUS, KEY_KP_ADD },        { SDL_SCANCODE_KP_ENTER, KEY_KP_ENTER },
    { SDL_SCANCODE_KP_EQUALS, KEY_KP_EQUAL },
};

// SDL game-controller button → raylib GAMEPAD_BUTTON_* (by position).
static const int SDL_PAD_BUTTON_TABLE[SDL_CONTROLLER_BUTTON_MAX] = {
    /* A */             GAMEPAD_BUTTON_RIGHT_FACE_DOWN,
    /* B */             GAMEPAD_BUTTON_RIGHT_FACE_RIGHT,
    /* X */             GAMEPAD_BUTTON_RIGHT_FACE_LEFT,
    /* Y */             GAMEPAD_BUTTON_RIGHT_FACE_UP,
    /* BACK */          GAMEPAD_BUTTON_MIDDLE_LEFT,
    /* GUIDE */         GAMEPAD_BUTTON_MIDDLE,
    /* START */         GAMEPAD_BUTTON_MIDDLE_RIGHT,
    /* LEFTSTICK */     GAMEPAD_BUTTON_LEFT_THUMB,
    /* RIGHTSTICK */    GAMEPAD_BUTTON_RIGHT_THUMB,
    /* LEFTSHOULDER */  GAMEPAD_BUTTON_LEFT_TRIGGER_1,
    /* RIGHTSHOULDER */ GAMEPAD_BUTTON_RIGHT_TRIGGER_1,
    /* DPAD_UP */       GAMEPAD_BUTTON_LEFT_FACE_UP,
    /* DPAD_DOWN */     GAMEPAD_BUTTON_LEFT_FACE_DOWN,
    /* DPAD_LEFT */     GAMEPAD_BUTTON_LEFT_FACE_LEFT,
    /* DPAD_RIGHT */    GAMEPAD_BUTTON_LEFT_FACE_RIGHT,
    // MISC1, PADDLE1-4 and TOUCHPAD have no raylib button.
};

// SDL game-controller axis → raylib GAMEPAD_AXIS_* (the same order).
static const int SDL_PAD_AXIS_TABLE[SDL_CONTROLLER_AXIS_MAX] = {
    GAMEPAD_AXIS_LEFT_X, GAMEPAD_AXIS_LEFT_Y, GAMEPAD_AXIS_RIGHT_X, GAMEPAD_AXIS_RIGHT_Y,
    GAMEPAD_AXIS_LEFT_TRIGGER, GAMEPAD_AXIS_RIGHT_TRIGGER,
};

// A trigger pulled past half its travel counts as the *_TRIGGER_2 button.
static const float PAD_TRIGGER_THRESHOLD = 0.5f;

// ---------------------------------------------------------------- globals

static int scancodeToKey[SDL_NUM_SCANCODES];
static bool keyTableBuilt = false;
static bool keyPressedThisPoll[BACKEND_MAX_KEYS];
static bool keyReleasePending[BACKEND_MAX_KEYS];  // released during the poll that saw it pressed

static SDL_GameController *padHandles[BACKEND_MAX_GAMEPADS];  // by raylib gamepad number
static bool padPressedThisPoll[BACKEND_MAX_GAMEPADS][BACKEND_MAX_PAD_BUTTONS];
static bool padReleasePending[BACKEND_MAX_GAMEPADS][BACKEND_MAX_PAD_BUTTONS];

// ---------------------------------------------------------------- keyboard

static void BuildKeyTable(void)
{
    for (int i = 0; i < SDL_NUM_SCANCODES; i++) scancodeToKey[i] = KEY_NULL;
    for (int i = 0; i < 26; i++) scancodeToKey[SDL_SCANCODE_A + i] = KEY_A + i;
    scancodeToKey[SDL_SCANCODE_0] = KEY_ZERO;
    for (int i = 0; i < 9; i++) scancodeToKey[SDL_SCANCODE_1 + i] = KEY_ONE + i;
    for (int i = 0; i < 12; i++) scancodeToKey[SDL_SCANCODE_F1 + i] = KEY_F1 + i;
    scancodeToKey[SDL_SCANCODE_KP_0] = KEY_KP_0;
    for (int i = 0; i < 9; i++) scancodeToKey[SDL_SCANCODE_KP_1 + i] = KEY_KP_1 + i;
    for (const SdlKeyMapping &m : SDL_KEY_TABLE) scancodeToKey[m.scancode] = m.key;
    keyTableBuilt = true;
}

static int KeyForScancode(SDL_Scancode scancode)
{
    if (!keyTableBuilt) BuildKeyTable();
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return KEY_NULL;
    return scancodeToKey[scancode];
}

static void HandleKey(const SDL_KeyboardEvent &event, BackendInputState *raw)
{
    int key = KeyForScancode(event.keysym.scancode);
    if (key <= KEY_NULL || key >= BACKEND_MAX_KEYS) return;
    if (event.type == SDL_KEYDOWN) {
        raw->keys[key] = true;
        keyPressedThisPoll[key] = true;
        keyReleasePending[key] = false;
    } else if (keyPressedThisPoll[key]) {
        keyReleasePending[key] = true;  // applied at the next poll, so the press is seen
    } else {
        raw->keys[key] = false;
    }
}

// ---------------------------------------------------------------- gamepads

static int PadSlotOfInstance(SDL_JoystickID instance)
{
    for (int i = 0; i < BACKEND_MAX_GAMEPADS; i++) {
        if (!padHandles[i]) continue;
        SDL_Joystick *joystick = SDL_GameControllerGetJoystick(padHandles[i]);
        if (SDL_JoystickInstanceID(joystick) == instance) return i;
    }
    return -1;
}

static void ClearPadState(BackendGamepadState *pad)
{
    memset(pad, 0, sizeof *pad);
}

static void OpenPad(int deviceIndex, BackendInputState *raw)
{
    SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (PadSlotOfInstance(instance) >= 0) return;  // announced twice at start-up
    int slot = 0;
    while (slot < BACKEND_MAX_GAMEPADS && padHandles[slot]) slot++;
    if (slot == BACKEND_MAX_GAMEPADS) return;
    SDL_GameController *pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        printf("WARNING: INPUT: Failed to open gamepad: %s\n", SDL_GetError());
        return;
    }
    padHandles[slot] = pad;
    BackendGamepadState *state = &raw->pads[slot];
    ClearPadState(state);
    state->connected = true;
    SDL_Joystick *joystick = SDL_GameControllerGetJoystick(pad);
    const char *name = SDL_JoystickName(joystick);
    snprintf(state->name, sizeof state->name, "%s", name ? name : "Unknown gamepad");
    state->axisCount = SDL_JoystickNumAxes(joystick);
    memset(padReleasePending[slot], 0, sizeof padReleasePending[slot]);
    memset(padPressedThisPoll[slot], 0, sizeof padPressedThisPoll[slot]);
    printf("INFO: INPUT: Gamepad %d connected: %s\n", slot, state->name);
}

// The pads after a removed one move down a place, so the remaining pad is gamepad 0.
static void ClosePad(SDL_JoystickID instance, BackendInputState *raw)
{
    int slot = PadSlotOfInstance(instance);
    if (slot < 0) return;
    printf("INFO: INPUT: Gamepad %d disconnected: %s\n", slot, raw->pads[slot].name);
    SDL_GameControllerClose(padHandles[slot]);
    for (int i = slot; i + 1 < BACKEND_MAX_GAMEPADS; i++) {
        padHandles[i] = padHandles[i + 1];
        raw->pads[i] = raw->pads[i + 1];
        memcpy(padReleasePending[i], padReleasePending[i + 1], sizeof padReleasePending[i]);
        memcpy(padPressedThisPoll[i], padPressedThisPoll[i + 1], sizeof padPressedThisPoll[i]);
    }
    padHandles[BACKEND_MAX_GAMEPADS - 1] = nullptr;
    ClearPadState(&raw->pads[BACKEND_MAX_GAMEPADS - 1]);
    memset(padReleasePending[BACKEND_MAX_GAMEPADS - 1], 0, sizeof padReleasePending[0]);
    memset(padPressedThisPoll[BACKEND_MAX_GAMEPADS - 1], 0, sizeof padPressedThisPoll[0]);
}

static void SetPadButton(int slot, int button, bool down, BackendInputState *raw)
{
    bool *held = &raw->pads[slot].buttons[button];
    if (down) {
        if (!*held) padPressedThisPoll[slot][button] = true;
        *held = true;
        padReleasePending[slot][button] = false;
    } else if (padPressedThisPoll[slot][button]) {
        padReleasePending[slot][button] = true;
    } else {
        *held = false;
    }
}

static void HandlePadButton(const SDL_ControllerButtonEvent &event, BackendInputState *raw)
{
    int slot = PadSlotOfInstance(event.which);
    if (slot < 0 || event.button >= SDL_CONTROLLER_BUTTON_MAX) return;
    int button = SDL_PAD_BUTTON_TABLE[event.button];
    if (button == GAMEPAD_BUTTON_UNKNOWN) return;
    SetPadButton(slot, button, event.type == SDL_CONTROLLERBUTTONDOWN, raw);
}

// Sticks in -1..1; triggers in 0..1, also read as the second trigger buttons.
static void HandlePadAxis(const SDL_ControllerAxisEvent &event, BackendInputState *raw)
{
    int slot = PadSlotOfInstance(event.which);
    if (slot < 0 || event.axis >= SDL_CONTROLLER_AXIS_MAX) return;
    int axis = SDL_PAD_AXIS_TABLE[event.axis];
    float value = event.value < 0 ? event.value / 32768.0f : event.value / 32767.0f;
    raw->pads[slot].axes[axis] = value;
    if (axis == GAMEPAD_AXIS_LEFT_TRIGGER) {
        SetPadButton(slot, GAMEPAD_BUTTON_LEFT_TRIGGER_2, value > PAD_TRIGGER_THRESHOLD, raw);
    } else if (axis == GAMEPAD_AXIS_RIGHT_TRIGGER) {
        SetPadButton(slot, GAMEPAD_BUTTON_RIGHT_TRIGGER_2, value > PAD_TRIGGER_THRESHOLD, raw);
    }
}

// ---------------------------------------------------------------- poll

// Releases that arrived in the same poll as their press take effect now, a frame late.
static void ApplyPendingReleases(BackendInputState *raw)
{
    for (int k = 0; k < BACKEND_MAX_KEYS; k++) {
        if (keyReleasePending[k]) raw->keys[k] = false;
        keyReleasePending[k] = false;
        keyPressedThisPoll[k] = false;
    }
    for (int p = 0; p < BACKEND_MAX_GAMEPADS; p++) {
        for (int b = 0; b < BACKEND_MAX_PAD_BUTTONS; b++) {
            if (padReleasePending[p][b]) raw->pads[p].buttons[b] = false;
            padReleasePending[p][b] = false;
            padPressedThisPoll[p][b] = false;
        }
    }
}

static void HandleEvent(const SDL_Event &event, BackendInputState *raw)
{
    switch (event.type) {
    case SDL_QUIT: raw->closeRequested = true; break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) raw->closeRequested = true;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (!event.key.repeat) HandleKey(event.key, raw);
        break;
    case SDL_CONTROLLERDEVICEADDED: OpenPad(event.cdevice.which, raw); break;
    case SDL_CONTROLLERDEVICEREMOVED: ClosePad(event.cdevice.which, raw); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: HandlePadButton(event.cbutton, raw); break;
    case SDL_CONTROLLERAXISMOTION: HandlePadAxis(event.caxis, raw); break;
    default: break;
    }
}

void BackendPollEvents(BackendInputState *raw)
{
    if (!raw) return;
    ApplyPendingReleases(raw);
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event, raw);
}

// The pads' handles die with SDL's game-controller subsystem; a window opened again later
// finds its pads anew through their added events.
void SdlInputShutdown(void)
{
    for (int i = 0; i < BACKEND_MAX_GAMEPADS; i++) {
        if (padHandles[i]) SDL_GameControllerClose(padHandles[i]);
        padHandles[i] = nullptr;
    }
    memset(keyPressedThisPoll, 0, sizeof keyPressedThisPoll);
    memset(keyReleasePending, 0, sizeof keyReleasePending);
    memset(padPressedThisPoll, 0, sizeof padPressedThisPoll);
    memset(padReleasePending, 0, sizeof padReleasePending);
}
