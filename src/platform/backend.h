// backend.h — the seam between the platform core and a backend (sdl or headless).
//
// The core (src/platform/*.cpp) does every piece of arithmetic once: input edges, frame time,
// image and font decoding, text metrics, colours, the mixer and the quad batcher, whose vertices
// arrive here already transformed into target pixels. A backend only fills raw state (keys,
// pads, time, close request) and executes what the core hands it (batches, clears, textures,
// render targets, shaders, the audio device). Only the backend calls SDL's window, event, video
// and audio functions and only the sdl backend calls gl*. Each backend defines every function
// declared here; a backend may ADD declarations (with a comment), never change existing ones.
//
// Orientation convention (what makes render textures behave as raylib's do):
//   - vertex positions are target pixels, x right, y down, (0, 0) the top-left corner of the
//     target; the backend maps y = 0 to the top of the window AND to the top of a render target
//     in the same way (OpenGL: an orthographic projection with top = 0, bottom = height, for both);
//   - texture data is uploaded with row 0 at v = 0 (OpenGL: glTexImage2D as given).
//   Because OpenGL stores a framebuffer's bottom row as row 0, a render texture's picture ends up
//   bottom-up in its colour texture, so a plain DrawTexture of it appears upside down and a
//   negative source height undoes it, exactly as in raylib. BackendReadTexture returns the rows as
//   stored (row 0 first), so a render texture reads back bottom-up.
#ifndef PLATFORM_BACKEND_H
#define PLATFORM_BACKEND_H

#include "raylib.h"

#define BACKEND_MAX_KEYS 512        // raw key array, indexed by raylib KEY_* code
#define BACKEND_MAX_GAMEPADS 4
#define BACKEND_MAX_PAD_BUTTONS 32  // indexed by raylib GAMEPAD_BUTTON_*
#define BACKEND_MAX_PAD_AXES 8      // indexed by raylib GAMEPAD_AXIS_*
#define BACKEND_PAD_NAME_LENGTH 128

// One vertex of a quad: target pixels (y down), texture coordinates (0..1 over the texture,
// outside that range when a scrolled source rectangle wraps), colour (tint) in 0..255.
struct BackendVertex {
    float x, y;
    float u, v;
    unsigned char r, g, b, a;
};

// A run of quads sharing one drawing state. 4 vertices per quad, in the order top-left,
// bottom-left, bottom-right, top-right (of the source rectangle): draw each as the triangles
// (0, 1, 2) and (0, 2, 3). The vertex memory belongs to the core and is only valid during the call.
struct BackendBatch {
    const BackendVertex *vertices;
    int quadCount;
    unsigned int textureId;   // never 0: shapes use the core's 1x1 white texture
    unsigned int shaderId;    // never 0: BackendDefaultShader() when no shader mode is active
    int blendMode;            // BLEND_*: ALPHA (src alpha, 1 - src alpha) and ADDITIVE (src alpha, 1)
                              // use one blend function for colour and alpha alike
    unsigned int targetId;    // render target (framebuffer) id, 0: the window
    int targetWidth;          // the target's size in pixels; for the window, the game screen size
    int targetHeight;         //   (GetScreenWidth x GetScreenHeight), whatever the drawable's size
};

// Raw input as the backend last saw it. The core keeps the previous copy for edges.
struct BackendGamepadState {
    bool connected;
    char name[BACKEND_PAD_NAME_LENGTH];
    int axisCount;
    bool buttons[BACKEND_MAX_PAD_BUTTONS];
    float axes[BACKEND_MAX_PAD_AXES];
};

struct BackendInputState {
    bool keys[BACKEND_MAX_KEYS];   // true while held
    BackendGamepadState pads[BACKEND_MAX_GAMEPADS];
    bool closeRequested;           // the window's close button was pressed: the backend sets it,
                                   // the core clears it once it has seen it
};

// ---------------------------------------------------------------- window and time
// Opens the window (or, headless, pretends to). flags are raylib FLAG_* bits set before
// InitWindow (FLAG_VSYNC_HINT, FLAG_FULLSCREEN_MODE, ...). false: failed (the backend warns).
bool BackendOpenWindow(int width, int height, const char *title, unsigned int flags);
void BackendCloseWindow(void);
// Called once per frame by EndDrawing (and once by InitWindow): update *raw from pending events.
// raw persists between calls; the backend changes only what events changed.
void BackendPollEvents(BackendInputState *raw);
double BackendGetTime(void);            // seconds, monotonic
void BackendSleep(double seconds);      // SetTargetFPS pacing (headless: advances its clock)
void BackendSetVsync(bool on);
void BackendSetFullscreen(bool on);     // borderless at the desktop's size, picture letterboxed
void BackendShowCursor(bool on);

