// shell.h — the game shell: start-up and frame loop, the game-flow values, frame composition and
// shaders, the asset catalogue and the event log.
//
// Every value here is a plain global defined in the .cpp named above its group. RunFrame is the
// only place where time advances; the game flow's wait loops call it once per displayed frame.
#ifndef SHELL_H
#define SHELL_H

#include "raylib.h"

#include "shell/event_log.h"

#include <signal.h>
#include <stdio.h>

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

// ------------------------------------------------------------------ game flow (game_flow.cpp)

// Called once by ProgramMain: title menu, runs and their ends, round and round; returns when
// EXIT is confirmed in the title menu.
void RunGameFlow(void);

// Called by RunGameFlow before every title screen, the first included: every per-run value back
// to its start (UseGamepad, hotkey latches, window state, random generator and assets are kept).
void NewGameReset(void);

// Called by RunGameFlow once GameOver is seen: undoes the ending, then for a game (not the
// tutorial) shows the summary and, after a beaten top score, runs the initials entry.
void RunEndOfRun(void);

// Called by RunEndOfRun: the run's counters and Score into Summary.
void SnapshotSummary(void);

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

// Called by the game flow right after each new-game reset: "user.dat" (ReadTopScoreFile) into
// TopScore and TopInitials. False, with both unchanged, when the file cannot be
// opened or holds fewer than 7 bytes (logged unless the file is simply missing).
bool ReadTopScore(void);

// Called after a successful ReadTopScore: the banner text from TopScore and TopInitials, and
// entry 5 of TickerTexts pointed at it.
void FormatTopScoreBanner(void);

// Called by the end of a game whose Score beats TopScore: GameMode MODE_INITIALS, three initials
// typed, a two-second pause, then WriteTopScore, unless "user.dat" holds at least Score by then
// (another copy of the game saved it meanwhile).
void RunInitialsEntry(void);

// Called by RunInitialsEntry: InitialsEntry's letters and Score into "user.dat" (SaveTopScoreFile).
// A failure is logged and leaves the old file; the game goes on.
void WriteTopScore(void);

// Called by RunInitialsEntry once per frame: the first of A..Z, then 0..9, pressed this frame,
// as its ASCII code; 0 when none.
int ReadInitialKey(void);

// ------------------------------------------------------------------ start-up (program_main.cpp)

// The game's screen: every frame is composed at this size and centred on this point, whatever
// the window's size.
constexpr int SCREEN_WIDTH = 1280;
constexpr int SCREEN_HEIGHT = 1024;
constexpr float SCREEN_CENTRE_X = 640.0f;
constexpr float SCREEN_CENTRE_Y = 512.0f;

extern RenderTexture2D SceneTarget;    // 1280 x 1024: every frame is composed here
extern RenderTexture2D ScratchTarget;  // 1280 x 1024: the mosaic pass filters through it
extern float ScreenAspect;             // width / height of the screen, 1.25
extern Vector2 ScreenSize;             // screen width and height in pixels, as floats

// The program's entry, called by main; returns 0 when the game flow returns.
int ProgramMain(int argc, char **argv);

// ------------------------------------------------------------------ termination (termination.cpp)

extern volatile sig_atomic_t TerminationRequested;   // set by SIGTERM, SIGINT or SIGHUP

// Called first by ProgramMain, before the window opens: SIGPIPE ignored; SIGTERM, SIGINT and
// SIGHUP set TerminationRequested and start the watchdog, which ends the process with status 0
// a second later if the main thread has not.
void InstallTerminationHandlers(void);

// Called by RunFrame and between the start-up's loading phases: exit(0) once a termination was
// requested (the exit handler closes the log and the window).
void ExitIfTerminationRequested(void);

// Called around the top-score save: the watchdog lets a save under way finish (up to a second).
void HoldTermination(void);
void ReleaseTermination(void);

// ------------------------------------------------------------------ command line (options.cpp)

// What the command line asked for beyond the plain game (all empty without arguments).
struct ProgramOptions {
    const char *recordPath;   // --record FILE: the run is recorded there
    const char *replayPath;   // --replay FILE, or the checker's FILE: the recorded run is replayed
    int picturesEvery;        // --pictures-every N: the replay saves every Nth frame; 0: none
    const char *assetsPath;   // checker's --assets DIR; nullptr: found as the game finds them
    int stateAtFrame = -1;    // checker's --state-at FRAME; -1: never
    bool quiet;               // checker's --quiet
};

