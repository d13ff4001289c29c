// shell.h — the program around the game, for the shell's own files: start-up and shut-down, the
// command line, termination, the assets' folder and the player's files, the game flow and the
// keeping of the top score, the frame loop, frame composition and shaders. The recordings are in
// recording.h; what the shell shares with the rest of the game is in shared.h, included here.
//
// Every value here is a plain global defined in the .cpp named above its group. RunFrame is the
// only place where time advances; StepGame, the game flow's step, calls it once per displayed
// frame.
#ifndef SHELL_H
#define SHELL_H

#include "shared/shared.h"

#include <signal.h>
#include <stdio.h>

// ------------------------------------------------------------------ game flow (game_flow.cpp)

// The waits of the flow, in the order a game goes through them.
enum {
    FLOW_TITLE,            // the title menu, until a choice is confirmed at its release
    FLOW_FADE_OUT,         // the fade to black after the choice
    FLOW_FADE_IN,          // the run's fade in from black
    FLOW_PLAY,             // the run, until GameOver
    FLOW_SUMMARY_SETTLE,   // the summary fades in and the fire held from the run is let go
    FLOW_SUMMARY_WAIT,     // until a fresh press of fire
    FLOW_SUMMARY_RELEASE,  // until that press is let go
    FLOW_INITIALS_OPEN,    // the initials page's first frame, and on while SPACE is held
    FLOW_INITIALS_TYPE,    // until the third initial is typed
    FLOW_INITIALS_PAUSE,   // the two-second pause after it
    FLOW_INITIALS_LAST,    // the page's last frame, then the save
    FLOW_ENDED             // EXIT confirmed and faded out: the program ends
};

// Where the flow stands between two frames: the game state of the flow itself.
extern int FlowStage;          // FLOW_*
extern int DeviceKeyHeld;      // KEY_J or KEY_K while the flow waits for it to be let go; 0
extern int InitialsPauseLeft;  // frames of the pause after the third initial still to run
extern bool ConfirmLatch;      // the title's confirm control has been held since the title began

// Called once by StartGame, after the start-up: the new game and the title, ready for the first
// frame. Tests call it to start the flow again.
void BeginGameFlow(void);

// One displayed frame of the game: RunFrame, then what the flow does in answer, up to its wait
// for the next frame. Called in a loop by whoever owns it (the desktop's RunProgram, the
// browser's animation frame, the tests); false once EXIT has been confirmed and faded out (no
// frame is run then). The close button or a termination signal ends the process inside it.
bool StepGame(void);

// Called by the flow before every title screen, the first included: every per-run value back
// to its start (UseGamepad, hotkey latches, window state, random generator and assets are kept).
void NewGameReset(void);

// Called by the flow at the end of a game: the run's counters and Score into Summary.
void SnapshotSummary(void);

// Called by the flow after the summary of a game whose Score beats TopScore, and by tests to
// start there: the initials page, its entry cleared, ready for its first frame. The flow goes
// on to the title once the initials are saved.
void BeginInitialsEntry(void);

// ------------------------------------------------------------------ top score and initials (top_score.cpp)

// Called by the game flow right after each new-game reset: "user.dat" (ReadTopScoreFile) into
// TopScore and TopInitials. False, with both unchanged, when the file cannot be
// opened or holds fewer than 7 bytes (logged unless the file is simply missing).
bool ReadTopScore(void);

// Called after a successful ReadTopScore: the banner text from TopScore and TopInitials, and
// entry 5 of TickerTexts pointed at it.
void FormatTopScoreBanner(void);

// The initials entry, as the flow steps it. OpenInitialsEntry: GameMode MODE_INITIALS, the entry
// cleared. TypeInitial, before each frame of the entry: a key typed this frame into the cursor's
// position; true when that was the third. MoveInitialsCursor, after it: RIGHT and LEFT.
// SaveInitials, after the last frame: WriteTopScore, unless "user.dat" holds at least Score by
// then (another copy of the game saved it meanwhile).
void OpenInitialsEntry(void);
bool TypeInitial(void);
void MoveInitialsCursor(void);
void SaveInitials(void);

// Called by SaveInitials: InitialsEntry's letters and Score into "user.dat" (SaveTopScoreFile).
// A failure is logged and leaves the old file; the game goes on.
void WriteTopScore(void);

