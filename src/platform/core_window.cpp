// core_window.cpp — the window's life, its states, frame timing and the console log.
//
// The backend opens the real window (or none, headless); everything the game can ask about it
// (size, flags, frame time) is kept here so that both backends answer alike. Frame time is the
// duration of the previous frame, measured at the end of each EndDrawing, as raylib does.
#include "core.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

CoreWindowState CoreWindow = {
    false, 0, 0, 0, false, KEY_ESCAPE, false, 0.0, 0.0, 0.0f, 0.0, false,
};

static unsigned int PendingFlags;         // SetConfigFlags before InitWindow
static int TraceLevel = LOG_INFO;
static bool RandomSeedChosen;             // HookSetRandomSeed before InitWindow
static unsigned int RandomSeed;           // the seed InitWindow gave GetRandomValue's generator

// Frame-time history for GetFPS (a short moving average, as raylib averages its recent frames).
#define FPS_HISTORY 30
static float FpsHistory[FPS_HISTORY];
static int FpsHistoryCount;
static int FpsHistoryNext;

// ---------------------------------------------------------------- console

static const char *LevelTag(int level)
{
    switch (level) {
    case LOG_TRACE: return "TRACE: ";
    case LOG_DEBUG: return "DEBUG: ";
    case LOG_INFO: return "INFO: ";
    case LOG_WARNING: return "WARNING: ";
    case LOG_ERROR: return "ERROR: ";
    case LOG_FATAL: return "FATAL: ";
    default: return "";
    }
}

static void TraceLogV(int level, const char *format, va_list args)
{
    if (level < TraceLevel) return;
    // Messages go to stderr so that they never mix into what a program writes on stdout on purpose.
    fputs(LevelTag(level), stderr);
    vfprintf(stderr, format, args);
    fputc('\n', stderr);
    fflush(stderr);
    if (level == LOG_FATAL) exit(EXIT_FAILURE);
}

void TraceLog(int logLevel, const char *text, ...)
{
    va_list args;
    va_start(args, text);
    TraceLogV(logLevel, text, args);
    va_end(args);
}

void CoreWarn(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    TraceLogV(LOG_WARNING, format, args);
    va_end(args);
}

void SetTraceLogLevel(int logLevel) { TraceLevel = logLevel; }

// ---------------------------------------------------------------- window

void SetConfigFlags(unsigned int flags)
{
    // Meant for before InitWindow; afterwards the flags are only remembered, as raylib does
    // (SetWindowState changes a live window).
    PendingFlags |= flags;
    if (CoreWindow.ready) CoreWindow.flags |= flags;
}

void InitWindow(int width, int height, const char *title)
{
    if (CoreWindow.ready) {
        CoreWarn("WINDOW: Window already open, InitWindow ignored");
        return;
    }
    // A zero size asks raylib for the display's size; the game always names its size, so the
    // layer falls back to the game's 1280 x 1024 screen.
    if (width <= 0) width = 1280;
    if (height <= 0) height = 1024;
    CoreWindow.screenWidth = width;
    CoreWindow.screenHeight = height;
    CoreWindow.flags = PendingFlags;
    CoreWindow.exitKey = KEY_ESCAPE;
    CoreWindow.closePending = false;
    CoreWindow.cursorHidden = false;
    if (!BackendOpenWindow(width, height, title ? title : "", PendingFlags)) {
        return;   // the backend has said why on stderr
    }
    CoreWindow.ready = true;
    CoreWindow.startTime = BackendGetTime();
    CoreWindow.lastFrameEnd = CoreWindow.startTime;
    CoreWindow.frameTime = 0.0f;
    CoreWindow.anyFrameEnded = false;
    FpsHistoryCount = 0;
    FpsHistoryNext = 0;
    // GetRandomValue's generator is seeded here with the time, unless a recording chose the seed.
    if (!RandomSeedChosen) RandomSeed = (unsigned int)time(NULL);
    SetRandomSeed(RandomSeed);
    CoreResetDrawState();
    CoreResetInput();
    CorePollInput();
    (void)GetFontDefault();   // built now, as raylib loads its default font with the window
}

