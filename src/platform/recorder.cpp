// recorder.cpp — the test and tool hooks: recorded draws and batches, scripted input and time,
// the audio device switch, and the read-backs that the backend answers.
//
// Recording costs one test of a flag per draw or sound when it is off, which is always so in
// the game.
#include "core.h"

#include <string.h>

// Keeps three separate logs, of draws, batches and sounds, each with its own switch, beside one
// scripted state for input, frame time and the audio device. The Core functions append to the logs
// or run the frame callback, while the Hook functions flip the switches, write the script and hand
// out the logs. Stopping a log keeps its entries and starting it again appends to them; they go
// when the log is cleared or HookResetScript runs.
bool CoreRecording;
static std::vector<RecordedDraw> RecordedDraws;
static bool CapturingBatches;
static std::vector<RecordedBatch> CapturedBatches;
static bool RecordingPlays;
static std::vector<RecordedPlay> RecordedPlays;

// A negative frame time means that time is not scripted. HookResetScript puts back these same
// values.
BackendScript ScriptedState = {{}, true, -1.0f};

// ---------------------------------------------------------------- draws

RecordedDraw &CoreRecordDraw(RecordedCall call)
{
    // Appends without testing CoreRecording, so that test is left to the caller, unlike in
    // CoreCaptureBatch and CoreRecordPlay. Zeroing first leaves the camera all zero for a draw
    // outside 2D mode.
    RecordedDraw draw = {};
    draw.call = call;
    draw.blendMode = CoreDraw.blendMode;
    draw.shaderId = CoreDraw.shaderId;
    draw.targetId = CoreDraw.targetId;
    draw.inMode2D = CoreDraw.inMode2D;
    if (draw.inMode2D) draw.camera = CoreDraw.camera;
    RecordedDraws.push_back(draw);
    // Lets the caller fill in the rest of the entry in place. The reference holds only until the
    // next draw is recorded or the log is cleared, since growth may move the vector's storage.
    return RecordedDraws.back();
}

void HookStartRecording(void) { CoreRecording = true; }
void HookStopRecording(void) { CoreRecording = false; }
void HookClearRecordedDraws(void) { RecordedDraws.clear(); }
// This is the live log, not a snapshot: later draws appear in it and a clear empties it.
const std::vector<RecordedDraw> &HookRecordedDraws(void) { return RecordedDraws; }

// ---------------------------------------------------------------- batches

void CoreCaptureBatch(const BackendBatch *batch)
{
    if (!CapturingBatches) return;
    RecordedBatch out;
    out.textureId = batch->textureId;
    out.shaderId = batch->shaderId;
    out.blendMode = batch->blendMode;
    out.targetId = batch->targetId;
    out.targetWidth = batch->targetWidth;
    out.targetHeight = batch->targetHeight;
    // Four vertices per quad, so 3 quads give 12. The vertices are copied one by one, so the
    // record does not depend on the batch's array afterwards.
    out.vertices.resize((size_t)batch->quadCount * 4);
    for (size_t i = 0; i < out.vertices.size(); i++) {
        const BackendVertex &v = batch->vertices[i];
        out.vertices[i] = RecordedVertex{v.x, v.y, v.u, v.v, Color{v.r, v.g, v.b, v.a}};
    }
    CapturedBatches.push_back(std::move(out));
}

void HookStartBatchCapture(void) { CapturingBatches = true; }
void HookStopBatchCapture(void) { CapturingBatches = false; }
void HookClearCapturedBatches(void) { CapturedBatches.clear(); }
const std::vector<RecordedBatch> &HookCapturedBatches(void) { return CapturedBatches; }
void HookFlushBatch(void) { CoreFlush(); }

// ---------------------------------------------------------------- sounds

void CoreRecordPlay(unsigned int frameCount, const void *soundId, float volume, float pitch)
{
    if (!RecordingPlays) return;
    RecordedPlays.push_back(RecordedPlay{frameCount, soundId, volume, pitch});
}

void HookStartSoundRecording(void) { RecordingPlays = true; }
void HookStopSoundRecording(void) { RecordingPlays = false; }
void HookClearRecordedPlays(void) { RecordedPlays.clear(); }
const std::vector<RecordedPlay> &HookRecordedPlays(void) { return RecordedPlays; }

