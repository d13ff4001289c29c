// sdl_window.cpp — the sdl backend's window, GL context, clock and the pacing of frames (the
// present itself is the renderer's, gl_present.cpp).
//
// One SDL window with an OpenGL 3.3 core context (functions loaded by libepoxy), or OpenGL ES 3.0
// in the browser (sdl_target.h holds what differs). The game always sees a screen of the size it
// asked InitWindow for; the window itself may differ (fullscreen at the desktop's resolution, a
// display too small, a HiDPI drawable), and the renderer fits the picture into whatever drawable
// the window has as each frame begins.
#include "backend.h"
#include "sdl/sdl_internal.h"
#include "sdl/sdl_target.h"

#include <SDL.h>

#include <stdio.h>
#include <stdlib.h>

// ---------------------------------------------------------------- globals

static SDL_Window *window = nullptr;
static SDL_GLContext glContext = nullptr;
static int gameWidth = 0, gameHeight = 0;   // the game's screen, pixels
static Uint64 clockStart = 0;               // performance counter at the window's opening

// Pacing where vertical sync is asked for but the swap does not wait for the display (a
// virtual X server, some drivers and compositors): the game would run unpaced and burn a core.
static bool vsyncAsked = false;
static bool presentWaits = true;   // BackendSetPresentWait: shown frames keep the display's pace
static int quickFrames = 0;          // frames in a row that ended well inside a refresh period
static bool pacing = false;          // the swap was found not to wait: frames sleep to the period
static double lastFrameEnd = 0.0;    // BackendGetTime when the previous present ended, seconds
static double nextDeadline = 0.0;    // when the paced frame in progress may end, seconds
static const int PACE_AFTER_FRAMES = 8;

// ---------------------------------------------------------------- helpers

static Uint32 WindowFlagsFor(unsigned int flags)
{
    Uint32 sdlFlags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (flags & FLAG_FULLSCREEN_MODE) sdlFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (flags & FLAG_WINDOW_RESIZABLE) sdlFlags |= SDL_WINDOW_RESIZABLE;
    if (flags & FLAG_WINDOW_UNDECORATED) sdlFlags |= SDL_WINDOW_BORDERLESS;
    if (flags & FLAG_WINDOW_HIDDEN) sdlFlags |= SDL_WINDOW_HIDDEN;
    if (flags & FLAG_WINDOW_TOPMOST) sdlFlags |= SDL_WINDOW_ALWAYS_ON_TOP;
    return sdlFlags;
}

// The one line a player sees when there is no window: on stderr, with SDL's reason.
static void SayNoWindow(const char *reason)
{
    fprintf(stderr, "cannot open the window: %s\n", reason);
    fflush(stderr);
}

// SDL falls back to its offscreen driver when no display answers (no DISPLAY, or a dead X
// server): a window on no screen anyone can see. Only a driver asked for by name may be one that
// shows nothing. For the reason, SDL is asked for the X11 driver it could not use.
static bool ShowsOnADisplay(void)
{
    const char *driver = SDL_GetCurrentVideoDriver();
    bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    const char *asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!invisible || (asked && SDL_strcasecmp(asked, driver) == 0)) return true;
    char reason[256];
    const char *display = SDL_getenv("DISPLAY");
    SDL_VideoInit("x11");
    SDL_snprintf(reason, sizeof reason, "%s (DISPLAY %s%s%s)", SDL_GetError(),
                 display ? "is \"" : "is not set", display ? display : "", display ? "\"" : "");
    SayNoWindow(reason);
    return false;
}

static bool CreateContext(void)
{
    glContext = SDL_GL_CreateContext(window);
    if (!glContext) {
        printf("WARNING: SDL: Failed to create OpenGL 3.3 context: %s\n", SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window, glContext);
    return true;
}

static void DestroyWindow(void)
{
    if (glContext) SDL_GL_DeleteContext(glContext);
    if (window) SDL_DestroyWindow(window);
    glContext = nullptr;
    window = nullptr;
}

// SDL's video, pads and events, on a display someone can see; false after the one line.
static bool StartSdl(void)
{
    // Pads go by position: SDL's A is the south button whatever the pad prints on it.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    // raylib reads its pads whether or not the window has the focus; SDL by default drops
    // presses while another window has it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        SayNoWindow(SDL_GetError());
        return false;
    }
    if (!ShowsOnADisplay()) {
        SDL_Quit();
        return false;
    }
    return true;
}

// The context the renderer needs, asked for before the window is made.
static void AskForGlContext(void)
{
    TargetSetContextAttributes();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    // 8 bits a channel, alpha included, as raylib's window: the game draws straight into the
    // window, and blending stores alpha there as it does in a render texture. SDL still shows
    // the window opaque: on X11 it picks a visual without alpha for the window, and on Wayland
    // it marks the surface opaque unless told otherwise (said here, not left to a default).
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_SetHint(SDL_HINT_VIDEO_EGL_ALLOW_TRANSPARENCY, "0");
}

static void WarnOfMissingAlpha(void)
{
    int alphaBits = 0;
    SDL_GL_GetAttribute(SDL_GL_ALPHA_SIZE, &alphaBits);
    if (alphaBits < 8) {
        printf("WARNING: DISPLAY: The window has %d alpha bits: its alpha reads back opaque\n", alphaBits);
    }
}