// ---------------------------------------------------------------- drawing
void BackendBeginFrame(void);           // BeginDrawing: the frame's first call
void BackendClear(unsigned int targetId, Color color);   // 0: the window's picture
void BackendDrawBatch(const BackendBatch *batch);
// The core reached a point where raylib flushes its batch (a shader, blend or target change, a
// new frame). Batches handed over since the previous call form one run: a uniform set later in
// the run applies to all of them, while earlier runs keep the values they had.
void BackendEndRun(void);
void BackendPresent(void);              // EndDrawing, after the last batch: show the picture

// ---------------------------------------------------------------- textures and render targets
// rgba: R8G8B8A8, row 0 first, w * h * 4 bytes (NULL: contents undefined). Returns a fresh id > 0
// (0: failed). New textures sample nearest-pixel and wrap by repeating.
unsigned int BackendCreateTexture(int w, int h, const void *rgba);
void BackendUpdateTexture(unsigned int id, int w, int h, const void *rgba);
void BackendDeleteTexture(unsigned int id);
void BackendSetTextureWrap(unsigned int id, int wrap);      // TEXTURE_WRAP_*
void BackendSetTextureFilter(unsigned int id, int filter);  // TEXTURE_FILTER_*
// Copies the texture's stored rows (row 0 first) into rgbaOut (w * h * 4 bytes). false: unknown
// texture or nothing to read (headless keeps no pixels).
bool BackendReadTexture(unsigned int id, int w, int h, void *rgbaOut);
// A framebuffer of w x h with a colour texture (returned in *colourTextureId). 0: failed.
unsigned int BackendCreateRenderTarget(int w, int h, unsigned int *colourTextureId);
void BackendDeleteRenderTarget(unsigned int id);   // also deletes its colour texture
// The largest width and height a texture may have; 0 when not known yet (no window open). The
// headless backend answers 16,384, what Mesa's software renderer and most desktop drivers offer.
int BackendMaxTextureSize(void);

// ---------------------------------------------------------------- shaders
// vsCode NULL: the default vertex shader (GLSL 330: in vertexPosition, vertexTexCoord,
// vertexColor; uniform mat4 mvp; out fragTexCoord, fragColor). fsCode NULL: the default fragment
// shader (texture0 * colDiffuse * fragColor into finalColor). Returns a program id, 0: failed
// (the backend prints the compiler's log as a warning).
unsigned int BackendLoadShader(const char *vsCode, const char *fsCode);
unsigned int BackendDefaultShader(void);
void BackendUnloadShader(unsigned int shaderId);
int BackendGetUniformLocation(unsigned int shaderId, const char *name);   // -1: none
// uniformType: SHADER_UNIFORM_*; count: array elements. Takes effect for every batch of the
// current run (see BackendEndRun), including quads already queued in the core, and after.
void BackendSetUniform(unsigned int shaderId, int loc, const void *value, int uniformType, int count);

// ---------------------------------------------------------------- audio
// Opens the device at 44,100 Hz, stereo, 16-bit; the device's thread calls mix for every buffer
// it needs (mix writes frames * 2 samples). false: no device (the core warns once).
bool BackendOpenAudio(void (*mix)(short *stereo, int frames));
void BackendLockAudio(void);            // around the core's changes to voices
void BackendUnlockAudio(void);
void BackendCloseAudio(void);

// ---------------------------------------------------------------- hooks the backend answers
// From the next present on, keep (or stop keeping) a copy of each picture as it is presented.
void BackendKeepWindowPixels(bool keep);
// The copy of the picture last presented, R8G8B8A8, row 0 at the top (malloc'd data in *out).
// false: nothing to read (headless, or no copy kept).
bool BackendReadWindowPixels(Image *out);
int BackendGpuDrawCallsLastFrame(void);  // draw calls since the last BackendBeginFrame

// ---------------------------------------------------------------- scripted state (core-owned)
// The hooks of platform_hooks.h write here; the headless backend's BackendPollEvents and
// BackendGetTime read it. The sdl backend ignores it.
struct BackendScript {
    BackendInputState input;       // keys and pads as the test set them
    bool audioDeviceAvailable;     // HookSetAudioDeviceAvailable (default true)
    float frameTime;               // HookSetFrameTime; < 0: not scripted
};
extern BackendScript ScriptedState;

#endif // PLATFORM_BACKEND_H