// Called by TypeInitial: the first of A..Z, then 0..9, pressed this frame, as its ASCII code;
// 0 when none.
int ReadInitialKey(void);

// ------------------------------------------------------------------ start-up (program_main.cpp)

extern RenderTexture2D SceneTarget;    // 1280 x 1024: every frame is composed here
extern RenderTexture2D ScratchTarget;  // 1280 x 1024: the mosaic pass filters through it

// The program's entry, called by main: PrepareGame, then RunProgram.
int ProgramMain(int argc, char **argv);

// The game's own steps before the window: the command line (ParseOptions), every file's place,
// a recording or replay begun, the player's data folder made, the termination handlers.
// OPTIONS_CONTINUE when StartGame may follow, else the status to end with at once.
int PrepareGame(int argc, char **argv);

// The start-up that every program running the game shares (the game, briskvane-replay,
// make_recordings), once its command line and files are settled and a recording or replay
// begun (Options.recordPath, Options.replayPath), in this order: the window and targets, the
// audio device, the cursor hidden, Escape unbound, the event log (not for a replay), ShutDown
// registered with atexit, the assets, the gamepad's name in the log, the recording or replay
// started, BeginGameFlow. False when no window opened (a recording just made is removed).
bool StartGame(void);

// StartGame, then StepGame until the flow ends; the status to end with: 1 without a window, else
// 0. Called by ProgramMain and the tools; the browser steps the game from its animation frame.
int RunProgram(void);

// The start-up's two halves as StartGame takes them; tests and benchmarks open the game through
// the same calls.
// The window (vertical sync asked, 1280 x 1024, the given title), SceneTarget and ScratchTarget,
// ScreenAspect and ScreenSize.
void OpenWindowAndTargets(const char *title);
// Textures, fonts, shaders, the sound bank, then the animation tables; needs the window.
void LoadAssets(void);

// Registered with atexit: closes the log, then the window.
void ShutDown(void);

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

// Whether path names a folder (or a link to one).
bool IsFolder(const char *path);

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

// Called by a tool that plays the game with files of its own (make_recordings) instead of
// SettlePlayerFiles: the start folder is the working folder, the data folder the one named
// (relative to the start folder), neither made nor checked. False when it cannot be named.
bool UsePlayerFolder(const char *folder);

// "user.dat" or "__LOG.txt" in the data folder; a name on the command line in the folder the
// player started in (an absolute one as given); name under folder. Each answer lives until four
// more calls of any of them; before SettlePlayerFiles the names are answered as given.
const char *PlayerFilePath(const char *name);

// Opens "__LOG.txt" in the player's data folder (PlayerFilePath) for appending; called once by
// start-up before any asset is loaded, and again when the data folder is made anew.
void OpenLog(void);
const char *StartFolderPath(const char *name);
const char *FolderPath(const char *folder, const char *name);

// Called by the top-score save before it writes: an installed game's data folder, deleted while
// the game ran, is made again and the log reopened there.
void KeepDataFolder(void);

// Names back to the working folder's; for the tests.
void ResetPlayerFiles(void);

// ------------------------------------------------------------------ where the top score is kept (top_score_file.cpp)

constexpr int TOP_SCORE_BYTES = 7;   // three initials, then the score, big-endian

// The score in the seven bytes of "user.dat" (bytes 3..6, big-endian, any int).
int DecodeTopScore(const unsigned char bytes[TOP_SCORE_BYTES]);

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

// ------------------------------------------------------------------ frame loop (frame_loop.cpp)

// Hotkey latches: set by a toggle, cleared by the next frame without a press.
extern unsigned char VsyncKeyLatch;       // F10
extern unsigned char CrtKeyLatch;         // F2
extern unsigned char FullscreenKeyLatch;  // F3

// One displayed frame: hotkeys, update steps, play clock, drawing. Called by StepGame and
// nowhere else. The window's close button ends the process here with status 0.
void RunFrame(void);

// Called by RunFrame only.
void RunUpdateSteps(void);
void UpdatePlayClock(void);

// Called once per update step, right after the sprite-animation step.
void StepGlobalTickers(void);

// ------------------------------------------------------------------ frame composition (frame_draw.cpp)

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

// ------------------------------------------------------------------ loading the assets (assets.cpp)

// Called once by start-up, textures first, before any frame is drawn.
void LoadTextures(void);
void LoadFonts(void);

#endif // SHELL_H
