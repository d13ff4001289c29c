// program_main.cpp — start-up and shut-down of the program, and its frame loop.
//
// Every program that runs the game (the game, briskvane-replay, make_recordings) settles its own
// command line and files, then starts the game through StartGame, in one order. The order
// matters: the log opens once the window, targets and audio device exist and before any asset
// loads, so every asset notice can be logged; the exit handler is registered before the assets
// load, since a termination signal during the load ends the program between two of its phases
// and that exit must still close the log and the window. Only a missing window ends the start-up
// (there is nothing to play on); whatever else cannot be created is left as the platform returns
// it and the game runs on.

#include "shell/shell.h"
#include "sound/sound.h"

#include "entities/entities.h"
#ifndef BRISKVANE_NO_RECORDINGS
#include "shell/recording.h"
#endif

#include <stdio.h>
#include <stdlib.h>
#include <time.h>

RenderTexture2D SceneTarget;
RenderTexture2D ScratchTarget;

void ShutDown(void)
{
    CloseLog();
    CloseWindow();
}

void OpenWindowAndTargets(const char *title)
{
    SetConfigFlags(FLAG_VSYNC_HINT);
    InitWindow(SCREEN_WIDTH, SCREEN_HEIGHT, title);
    if (!IsWindowReady()) return;   // no targets without a window; the caller stops
    SceneTarget = LoadRenderTexture(SCREEN_WIDTH, SCREEN_HEIGHT);
    ScratchTarget = LoadRenderTexture(SCREEN_WIDTH, SCREEN_HEIGHT);
    ScreenAspect = 1.25f;
    ScreenSize = Vector2{ (float)GetScreenWidth(), (float)GetScreenHeight() };
}

// Asset loading, in order: textures, fonts, shaders, then the sound bank and the animation
// tables.
// A termination signal during the load ends the program between two phases.
void LoadAssets(void)
{
    LoadTextures();
    ExitIfTerminationRequested();
    LoadFonts();
    ExitIfTerminationRequested();
    LoadShaders();
    ExitIfTerminationRequested();
    LoadSoundBank();
    ExitIfTerminationRequested();
    InitAnimations();
}

#ifndef BRISKVANE_NO_RECORDINGS
// A recording or a replay takes hold before the window opens, since the window's first input
// poll and the seeds belong to the run; a file that cannot be made or read ends the program here.
static int BeginRecordingOrReplay(void)
{
    if (Options.recordPath != nullptr) return BeginRecordSession(Options.recordPath, (unsigned int)time(NULL));
    if (Options.replayPath == nullptr) return OPTIONS_CONTINUE;
    ReplaySettings settings = { true, -1, false, Options.picturesEvery };
    return BeginReplaySession(Options.replayPath, &settings);
}

static void StartRecordingOrReplay(void)
{
    if (Options.recordPath != nullptr) StartRecordSession();
    if (Options.replayPath != nullptr) StartReplaySession();
}

static void AbandonRecording(void)
{
    if (Options.recordPath != nullptr) AbandonRecordSession();
}
#else
// Recordings sit at the input poll of the game's own platform layer; a build on an installed
// raylib has no such poll, so it refuses the options instead of playing without them.
static int BeginRecordingOrReplay(void)
{
    if (Options.recordPath == nullptr && Options.replayPath == nullptr) return OPTIONS_CONTINUE;
    fprintf(stderr, "briskvane: this build has no recordings (it runs on an installed raylib)\n");
    return 2;
}

static void StartRecordingOrReplay(void) {}
static void AbandonRecording(void) {}
#endif

// Every file's place is settled before anything is read or made; the player's data folder is made
// only once the command line's files were accepted, and never for a replay, which keeps no file.
static int SettleFiles(void)
{
    SettlePlayerFiles(UseInstalledAssets());
    int status = BeginRecordingOrReplay();
    if (status != OPTIONS_CONTINUE) return status;
    if (Options.replayPath != nullptr || MakeDataFolder()) return OPTIONS_CONTINUE;
    AbandonRecording();
    return 1;   // nowhere to keep the player's files
}

int PrepareGame(int argc, char **argv)
{
    int status = ParseOptions(argc, argv);
    if (status != OPTIONS_CONTINUE) return status;
    status = SettleFiles();
    if (status != OPTIONS_CONTINUE) return status;
    InstallTerminationHandlers();
    return OPTIONS_CONTINUE;
}

bool StartGame(void)
{
    OpenWindowAndTargets("BRISKVANE");
    // Without a window there is nothing to play on: the platform has said why on stderr.
    if (!IsWindowReady()) {
        AbandonRecording();
        return false;
    }
    InitAudioDevice();
    HideCursor();
    SetExitKey(0);  // Escape ends a run, never the program
    if (Options.replayPath == nullptr) OpenLog();   // a replay writes no event log
    atexit(ShutDown);   // from here on any exit closes the log and the window
    LoadAssets();
    LogMessage("Gamepad name = %s\n", GetGamepadName(0));
    LogMessage("Axis count   = %d\n", GetGamepadAxisCount(0));
    StartRecordingOrReplay();
    BeginGameFlow();
    return true;
}

int RunProgram(void)
{
    if (!StartGame()) return 1;
    while (StepGame()) {
    }
    return 0;
}

int ProgramMain(int argc, char **argv)
{
    int status = PrepareGame(argc, argv);
    if (status != OPTIONS_CONTINUE) return status;
    return RunProgram();
}
