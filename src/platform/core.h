// core.h — state and helpers shared between the platform core's files (never included by the
// game or by a backend). Each global is defined in the file named beside it.
#ifndef PLATFORM_CORE_H
#define PLATFORM_CORE_H

#include "backend.h"
#include "platform_hooks.h"
#include "raylib.h"

// ---------------------------------------------------------------- window and time (core_window.cpp)
struct CoreWindowState {
    bool ready;                // InitWindow succeeded and CloseWindow not yet called
    int screenWidth;           // the game's screen, whatever the drawable's size
    int screenHeight;
    unsigned int flags;        // FLAG_* in force (set before or after the window opened)
    bool cursorHidden;
    int exitKey;               // KEY_ESCAPE unless SetExitKey changed it; KEY_NULL: none
    bool closePending;         // the close button or the exit key since the last WindowShouldClose
    double startTime;          // backend clock at InitWindow
    double lastFrameEnd;       // backend clock at the end of the previous EndDrawing
    float frameTime;           // measured duration of the previous frame (0 before the first)
    double targetFrameTime;    // SetTargetFPS: seconds per frame, 0: unlimited
    bool anyFrameEnded;
};
extern CoreWindowState CoreWindow;

// Writes "WARNING: <message>" to the console, as raylib's TraceLog does at LOG_WARNING.
void CoreWarn(const char *format, ...);

// ---------------------------------------------------------------- files (core_util.cpp)

// LoadFileData with a size limit: a regular file (or a link to one) of 1 to maxBytes bytes in a
// malloc'd buffer with a 0 after its end; anything else gives NULL and a warning naming the
// file, without waiting on a FIFO. The loaders pass their kind's limit from files/file_limits.h.
unsigned char *CoreLoadFileLimited(const char *fileName, unsigned int *bytesRead, long long maxBytes);

// ---------------------------------------------------------------- input (core_input.cpp)
void CorePollInput(void);        // copy current raw input to previous, then ask the backend
void CoreResetInput(void);

// ---------------------------------------------------------------- batcher (batch.cpp)
struct CoreDrawState {
    unsigned int targetId;       // framebuffer id, 0: the window
    int targetWidth;
    int targetHeight;
    unsigned int shaderId;       // 0: default shader
    int blendMode;
    bool inMode2D;
    Camera2D camera;
    float camA, camB;            // zoom * cos(rotation), zoom * sin(rotation)
};
extern CoreDrawState CoreDraw;

// The 1x1 white texture shapes are drawn with (created on first use).
unsigned int CoreWhiteTexture(void);
void CoreForgetGpuObjects(void);   // the window closed: textures of the core are gone

// ---------------------------------------------------------------- textures (textures.cpp)
extern long long CoreTexturePixels;   // pixels of the live textures made from images

// ---------------------------------------------------------------- images (images.cpp)
// LoadImage for a picture that becomes a texture (LoadTexture, LoadFont): also refused from its
// header when it would pass what is left of the budget of all pictures.
Image CoreLoadPicture(const char *fileName);

// A textured quad: corners in the order top-left, bottom-left, bottom-right, top-right of the
// source, in world pixels (the camera is applied here), UVs per corner, one colour per corner.
void CoreQuad(unsigned int textureId, const float xy[8], const float uv[8], const Color colors[4]);
// An axis-aligned rectangle of the white texture in one colour: the fast path for shapes.
void CoreRect(float x, float y, float w, float h, Color color);
// DrawTexturePro's geometry without recording.
void CoreTexturePro(Texture2D texture, Rectangle source, Rectangle dest, Vector2 origin,
                    float rotation, Color tint);
void CoreFlush(void);              // hand queued quads to the backend
void CoreResetDrawState(void);     // BeginDrawing: the window, default shader, alpha blending

// ---------------------------------------------------------------- recorder (recorder.cpp)
extern bool CoreRecording;         // HookStartRecording .. HookStopRecording
RecordedDraw &CoreRecordDraw(RecordedCall call);   // appends a draw filled with the drawing state
void CoreCaptureBatch(const BackendBatch *batch);
void CoreRecordPlay(unsigned int frameCount, const void *soundId, float volume, float pitch);
void CoreCallFrameCallback(void);  // EndDrawing, before its input poll: the test's script

// ---------------------------------------------------------------- text (text.cpp, font_default.cpp)
void CoreUnloadDefaultFont(void);
// Frees every font still loaded (CloseWindow: their textures go with the window).
void CoreReleaseFonts(void);
Image CoreBuildDefaultFontImage(void);     // the built-in pixel font in image-font layout

// ---------------------------------------------------------------- audio (audio.cpp)
void CoreMixAudio(short *stereo, int frames);

#endif // PLATFORM_CORE_H
