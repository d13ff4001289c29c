// platform_hooks.h — what tests and tools reach in the platform layer beyond raylib's API.
//
// Game code never includes this file. Tests and tools use it to script input and frame time,
// to read back what a screen drew and what sounds were played, and to pull the mixer by hand.
// Recording works on both backends; scripted input and time are the headless backend's.
#ifndef PLATFORM_HOOKS_H
#define PLATFORM_HOOKS_H

#include "raylib.h"

#include <ostream>
#include <string>
#include <vector>

// Colours in tests: equal when all four channels are, and printed whole, so that a failed
// EXPECT_EQ on two colours shows both (GoogleTest finds PrintTo by argument lookup).
inline bool operator==(Color a, Color b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
inline void PrintTo(const Color &c, std::ostream *os)
{
    *os << "Color{" << (int)c.r << ", " << (int)c.g << ", " << (int)c.b << ", " << (int)c.a << "}";
}

// Which raylib call produced a recorded draw.
enum RecordedCall {
    REC_CLEAR_BACKGROUND,
    REC_DRAW_RECTANGLE,          // DrawRectangle, DrawRectangleRec, DrawRectangleV, DrawPixel
    REC_DRAW_RECTANGLE_GRADIENT_V,
    REC_DRAW_RECTANGLE_LINES_EX, // DrawRectangleLinesEx, DrawRectangleLines
    REC_DRAW_TEXTURE,            // DrawTexture
    REC_DRAW_TEXTURE_EX,         // DrawTextureEx
    REC_DRAW_TEXTURE_PRO,        // DrawTexturePro, DrawTextureRec, DrawTextureV
    REC_DRAW_TEXT_EX             // DrawTextEx, DrawText (its glyphs are not recorded one by one)
};

// One draw call as the game made it, with the drawing state it was made in.
// Texture draws are normalised to DrawTexturePro's terms: DrawTexture(t, x, y) records
// source (0, 0, w, h), dest (x, y, w, h), origin (0, 0), rotation 0.
struct RecordedDraw {
    RecordedCall call;
    Rectangle source;        // texture draws: the source rectangle
    Rectangle dest;          // rectangles and texture draws: the destination; text: (x, y, 0, 0)
    Vector2 origin;          // DrawTexturePro's origin
    float rotation;          // degrees
    float lineThick;         // DrawRectangleLinesEx
    float fontSize;          // DrawTextEx
    float spacing;           // DrawTextEx
    Color color;             // tint or fill (top colour of a gradient)
    Color color2;            // bottom colour of a gradient
    unsigned int textureId;  // 0 for shapes
    std::string text;        // DrawTextEx
    int blendMode;           // BLEND_* in force
    unsigned int shaderId;   // 0: the default shader
    unsigned int targetId;   // render texture framebuffer id, 0: the window
    bool inMode2D;           // inside BeginMode2D
    Camera2D camera;         // the camera in force when inMode2D
};

// A PlaySound call, with the sound's volume and pitch at that moment.
struct RecordedPlay {
    unsigned int frameCount;  // the sound's length in frames (0: an empty sound)
    const void *soundId;      // the sound's stream buffer: equal for plays of the same Sound
    float volume;
    float pitch;
};

// Draw recording (both backends). Recording starts empty and off.
void HookStartRecording(void);
void HookStopRecording(void);
void HookClearRecordedDraws(void);
const std::vector<RecordedDraw> &HookRecordedDraws(void);

// Batches as the core handed them to the backend (both backends), for tests of geometry and
// batching: every quad is 4 vertices in target pixels (top-left, bottom-left, bottom-right,
// top-right of the source), already through the camera.
struct RecordedVertex {
    float x, y;
    float u, v;
    Color color;
};

struct RecordedBatch {
    unsigned int textureId;   // the 1x1 white texture for shapes
    unsigned int shaderId;    // the backend's program id (the default shader's when none is set)
    int blendMode;
    unsigned int targetId;    // 0: the window
    int targetWidth;
    int targetHeight;
    std::vector<RecordedVertex> vertices;
};

void HookStartBatchCapture(void);
void HookStopBatchCapture(void);
void HookClearCapturedBatches(void);
const std::vector<RecordedBatch> &HookCapturedBatches(void);
void HookFlushBatch(void);   // hand the queued quads to the backend now (as EndDrawing would)

// Back to a fresh state between tests: no keys or pads held, no close request, frame time not
// scripted, no frame callback, an audio device available, sound recording off, nothing
// recorded or captured.
void HookResetScript(void);

// Sound recording (both backends): while on, every PlaySound call is kept, device or not.
// Recording starts off (the game never turns it on, so a long session keeps nothing).
void HookStartSoundRecording(void);
void HookStopSoundRecording(void);
void HookClearRecordedPlays(void);
const std::vector<RecordedPlay> &HookRecordedPlays(void);

// Scripted input and time (headless backend). Key and button changes are seen by the game at
// the next input poll, as raylib polls input in EndDrawing; HookPollInput polls at once.
void HookSetKeyDown(int key, bool down);
void HookSetGamepadButtonDown(int gamepad, int button, bool down);
void HookConnectGamepad(int gamepad, const char *name, int axisCount);
void HookDisconnectGamepad(int gamepad);
void HookPollInput(void);
void HookSetFrameTime(float seconds);  // what GetFrameTime returns from now on
void HookRequestClose(void);           // WindowShouldClose answers true from now on

// Recording and replay at the input poll (both backends). Every poll (InitWindow's and each
// EndDrawing's) settles the raw input the next frame reads: keys, pads and the close request
// (BackendInputState of backend.h), with GetFrameTime already answering that frame's time.
//   - An observer sees that state right after each poll, the close request not yet consumed.
//   - A source replaces the backend as the game's input: at each poll the backend's events are
//     still pumped (so the window stays alive and HookLive* answer what the player does), then
//     the source writes the whole state the game reads; a frame time it wants goes through
//     HookSetFrameTime. Set a source before InitWindow for it to fill the first poll too.
// Null stops either. HookResetScript clears both.
struct BackendInputState;
typedef void (*HookPollCallback)(BackendInputState *input, void *user);
void HookSetPollObserver(HookPollCallback observer, void *user);
void HookSetInputSource(HookPollCallback source, void *user);
bool HookLiveKeyDown(int key);        // while a source is set: the player's real key
bool HookLiveCloseRequested(void);    // while a source is set: the close button, once per press

// The seed InitWindow gives GetRandomValue's generator (core_random.cpp): the time, unless set
// before InitWindow. HookRandomSeed answers the seed last given.
void HookSetRandomSeed(unsigned int seed);
unsigned int HookRandomSeed(void);

// Per-frame callback (both backends): a test's or tool's script, run inside every frame, for
// keys and frame time that change exactly between two frames. The game itself never sets it.
//
// EndDrawing of frame N shows the picture, measures frame N's time, then calls the callback,
// then polls input. So, inside the callback:
//   - IsKeyDown / IsKeyPressed still answer what frame N saw;
//   - HookSetKeyDown, HookSetGamepadButtonDown (headless) are read by the poll that follows:
//     from then on IsKeyDown / IsKeyPressed answer them, with their press and release edges,
//     both to the code that runs after the frame returns and to all of frame N+1;
//   - HookSetFrameTime sets what GetFrameTime answers in frame N+1 (and after);
//   - the game's values are as frame N's update and drawing left them. The callback runs inside
//     EndDrawing, so inside the game's frame procedure: what a flow does after that procedure
//     returns (a menu reading the controls, a wait's test) comes after the callback and
//     already sees the keys it set. Values the game's update steps derive from the keys (the
//     ship's control words) change only in frame N+1.
// Keys set by a test before its first frame need HookPollInput to be seen by that frame.
// Set it to null to stop. HookResetScript clears it.
//
// The caller owns the game's loop (one call per frame), so a script that is done simply stops calling it:
// every frame ends complete (drawing, targets and modes all closed) and more may follow. Do not
// end a run with HookRequestClose in the test's own process: RunFrame ends the process on a close
// request. To check that path, step the game under a death test (EXPECT_EXIT forks a child) and
// request the close from the callback.
void HookSetFrameCallback(void (*callback)(void *user), void *user);

// Audio. Before InitAudioDevice, HookSetAudioDeviceAvailable(false) makes the device fail to
// open, as on a machine without sound. On the headless backend the device plays nowhere and
// HookMixAudio pulls the mixer: it writes frames of interleaved stereo 16-bit samples.
void HookSetAudioDeviceAvailable(bool available);
void HookMixAudio(short *stereoOut, int frames);
int HookLoadedSoundCount(void);   // sounds loaded and not yet unloaded (each owns a voice)

// Pixel read-back (sdl backend). A window's back buffer holds nothing the driver promises once
// it is shown, so a test that reads the window asks for a copy first: from the next EndDrawing
// on, every present copies the picture just before it is shown (a full-screen copy a frame,
// which the game never pays). HookReadWindowPixels then gives the last copy as an R8G8B8A8
// image of the game's screen size, row 0 at the top (unload it with UnloadImage); without
// HookKeepWindowPixels(true) before the frame, an empty image and a warning.
void HookKeepWindowPixels(bool keep);
Image HookReadWindowPixels(void);

// An upper bound on the size of a shader source once its macros are expanded (saturating far
// above any limit; a macro that reaches itself counts as unbounded). LoadShaderFromMemory
// refuses code bounded above SHADER_FILE_MAX_BYTES, which the driver's preprocessor would
// otherwise try to hold whole.
long long ShaderExpansionBound(const char *code);

// ExportImage into a new file only: false, writing nothing, when the name is taken (a link
// included), so that a saved picture never replaces one that was there.
bool HookExportNewImage(Image image, const char *fileName);

// Draw calls that reached the GPU since the last BeginDrawing (sdl backend; 0 headless).
int HookGpuDrawCallsLastFrame(void);

#endif // PLATFORM_HOOKS_H