// Whose command line an option belongs to: the game's or the replay checker's (briskvane-replay).
enum {
    PROGRAM_GAME = 1,
    PROGRAM_CHECKER = 2
};

extern ProgramOptions Options;

// ParseOptions answers OPTIONS_CONTINUE to start the game, or the status to exit with at once.
constexpr int OPTIONS_CONTINUE = -1;

// Called first by ProgramMain: fills Options; --help and --version print and answer 0, an
// unknown argument or a missing value is one line on standard error and answers 2.
int ParseOptions(int argc, char **argv);

// The same for the replay checker: its options and the one FILE it replays; none given is refused.
int ParseCheckerOptions(int argc, char **argv);

// The program's --help: its usage, then a line for each of its options in the table.
void PrintHelp(FILE *out, int program);

// The project's version, "1.0.0" style, as the build gives it.
const char *GameVersion(void);

// ------------------------------------------------------------------ the assets' folder (install_layout.cpp)

// Called by ProgramMain after the command line: true when the running program is installed (its
// assets in PREFIX/share/briskvane beside PREFIX/games or PREFIX/bin, where it runs from), its
// assets then opened from there; anywhere else they are opened as named, in the working folder.
bool UseInstalledAssets(void);

// The piece of UseInstalledAssets that takes the executable's path; for the tests.
bool FindInstalledAssets(const char *executable);

// Called by the replay checker: the assets in the working folder, else installed beside the
// program, else in the build's run folder beside it (false when none holds them);
// UseAssetFolder takes the folder named on its command line (false when it holds none).
bool FindCheckerAssets(void);
bool UseAssetFolder(const char *folder);

// Whether folder holds gfx/, shaders/ and sfx/.
bool HoldsAssets(const char *folder);

// Every asset path goes through here: "gfx/x.png" as given, or under the asset folder.
// The answer lives until four more calls.
const char *AssetPath(const char *relative);

// Back to assets and files in the working folder (ResetPlayerFiles included); for the tests.
void ResetInstallLayout(void);

// ------------------------------------------------------------------ the player's files (player_files.cpp)

// Called by ProgramMain once the assets are found, before anything is read or made: the start
// folder and the data folder decided for the whole run, by absolute path. The data folder is the
// start folder, or, installed, the one ChooseDataFolder names. Nothing is made here.
void SettlePlayerFiles(bool installed);

// $XDG_DATA_HOME/briskvane (an absolute XDG_DATA_HOME only), else $HOME/.local/share/briskvane,
// else the same under the account's home; false when none names a folder.
bool ChooseDataFolder(char *folder, size_t size);

// Called by ProgramMain for the modes that keep the player's files (play, --record), after the
// command line's files were accepted: an installed game's data folder made (0700) and checked
// writable. False, after one line on standard error, when it cannot be.
bool MakeDataFolder(void);

// "user.dat" or "__LOG.txt" in the data folder; a name on the command line in the folder the
// player started in (an absolute one as given); name under folder. Each answer lives until four
// more calls of any of them; before SettlePlayerFiles the names are answered as given.
const char *PlayerFilePath(const char *name);
const char *StartFolderPath(const char *name);
const char *FolderPath(const char *folder, const char *name);

// Called by the top-score save before it writes: an installed game's data folder, deleted while
// the game ran, is made again and the log reopened there.
void KeepDataFolder(void);

// Names back to the working folder's; for the tests.
void ResetPlayerFiles(void);

// ------------------------------------------------------------------ where the top score is kept (top_score_file.cpp)

constexpr int TOP_SCORE_BYTES = 7;   // three initials, then the score, big-endian

// The one reader of "user.dat", for every mode: its first bytes (up to seven) into bytes, and
// their count; -1 when there is nothing to read, *refusal (when given) then saying why as
// OpenRegularFile does (FILE_OPEN_FAILED with errno ENOENT: no such file).
int ReadTopScoreFile(unsigned char bytes[TOP_SCORE_BYTES], int *refusal);

