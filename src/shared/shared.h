// shared.h — what every part of the game shares: the screen's geometry, the title menu, the
// game-flow values, the top score and the initials being typed, the frame values (timing, ramps,
// banner timer, phase tickers), the camera, the textures and fonts and where assets are found,
// and the event log. It lives in shared/, below the shell, entities/, sand/, screens/ and
// sound/, and includes none of them, so that no folder's headers loop back to another's.
//
// Every value here is a plain global listed once in GAME_STATE below, with its start value, the
// reset that puts it back, and the fingerprint part that hashes it (or why none does). Their
// definitions, the plain resets and the recording fingerprint are all made from that list
// (game_state.cpp here, shell/recording_state.cpp). Start-up, the frame loop and the program
// around the game are in shell/shell.h, for the shell alone; AssetPath and StartGameOver,
// declared here, are the shell's (install_layout.cpp, game_over.cpp).
#ifndef SHARED_SHARED_H
#define SHARED_SHARED_H

#include "raylib.h"

#include "shared/event_log.h"

// ------------------------------------------------------------------ screen

// The game's screen: every frame is composed at this size and centred on this point, whatever
// the window's size.
constexpr int SCREEN_WIDTH = 1280;
constexpr int SCREEN_HEIGHT = 1024;
constexpr float SCREEN_CENTRE_X = 640.0f;
constexpr float SCREEN_CENTRE_Y = 512.0f;

// ------------------------------------------------------------------ game flow

// GameMode values. 1 is never used, so "GameMode >= MODE_PLAY" means play, summary or initials.
enum {
    MODE_TITLE = 0,
    MODE_PLAY = 2,
    MODE_SUMMARY = 3,
    MODE_INITIALS = 4
};

// The title menu, top to bottom: M(entry, its text, what confirming it does). The title page
// draws the texts in this order and the game flow acts on the chosen entry's action; an entry
// added here is drawn, reachable with up and down, and acted on with no other change.
#define TITLE_MENU(M)                                 \
    M(MENU_START_GAME, "START GAME", PLAY_GAME)       \
    M(MENU_TUTORIAL, "TUTORIAL", PLAY_TUTORIAL)       \
    M(MENU_EXIT, "EXIT", LEAVE_GAME)

#define TITLE_MENU_ENTRY(entry, text, action) entry,
enum { TITLE_MENU(TITLE_MENU_ENTRY) MENU_COUNT };
#undef TITLE_MENU_ENTRY

enum class MenuAction { PLAY_GAME, PLAY_TUTORIAL, LEAVE_GAME };

struct TitleMenuItem {
    const char *text;
    MenuAction action;
};

#define TITLE_MENU_ITEM(entry, text, action) TitleMenuItem{ text, MenuAction::action },
inline constexpr TitleMenuItem TITLE_MENU_ITEMS[MENU_COUNT] = { TITLE_MENU(TITLE_MENU_ITEM) };
#undef TITLE_MENU_ITEM

// What the summary page shows: the run's counters and final score, copied once when a game
// ends so that the page does not change while it is shown.
struct SummaryRecord {
    int containersLaunched;
    int enemiesShot;
    int enemiesEscaped;
    int yoBlocksShot;
    int score;
};

// ------------------------------------------------------------------ top score and initials

// The initials being typed after a beaten top score; the initials page draws it.
struct InitialsEntryRecord {
    int cursor;                  // 0..2 while typing (3 once the last letter is typed)
    unsigned char letters[3];    // ASCII 'A'..'Z', '0'..'9', or 0 for an empty position
    int cursorHidden;            // the blinking cursor is hidden (a flag)
    int blinkFrames;             // drawn frames since the cursor last blinked
};

typedef char InitialsText[4];    // three initials and a terminating 0

// ------------------------------------------------------------------ the game-state list

// Which reset puts a value back to its start value (each is called by the new-game reset), or
// KEPT for a value no reset touches.
enum class StateReset { FLOW_STATE, TOP_SCORE, FRAME_LOOP, FRAME_DRAW, KEPT };

// Which part of the recording fingerprint hashes a value, or NONE for a value left out on
// purpose, whose reason the list gives.
enum class StatePart { FLOW, SCORE, NONE };