// ---------------------------------------------------------------- window

bool BackendOpenWindow(int width, int height, const char *title, unsigned int flags)
{
    if (!StartSdl()) return false;
    AskForGlContext();
    gameWidth = width;
    gameHeight = height;
    int windowWidth = width, windowHeight = height;
    TargetFitWindow(&windowWidth, &windowHeight);
    window = SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              windowWidth, windowHeight, WindowFlagsFor(flags));
    if (!window) {
        SayNoWindow(SDL_GetError());
        SDL_Quit();
        return false;
    }
    if (!CreateContext() || !GlRendererInit(width, height)) {
        SayNoWindow(SDL_GetError());
        DestroyWindow();
        SDL_Quit();
        return false;
    }
    WarnOfMissingAlpha();
    BackendBeginFrame();  // lays the window out for anything drawn before the first frame
    BackendSetVsync((flags & FLAG_VSYNC_HINT) != 0);
    clockStart = SDL_GetPerformanceCounter();
    printf("INFO: DISPLAY: Window of %dx%d opened, game screen %dx%d\n", windowWidth,
           windowHeight, width, height);
    return true;
}

void BackendCloseWindow(void)
{
    if (!window) return;
    SdlInputShutdown();
    GlRendererShutdown();
    DestroyWindow();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

// The time the page held the program (only ever in the browser) is not the game's time.
double BackendGetTime(void)
{
    Uint64 ticks = SDL_GetPerformanceCounter() - clockStart;
    return (double)ticks / (double)SDL_GetPerformanceFrequency() - TargetHeldSeconds();
}

void BackendSleep(double seconds)
{
    if (seconds <= 0.0) return;
    SDL_Delay((Uint32)(seconds * 1000.0));
}

void BackendSetVsync(bool on)
{
    if (!window) return;
    vsyncAsked = on;
    quickFrames = 0;
    pacing = false;
    // Without swap control (a virtual X server) frames simply run unpaced: worth a word only
    // when sync was asked for.
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0 && on) {
        printf("WARNING: DISPLAY: Failed to enable vertical sync: %s\n", SDL_GetError());
    }
}

// Borderless at the desktop's resolution: no video-mode switch, the picture is letterboxed.
void BackendSetFullscreen(bool on)
{
    if (!window) return;
    if (!TargetSetFullscreen(window, on)) {
        printf("WARNING: DISPLAY: Failed to change fullscreen: %s\n", SDL_GetError());
    }
}

void BackendShowCursor(bool on)
{
    SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE);
}

// ---------------------------------------------------------------- frame

// The drawable is read once a frame, as the frame begins (a window minimised to nothing counts
// as the game's size), so that the whole frame is drawn for one layout.
void BackendBeginFrame(void)
{
    if (!window) return;
    int drawableWidth = 0, drawableHeight = 0;
    SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    GlRendererBeginFrame(drawableWidth, drawableHeight);
}

// The display's refresh period in seconds; 60 Hz where the display does not say.
static double RefreshPeriod(void)
{
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) {
        return 1.0 / 60.0;
    }
    return 1.0 / mode.refresh_rate;
}

// With vertical sync on, a swap that waits for the display never lets frames end more often
// than once a refresh period. After PACE_AFTER_FRAMES frames in a row that each ended within
// nine tenths of a period, the swap is taken not to wait, and from then on (until vertical sync
// is switched again) each frame sleeps until a period after the previous frame's deadline: the
// deadlines keep the average pace exact although a sleep is in whole milliseconds. A frame that
// overruns its deadline by a period starts the deadlines afresh rather than hurrying to catch up.
static void PaceFrame(void)
{
    double period = RefreshPeriod();
    double now = BackendGetTime();
    if (!pacing) {
        quickFrames = (now - lastFrameEnd < 0.9 * period) ? quickFrames + 1 : 0;
        pacing = quickFrames >= PACE_AFTER_FRAMES;
        nextDeadline = lastFrameEnd;
    }
    if (pacing) {
        nextDeadline += period;
        if (now > nextDeadline + period) nextDeadline = now;
        BackendSleep(nextDeadline - now);
        now = BackendGetTime();
    }
    lastFrameEnd = now;
}

void BackendPresent(void)
{
    if (!window) return;
    GlRendererPresent(window);
    if (vsyncAsked && presentWaits) PaceFrame();
    TargetYieldFrame();
}

void BackendFinishUnshown(void)
{
    if (window) GlRendererFinishUnshown();
}

void BackendSetPresentWait(bool wait)
{
    presentWaits = wait;
    pacing = false;    // the deadlines start afresh when the pace comes back
    quickFrames = 0;
}

void BackendKeepWindowPixels(bool keep)
{
    if (window) GlRendererKeepWindowPixels(keep);
}

bool BackendReadWindowPixels(Image *out)
{
    if (!window || !out) return false;
    void *pixels = malloc((size_t)gameWidth * gameHeight * 4);
    if (!pixels) return false;
    if (!GlRendererReadScreen(pixels)) {
        free(pixels);
        return false;
    }
    out->data = pixels;
    out->width = gameWidth;
    out->height = gameHeight;
    out->mipmaps = 1;
    out->format = PIXELFORMAT_UNCOMPRESSED_R8G8B8A8;
    return true;
}
