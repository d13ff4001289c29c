// shared.h — what the shell shares with the whole game: the screen's geometry, the game-flow
// values, the top score and the initials being typed, the frame values (timing, ramps, banner
// timer, phase tickers), the camera, the textures and fonts and where assets are found, and the
// event log. entities/, sand/, screens/ and sound/ include this and no other header of the shell.
//
// Every value here is a plain global defined in the .cpp named above its group; each group's
// reset is called by the new-game reset. Start-up, the frame loop and the program around the
// game are in shell.h, for the shell alone.
#ifndef SHELL_SHARED_H
#define SHELL_SHARED_H

#include "raylib.h"

#include "shell/event_log.h"

// ------------------------------------------------------------------ screen (program_main.cpp)

// The game's screen: every frame is composed at this size and centred on this point, whatever
// the window's size.
constexpr int SCREEN_WIDTH = 1280;
constexpr int SCREEN_HEIGHT = 1024;
constexpr float SCREEN_CENTRE_X = 640.0f;
constexpr float SCREEN_CENTRE_Y = 512.0f;

extern float ScreenAspect;             // width / height of the screen, 1.25
extern Vector2 ScreenSize;             // screen width and height in pixels, as floats

// ------------------------------------------------------------------ game flow values (flow_state.cpp)

// GameMode values. 1 is never used, so "GameMode >= MODE_PLAY" means play, summary or initials.
enum {
    MODE_TITLE = 0,
    MODE_PLAY = 2,
    MODE_SUMMARY = 3,
    MODE_INITIALS = 4
};

extern int GameMode;                  // MODE_*: what RunFrame updates and draws
extern int MenuChoice;                // title menu: MENU_*

// The title menu's entries, top to bottom.
enum {
    MENU_START_GAME = 0,
    MENU_TUTORIAL = 1,
    MENU_EXIT = 2
};
extern unsigned char TutorialMode;    // 1: the tutorial script runs once per frame
extern int TutorialChosen;            // 1: the current run is the tutorial (read at its end)
extern int UseGamepad;                // 1: player input from gamepad 0, 0: keyboard; never reset
extern unsigned char GameOver;        // set when the run has ended
extern unsigned char EndingStarted;   // set when the game-over ending begins

// What the summary page shows: the run's counters and final score, copied once when a game
// ends so that the page does not change while it is shown.
struct SummaryRecord {
    int containersLaunched;
    int enemiesShot;
    int enemiesEscaped;
    int yoBlocksShot;
    int score;
};

extern SummaryRecord Summary;

// Called by the new-game reset: MODE_TITLE with START GAME chosen, no tutorial, the run not
// over. UseGamepad is kept.
void ResetFlowState(void);

// ------------------------------------------------------------------ top score and initials (top_score.cpp)

// The initials being typed after a beaten top score; the initials page draws it.
struct InitialsEntryRecord {
    int cursor;                  // 0..2 while typing (3 once the last letter is typed)
    unsigned char letters[3];    // ASCII 'A'..'Z', '0'..'9', or 0 for an empty position
    int cursorHidden;            // the blinking cursor is hidden (a flag)
    int blinkFrames;             // drawn frames since the cursor last blinked
};

extern int TopScore;                   // the best score so far: 666 after a reset, then the file's
extern char TopInitials[4];            // the holder's three initials and a terminating 0
extern InitialsEntryRecord InitialsEntry;

// TopScore back to 666, TopInitials and the initials entry cleared. Called by the new-game reset.
void ResetTopScore(void);

// ------------------------------------------------------------------ frame values (frame_loop.cpp)

extern float FrameTime;          // seconds: GetFrameTime of the current frame
extern float FrameRatio;         // FrameTime / (1/60 s), kept from frame to frame
extern float StepCarry;          // fraction of an update step carried to the next frame, [0, 1)
extern int StepsThisFrame;       // whole update steps run in the current frame
extern float PlayTicks;          // 1/60-second units of real time since the last new-game reset
extern int ClockMinutes;         // whole minutes of PlayTicks, updated in MODE_PLAY only