// V(type, name, reset, start value, fingerprint part, why it is left out) for every value of the
// game state. A start value with a comma in it is written in parentheses. A value with part NONE
// must give its reason; a hashed one gives "". A value added here is declared, defined, put back
// by its reset and hashed with no other change; recording_state_test.cpp checks each of its bytes.
#define GAME_STATE(V)                                                                           \
    /* screen: set once the window is open, read by the shader uniforms alone */                \
    V(float, ScreenAspect, KEPT, 1.25f, NONE,                                                   \
      "width / height of the screen, 1.25: set at start-up, read by the shaders alone")         \
    V(Vector2, ScreenSize, KEPT, (Vector2{ (float)SCREEN_WIDTH, (float)SCREEN_HEIGHT }), NONE,  \
      "the window's size in pixels: set at start-up from the window, read by the shaders alone") \
                                                                                                \
    /* game flow */                                                                             \
    V(int, GameMode, FLOW_STATE, MODE_TITLE, FLOW, "")        /* MODE_*: what RunFrame runs */  \
    V(int, MenuChoice, FLOW_STATE, MENU_START_GAME, FLOW, "") /* title menu: MENU_* */          \
    V(unsigned char, TutorialMode, FLOW_STATE, 0, FLOW, "")   /* 1: tutorial script per frame */ \
    V(int, TutorialChosen, FLOW_STATE, 0, FLOW, "")   /* 1: this run is the tutorial */         \
    V(int, UseGamepad, KEPT, 0, FLOW, "")             /* 1: gamepad 0, 0: keyboard */           \
    V(unsigned char, GameOver, FLOW_STATE, 0, FLOW, "")       /* set when the run has ended */  \
    V(unsigned char, EndingStarted, FLOW_STATE, 0, FLOW, "")  /* the game-over ending began */  \
    V(SummaryRecord, Summary, KEPT, {}, SCORE, "")    /* copied when a game ends */             \
                                                                                                \
    /* top score and the initials being typed */                                                \
    V(int, TopScore, TOP_SCORE, 666, SCORE, "")       /* 666 after a reset, then the file's */  \
    V(InitialsText, TopInitials, TOP_SCORE, {}, SCORE, "")    /* the holder's initials */       \
    V(InitialsEntryRecord, InitialsEntry, TOP_SCORE, {}, FLOW, "")                              \
                                                                                                \
    /* frame timing and the play clock */                                                       \
    V(float, FrameTime, FRAME_LOOP, 0.0f, FLOW, "")   /* seconds: this frame's GetFrameTime */  \
    V(float, FrameRatio, FRAME_LOOP, 1.0f, FLOW, "")  /* FrameTime / (1/60 s) */                \
    V(float, StepCarry, FRAME_LOOP, 0.0f, FLOW, "")   /* step fraction carried, [0, 1) */       \
    V(int, StepsThisFrame, FRAME_LOOP, 0, FLOW, "")   /* whole update steps this frame */       \
    V(float, PlayTicks, FRAME_LOOP, 0.0f, FLOW, "")   /* 1/60 s units since the reset */        \
    V(int, ClockMinutes, FRAME_LOOP, 0, FLOW, "")     /* whole minutes of PlayTicks, in play */ \
                                                                                                \
    /* ramps: a value and its per-step change; a rate of 0 holds it, reaching 0 or 1 stops it */ \
    V(float, FadeAlpha, FRAME_LOOP, 0.0f, FLOW, "")   /* the full-screen fade, 0..1 */          \
    V(float, FadeRate, FRAME_LOOP, 0.0f, FLOW, "")                                              \
    V(Color, FadeColor, FRAME_LOOP, BLACK, FLOW, "")  /* the fade rectangle's colour */         \
    V(float, MosaicAmount, FRAME_LOOP, 0.0f, FLOW, "") /* the mosaic pass, 0..1 (0: none) */    \
    V(float, MosaicRate, FRAME_LOOP, 0.0f, FLOW, "")                                            \
    V(float, TimeScale, FRAME_LOOP, 1.0f, FLOW, "")   /* factor on update steps, 0..1 */        \
    V(float, TimeScaleRate, FRAME_LOOP, 0.0f, FLOW, "")                                         \
                                                                                                \
    /* the container banner's timer */                                                          \
    V(int, BannerKind, FRAME_LOOP, -1, FLOW, "")      /* which banner, -1: none */              \
    V(int, BannerAge, FRAME_LOOP, 0, FLOW, "")        /* steps since it started */              \
    V(int, BannerDuration, FRAME_LOOP, 0, FLOW, "")   /* steps it lasts */                      \
    V(float, BannerFadeInEnd, FRAME_LOOP, 0.0f, FLOW, "")     /* age when fully faded in */     \
    V(float, BannerFadeOutStart, FRAME_LOOP, 0.0f, FLOW, "")  /* age when it fades out */       \
                                                                                                \
    /* phase tickers, advanced each update step */                                              \
    V(float, PulsePhase, FRAME_LOOP, 1.0f, FLOW, "")  /* degrees, +4, wraps above 360 */        \
    V(float, FastPhase, FRAME_LOOP, 1.0f, FLOW, "")   /* degrees, +8, wraps above 360 */        \
    V(float, WarningScroll, FRAME_LOOP, 1.0f, FLOW, "") /* pixels, +1, wraps above 32 */        \
    V(float, CloudScroll, FRAME_LOOP, 1.0f, FLOW, "") /* pixels, +2, wraps at 1024 */           \
    V(float, AuraSpin, FRAME_LOOP, 1.0f, FLOW, "")    /* degrees, +2, wraps at 360 */           \
    V(float, TitleSpinA, FRAME_LOOP, 1.0f, FLOW, "")  /* degrees, +1.5, wraps at 360 */         \
    V(float, TitleSpinB, FRAME_LOOP, 1.0f, FLOW, "")  /* degrees, +0.5, wraps at 360 */         \
                                                                                                \
    /* camera and CRT pass */                                                                   \
    V(Camera2D, SceneCamera, FRAME_DRAW, (Camera2D{ { SCREEN_CENTRE_X, SCREEN_CENTRE_Y },       \
      { SCREEN_CENTRE_X, SCREEN_CENTRE_Y }, 0.0f, 1.0f }), FLOW, "") /* offset: centre + shake */ \
    V(int, ShakeTimer, FRAME_DRAW, 0, FLOW, "")       /* displayed frames of shake left */      \
    V(unsigned char, CrtEnabled, FRAME_DRAW, 1, FLOW, "") /* 1: the CRT shader copies out */    \
                                                                                                \
    /* assets: loaded once at start-up from files, never changed by play */                     \
    GAME_ASSETS(V, Texture2D, TitleTexture)       /* title screen logo */                       \
    GAME_ASSETS(V, Texture2D, TitleBackground)    /* title screen background */                 \
    GAME_ASSETS(V, Texture2D, SummaryBackground)  /* summary and initials screens */            \
    GAME_ASSETS(V, Texture2D, TitleEmoji1)        /* title screen orbiting pictures */          \
    GAME_ASSETS(V, Texture2D, TitleEmoji2)                                                      \
    GAME_ASSETS(V, Texture2D, TitleEmoji3)                                                      \
    GAME_ASSETS(V, Texture2D, TitleEmoji4)                                                      \
    GAME_ASSETS(V, Texture2D, SpriteSheet)        /* every entity's default texture */          \
    GAME_ASSETS(V, Texture2D, BoxTexture)         /* message boxes */                           \
    GAME_ASSETS(V, Texture2D, CloudTexture)       /* the cloud band (wraps by repeating) */     \
    GAME_ASSETS(V, Texture2D, BinFrame)           /* frames of the three bins */                \
    GAME_ASSETS(V, Texture2D, BinPicture)         /* inside the bins, and the container */      \
    GAME_ASSETS(V, Texture2D, AuraTexture)        /* turning aura around brown bombers */       \
    GAME_ASSETS(V, Texture2D, StarTexture)        /* playfield backdrop */                      \
    GAME_ASSETS(V, Texture2D, StripeTexture)      /* WARNING banner stripes */                  \
    GAME_ASSETS(V, Font, MainFont)                /* ticker, banners, message boxes */          \
    GAME_ASSETS(V, Font, SquareFont)              /* through HelpFont only */                   \
    GAME_ASSETS(V, Font, BuckFont)                /* loaded and kept */                         \
    GAME_ASSETS(V, Font, SpareFont)               /* loaded and kept */                         \
    /* role fonts: plain copies sharing the loaded fonts' textures and glyphs */                \
    GAME_ASSETS(V, Font, HudFont)                 /* copy of MainFont */                        \
    GAME_ASSETS(V, Font, MenuFont)                /* copy of MainFont */                        \
    GAME_ASSETS(V, Font, HelpFont)                /* copy of SquareFont */                      \
    GAME_ASSETS(V, Font, SummaryFont)             /* copy of MainFont */                        \
    GAME_ASSETS(V, Font, InitialsFont)            /* copy of MainFont */