// ---------------------------------------------------------------- scripted input and time

static bool ValidPad(int gamepad) { return gamepad >= 0 && gamepad < BACKEND_MAX_GAMEPADS; }

void HookSetKeyDown(int key, bool down)
{
    // Key 0 is ignored like any key out of range, whereas button 0 of a gamepad is accepted below.
    if (key > 0 && key < BACKEND_MAX_KEYS) ScriptedState.input.keys[key] = down;
}

void HookSetGamepadButtonDown(int gamepad, int button, bool down)
{
    if (!ValidPad(gamepad) || button < 0 || button >= BACKEND_MAX_PAD_BUTTONS) return;
    ScriptedState.input.pads[gamepad].buttons[button] = down;
}

void HookConnectGamepad(int gamepad, const char *name, int axisCount)
{
    if (!ValidPad(gamepad)) return;
    BackendGamepadState &pad = ScriptedState.input.pads[gamepad];
    pad.connected = true;
    // A null name is stored as an empty one. strncpy fills the rest with zeros, so nothing of a
    // longer earlier name remains, but it adds no terminator when the name is cut, hence the next
    // line.
    strncpy(pad.name, name ? name : "", BACKEND_PAD_NAME_LENGTH - 1);
    pad.name[BACKEND_PAD_NAME_LENGTH - 1] = 0;
    pad.axisCount = axisCount;
}

void HookDisconnectGamepad(int gamepad)
{
    if (!ValidPad(gamepad)) return;
    // Clears the held buttons along with the name and axis count, so a pad connected again later
    // starts with nothing pressed.
    memset(&ScriptedState.input.pads[gamepad], 0, sizeof(BackendGamepadState));
}

void HookPollInput(void) { CorePollInput(); }
void HookSetFrameTime(float seconds) { ScriptedState.frameTime = seconds; }
void HookRequestClose(void) { ScriptedState.input.closeRequested = true; }

static void (*FrameCallback)(void *user);
static void *FrameCallbackUser;

void HookSetFrameCallback(void (*callback)(void *user), void *user)
{
    // There is one callback at a time: a new one replaces the old, and null turns it off. The user
    // pointer is kept as given and must stay valid while the callback is set.
    FrameCallback = callback;
    FrameCallbackUser = user;
}

void CoreCallFrameCallback(void)
{
    if (FrameCallback != NULL) FrameCallback(FrameCallbackUser);
}

// Back to a fresh state between tests: no keys, no pads, no close request, unscripted time,
// no frame callback, an audio device available, sound recording off, nothing recorded.
void HookResetScript(void)
{
    // CoreRecording and CapturingBatches keep their values through a reset; just their logs are
    // emptied.
    memset(&ScriptedState.input, 0, sizeof ScriptedState.input);
    ScriptedState.audioDeviceAvailable = true;
    ScriptedState.frameTime = -1.0f;
    FrameCallback = NULL;
    FrameCallbackUser = NULL;
    HookSetPollObserver(NULL, NULL);
    HookSetInputSource(NULL, NULL);
    RecordingPlays = false;
    HookSetPresentSpeed(1);
    CoreResetInput();
    RecordedDraws.clear();
    CapturedBatches.clear();
    RecordedPlays.clear();
}

// ---------------------------------------------------------------- audio and read-back

void HookSetAudioDeviceAvailable(bool available) { ScriptedState.audioDeviceAvailable = available; }
// Under the audio lock, so that pulling by hand never races a real device's thread.
void HookMixAudio(short *stereoOut, int frames)
{
    BackendLockAudio();
    CoreMixAudio(stereoOut, frames);
    BackendUnlockAudio();
}

void HookKeepWindowPixels(bool keep) { BackendKeepWindowPixels(keep); }

Image HookReadWindowPixels(void)
{
    Image image = {};
    // On failure a fresh zeroed image is returned, so nothing the backend may have partly filled
    // in reaches the caller.
    if (!BackendReadWindowPixels(&image)) return Image{};
    return image;
}

int HookGpuDrawCallsLastFrame(void) { return BackendGpuDrawCallsLastFrame(); }