void HookSetRandomSeed(unsigned int seed)
{
    RandomSeed = seed;
    RandomSeedChosen = true;
}

unsigned int HookRandomSeed(void) { return RandomSeed; }

void CloseWindow(void)
{
    if (!CoreWindow.ready) return;
    CoreFlush();
    CoreUnloadDefaultFont();
    CoreReleaseFonts();
    CoreForgetGpuObjects();
    BackendCloseWindow();
    CoreWindow.ready = false;
}

bool IsWindowReady(void) { return CoreWindow.ready; }

// True once after the close button or the exit key, then false again until the next request,
// as raylib resets its close flag when it is read; always true without a window.
bool WindowShouldClose(void)
{
    if (!CoreWindow.ready) return true;
    if (ScriptedState.input.closeRequested) return true;   // a test's close request stays
    bool close = CoreWindow.closePending;
    CoreWindow.closePending = false;
    return close;
}

bool IsWindowFullscreen(void) { return (CoreWindow.flags & FLAG_FULLSCREEN_MODE) != 0; }

bool IsWindowState(unsigned int flag) { return (CoreWindow.flags & flag) != 0; }

// The backend hears about the states it can act on; the rest are remembered as bits only
// (the game uses vertical sync and fullscreen).
static void ApplyWindowFlags(unsigned int flags, bool on)
{
    if (flags & FLAG_VSYNC_HINT) BackendSetVsync(on);
    if (flags & FLAG_FULLSCREEN_MODE) BackendSetFullscreen(on);
    if (on) CoreWindow.flags |= flags;
    else CoreWindow.flags &= ~flags;
}

void SetWindowState(unsigned int flags)
{
    if (!CoreWindow.ready) {
        PendingFlags |= flags;
        return;
    }
    ApplyWindowFlags(flags & ~CoreWindow.flags, true);
}

void ClearWindowState(unsigned int flags)
{
    if (!CoreWindow.ready) {
        PendingFlags &= ~flags;
        return;
    }
    ApplyWindowFlags(flags & CoreWindow.flags, false);
}

void ToggleFullscreen(void)
{
    if (!CoreWindow.ready) return;
    ApplyWindowFlags(FLAG_FULLSCREEN_MODE, !IsWindowFullscreen());
}

int GetScreenWidth(void) { return CoreWindow.screenWidth; }
int GetScreenHeight(void) { return CoreWindow.screenHeight; }

void HideCursor(void)
{
    CoreWindow.cursorHidden = true;
    if (CoreWindow.ready) BackendShowCursor(false);
}

bool IsCursorHidden(void) { return CoreWindow.cursorHidden; }

void SetExitKey(int key) { CoreWindow.exitKey = key; }

// ---------------------------------------------------------------- frames and time

void SetTargetFPS(int fps)
{
    CoreWindow.targetFrameTime = fps < 1 ? 0.0 : 1.0 / (double)fps;
}

// A scripted frame time (tests) wins over the measured one; otherwise the previous frame's
// measured duration, 0 before the first frame has ended.
float GetFrameTime(void)
{
    if (ScriptedState.frameTime >= 0.0f) return ScriptedState.frameTime;
    return CoreWindow.frameTime;
}

double GetTime(void)
{
    if (!CoreWindow.ready) return 0.0;
    return BackendGetTime() - CoreWindow.startTime;
}

// Frames per second over the last FPS_HISTORY frames, rounded.
int GetFPS(void)
{
    if (FpsHistoryCount == 0) return 0;
    double sum = 0.0;
    for (int i = 0; i < FpsHistoryCount; i++) sum += FpsHistory[i];
    double average = sum / FpsHistoryCount;
    if (average <= 0.0) return 0;
    return (int)(1.0 / average + 0.5);
}

static bool FrameShown(void);
bool CoreFrameDrawn = true;

void BeginDrawing(void)
{
    CoreResetDrawState();
    CoreFrameDrawn = FrameShown();
    BackendBeginFrame();
}