// A texture or font of the assets: empty until loaded, kept by every reset, left out of the
// fingerprint since it comes from the asset files alone and the backends number GPU objects
// differently.
#define GAME_ASSETS(V, type, name) \
    V(type, name, KEPT, {}, NONE, "an asset: loaded once from its file, GPU ids differ by backend")

#define GAME_STATE_DECLARATION(type, name, reset, start, part, why) extern type name;
GAME_STATE(GAME_STATE_DECLARATION)
#undef GAME_STATE_DECLARATION

// ------------------------------------------------------------------ the resets (game_state.cpp)

// Each puts its values of the list back to their start values; the new-game reset calls them all.
// ResetFlowState: MODE_TITLE with START GAME chosen, no tutorial, the run not over (UseGamepad
// and Summary are kept).
void ResetFlowState(void);
// ResetTopScore: TopScore back to 666, TopInitials and the initials entry cleared.
void ResetTopScore(void);
// ResetFrameLoop: frame timing and the play clock to 0 (FrameRatio 1), the fade, mosaic and
// time-scale ramps at rest (TimeScale 1, FadeColor BLACK), no banner, every phase ticker 1.0.
// The hotkey latches are never reset.
void ResetFrameLoop(void);
// ResetFrameDraw: the camera still and centred (rotation 0, zoom 1), no shake, the CRT pass on.
void ResetFrameDraw(void);

// ------------------------------------------------------------------ the ending (shell/game_over.cpp)

// Fade, slow motion and mosaic toward the end of the run, with its two sounds; called by the bins
// when they stay covered past the countdown.
void StartGameOver(void);

// ------------------------------------------------------------------ assets (shell/install_layout.cpp)

// Every asset path goes through here: "gfx/x.png" as given, or under the asset folder.
// The answer lives until four more calls.
const char *AssetPath(const char *relative);

#endif // SHARED_SHARED_H