// Ramps: a value and its per-step change; a rate of 0 holds the value, reaching 0 or 1 stops it.
extern float FadeAlpha;          // alpha of the full-screen fade rectangle, 0..1
extern float FadeRate;           // per step
extern Color FadeColor;          // colour of the fade rectangle (BLACK)
extern float MosaicAmount;       // strength of the mosaic pass, 0..1 (0: no pass)
extern float MosaicRate;         // per step
extern float TimeScale;          // factor on update steps per frame, 0..1, normally 1
extern float TimeScaleRate;      // per step

// Container banner timer.
extern int BannerKind;           // which banner, -1: none
extern int BannerAge;            // steps since the banner started
extern int BannerDuration;       // steps the banner lasts
extern float BannerFadeInEnd;    // age in steps at which the banner is fully faded in
extern float BannerFadeOutStart; // age in steps from which it fades out

// Phase tickers, advanced each update step; 1.0 at start and after every new-game reset.
extern float PulsePhase;         // degrees, +4 per step, wraps above 360
extern float FastPhase;          // degrees, +8 per step, wraps above 360
extern float WarningScroll;      // pixels, +1 per step, wraps above 32
extern float CloudScroll;        // pixels, +2 per step, wraps at 1024
extern float AuraSpin;           // degrees, +2 per step, wraps at 360
extern float TitleSpinA;         // degrees, +1.5 per step, wraps at 360
extern float TitleSpinB;         // degrees, +0.5 per step, wraps at 360

// Called by the new-game reset: frame timing and the play clock to 0 (FrameRatio 1), the fade,
// mosaic and time-scale ramps at rest (TimeScale 1, FadeColor BLACK), no banner, every phase
// ticker 1.0. The hotkey latches are never reset.
void ResetFrameLoop(void);

// ------------------------------------------------------------------ camera and CRT pass (frame_draw.cpp)

extern Camera2D SceneCamera;     // offset (640, 512) plus the frame's shake, target (640, 512)
extern int ShakeTimer;           // displayed frames of camera shake left
extern unsigned char CrtEnabled; // 1: the copy to the window goes through the CRT shader

// Called by the new-game reset: the camera still and centred (rotation 0, zoom 1), no shake,
// the CRT pass on again.
void ResetFrameDraw(void);

// ------------------------------------------------------------------ assets (assets.cpp, install_layout.cpp)

extern Texture2D TitleTexture;       // title screen logo
extern Texture2D TitleBackground;    // title screen background
extern Texture2D SummaryBackground;  // summary and initials screens
extern Texture2D TitleEmoji1;        // title screen orbiting pictures
extern Texture2D TitleEmoji2;
extern Texture2D TitleEmoji3;
extern Texture2D TitleEmoji4;
extern Texture2D SpriteSheet;        // every entity's default texture
extern Texture2D BoxTexture;         // message boxes
extern Texture2D CloudTexture;       // scrolling cloud band (wraps by repeating)
extern Texture2D BinFrame;           // frames of the three bins
extern Texture2D BinPicture;         // picture inside the bins, and the launched container
extern Texture2D AuraTexture;        // turning aura around brown bombers
extern Texture2D StarTexture;        // playfield backdrop
extern Texture2D StripeTexture;      // WARNING banner stripes (wraps by repeating)

extern Font MainFont;                // ticker, banners, message boxes
extern Font SquareFont;              // through HelpFont only
extern Font BuckFont;                // loaded and kept
extern Font SpareFont;               // loaded and kept
// Role fonts: plain copies sharing the loaded fonts' textures and glyphs.
extern Font HudFont;                 // copy of MainFont
extern Font MenuFont;                // copy of MainFont
extern Font HelpFont;                // copy of SquareFont
extern Font SummaryFont;             // copy of MainFont
extern Font InitialsFont;            // copy of MainFont

// Every asset path goes through here: "gfx/x.png" as given, or under the asset folder.
// The answer lives until four more calls.
const char *AssetPath(const char *relative);

#endif // SHELL_SHARED_H