static void MeasureFrame(void)
{
    double now = BackendGetTime();
    double elapsed = now - CoreWindow.lastFrameEnd;
    if (CoreWindow.targetFrameTime > 0.0 && elapsed < CoreWindow.targetFrameTime) {
        BackendSleep(CoreWindow.targetFrameTime - elapsed);
        now = BackendGetTime();
        elapsed = now - CoreWindow.lastFrameEnd;
    }
    CoreWindow.lastFrameEnd = now;
    CoreWindow.frameTime = (float)elapsed;
    CoreWindow.anyFrameEnded = true;
    FpsHistory[FpsHistoryNext] = GetFrameTime();
    FpsHistoryNext = (FpsHistoryNext + 1) % FPS_HISTORY;
    if (FpsHistoryCount < FPS_HISTORY) FpsHistoryCount++;
}

// ---------------------------------------------------------------- the replay's speed

// Which frames are shown (HookSetPresentSpeed), decided as each frame begins. The whole rule
// lives here so that it holds for whoever owns the frame loop. A frame left unshown draws
// nothing at all (CoreFrameDrawn): the game draws every target it shows afresh each frame (the
// scene target is cleared, the scratch target overwritten whole), so no later picture needs
// it, and the drawing is where a window replay spends its time.
struct PresentPlan {
    int speed = 1;               // 1: every frame; 2, 4: every Nth; 0: when a period is due
    int unshown = 0;             // frames left unshown since the last shown one
    double lastShown = 0.0;      // backend clock when the last shown frame began
    double lastShownEnd = 0.0;   // ... and when its picture had been shown
    bool showNext = false;       // HookShowNextFrame
    long shownCount = 0;         // HookFramesShown
};
static PresentPlan Plan;
static const double SHOW_PERIOD = 1.0 / 60.0;   // speed 0: seconds between shown frames

void HookSetPresentSpeed(int speed)
{
    Plan.lastShown = Plan.lastShownEnd = BackendGetTime();
    Plan.speed = speed == 0 || speed == 2 || speed == 4 ? speed : 1;
    Plan.unshown = 0;
    BackendSetPresentWait(Plan.speed != 0);
}

int HookPresentSpeed(void) { return Plan.speed; }

void HookShowNextFrame(void) { Plan.showNext = true; }

long HookFramesShown(void) { return Plan.shownCount; }

// Speed 0: a picture at most once a period, and never before as much time has gone into the
// game's frames as the last picture took to draw and show, so that where a picture is dear (a
// software renderer) the replay still spends at least half its time going forward.
static bool ShowingIsDue(double now)
{
    double cost = Plan.lastShownEnd - Plan.lastShown;
    double wait = SHOW_PERIOD - cost > cost ? SHOW_PERIOD - cost : cost;
    return now - Plan.lastShownEnd >= wait;
}

static bool FrameShown(void)
{
    if (!CoreWindow.ready) return true;
    bool shown = Plan.showNext || Plan.speed == 1;
    double now = BackendGetTime();
    if (Plan.speed == 0) shown = shown || ShowingIsDue(now);
    if (Plan.speed > 1) shown = shown || Plan.unshown + 1 >= Plan.speed;
    Plan.showNext = false;
    Plan.unshown = shown ? 0 : Plan.unshown + 1;
    if (shown) Plan.lastShown = now;   // frames are due a period apart from start to start
    return shown;
}

// Draws what is queued, shows the picture (unless a fast replay leaves it unshown), paces the
// frame, then polls input: the game sees key changes from one EndDrawing to the next, as in
// raylib. A test's frame callback runs just before the poll, so the input it scripts is what
// the next frame sees.
void EndDrawing(void)
{
    CoreFlush();
    if (CoreFrameDrawn) {
        BackendPresent();
        Plan.lastShownEnd = BackendGetTime();
        Plan.shownCount++;
    } else {
        BackendFinishUnshown();
    }
    CoreFrameDrawn = true;   // drawing between frames (a load screen) always reaches the target
    MeasureFrame();
    CoreCallFrameCallback();
    CorePollInput();
}