// The one writer: the seven bytes replace "user.dat" through a temporary file. A failure is
// logged and leaves the old file; false then.
bool SaveTopScoreFile(const unsigned char bytes[TOP_SCORE_BYTES]);

// Called by a replay before its run: from now on the top score is read from and saved to memory,
// starting as the recorded bytes (length -1: there was no file). KeepTopScoreOnDisk undoes it.
void KeepTopScoreInMemory(const unsigned char *bytes, int length);
void KeepTopScoreOnDisk(void);

// The start-up's two halves, as ProgramMain takes them; tests, tools and benchmarks open the
// game through the same calls. The audio device, the cursor, the exit key and the log are
// ProgramMain's own steps between the two.
// The window (vertical sync asked, 1280 x 1024, the given title), SceneTarget and ScratchTarget,
// ScreenAspect and ScreenSize.
void OpenWindowAndTargets(const char *title);
// Textures, fonts, shaders, the sound bank, then the animation tables; needs the window.
void LoadAssets(void);

// Registered with atexit: closes the log, then the window.
void ShutDown(void);

// ------------------------------------------------------------------ frame loop (frame_loop.cpp)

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

// Hotkey latches: set by a toggle, cleared by the next frame without a press.
extern unsigned char VsyncKeyLatch;       // F10
extern unsigned char CrtKeyLatch;         // F2
extern unsigned char FullscreenKeyLatch;  // F3

// One displayed frame: hotkeys, update steps, play clock, drawing. Called by the game flow's
// wait loops and nowhere else. The window's close button ends the process here with status 0.
void RunFrame(void);

// Called by the new-game reset: frame timing and the play clock to 0 (FrameRatio 1), the fade,
// mosaic and time-scale ramps at rest (TimeScale 1, FadeColor BLACK), no banner, every phase
// ticker 1.0. The hotkey latches are never reset.
void ResetFrameLoop(void);

// Called by RunFrame only.
void RunUpdateSteps(void);
void UpdatePlayClock(void);

// Called once per update step, right after the sprite-animation step.
void StepGlobalTickers(void);

// ------------------------------------------------------------------ frame composition (frame_draw.cpp)

extern Camera2D SceneCamera;     // offset (640, 512) plus the frame's shake, target (640, 512)
extern int ShakeTimer;           // displayed frames of camera shake left
extern unsigned char CrtEnabled; // 1: the copy to the window goes through the CRT shader

// Called by the new-game reset: the camera still and centred (rotation 0, zoom 1), no shake,
// the CRT pass on again.
void ResetFrameDraw(void);

// One composed frame for the given GameMode, called once per displayed frame by RunFrame.
void DrawFrame(int mode);

// Filters SceneTarget in place through ScratchTarget; called by DrawFrame while MosaicAmount > 0.
void ApplyMosaic(void);

// ------------------------------------------------------------------ shaders (shaders.cpp)

extern Shader WaveShader;        // loaded and clocked; no pass applies it
extern Shader MosaicShader;      // the game-over mosaic pass
extern Shader ScrollShader;      // loaded; no pass applies it
extern Shader CrtShader;         // the copy to the window
extern float WaveTime;           // seconds of shader time since start, never reset
extern float MosaicSize;         // the value last given to "mosaic_size"

// Uniform locations, looked up once at load (-1 where a shader lacks the uniform).
extern int WaveSecondsLoc, WaveFreqXLoc, WaveFreqYLoc, WaveAmpXLoc, WaveAmpYLoc;
extern int WaveSpeedXLoc, WaveSpeedYLoc, WaveSizeLoc;
extern int MosaicSizeLoc, MosaicAspectLoc;
extern int ScrollOffsetXLoc, ScrollOffsetYLoc;
extern int CrtSizeLoc;

// Called once at start-up, after the fonts: the four shaders with their once-only values.
void LoadShaders(void);

// The first call of every update step: the wave clock and the mosaic strength.
void UpdateShaderClocks(void);

// ------------------------------------------------------------------ assets (assets.cpp)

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

// Called once by start-up, textures first, before any frame is drawn.
void LoadTextures(void);
void LoadFonts(void);

#endif // SHELL_H
