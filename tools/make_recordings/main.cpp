// make_recordings — plays one scripted session of the game headless and records it, exactly as
// `briskvane --record` would: the recordings kept under tests/recordings/ and the benchmark's
// long run come from here (scripts/make_recordings.sh makes them all).
//
// A scenario is a table row: the "user.dat" found at start, the title choice, how the ship is
// flown, how long the run lasts and how the program ends. The pilot reads the game's state and
// presses keys through the headless backend's scripted input, a frame at a time, at a steady
// 1/60 s frame time with a few longer and shorter frames, so the recordings also cover changes
// of frame time. Everything is seeded, so the same command writes the same bytes.

#include "entities/entities.h"
#include "platform_hooks.h"
#include "sand/sand.h"
#include "shell/recording.h"
#include "shell/shell.h"
#include "util/util.h"

#include <errno.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>


enum { PILOT_IDLE, PILOT_HUNT, PILOT_BINS };

struct Scenario {
    const char *name;
    const char *topScoreFile;   // 7 bytes of "user.dat", or null: no file
    int choice;                 // title choice of the one run: 0 game, 1 tutorial, -1: none
    int pilot;                  // PILOT_*
    int playSeconds;            // the run is ended by Escape after this long (0: by the game only)
    bool stopAtContainer;       // the run ends by Escape a little after the first container
    bool closeAtEnd;            // the program ends by the close button instead of EXIT
    int runs;                   // runs played before leaving
    uint64_t seed;
    const char *help;
};

static const Scenario Scenarios[] = {
    { "title", nullptr, -1, PILOT_IDLE, 0, false, false, 1, 11,
      "the title menu only, then EXIT, at uneven frame times" },
    { "game_initials", nullptr, 0, PILOT_HUNT, 40, false, false, 1, 12,
      "a run with hits ended by Escape, the summary, initials after beating 666" },
    { "game_top_kept", "ACE\x05\xF5\xE1\x00", 0, PILOT_HUNT, 30, false, true, 1, 13,
      "a run that does not beat the saved top score, then the close button" },
    { "tutorial", nullptr, 1, PILOT_HUNT, 45, false, false, 1, 14,
      "the tutorial run, ended by Escape" },
    { "container", nullptr, 0, PILOT_BINS, 600, true, false, 1, 15,
      "a run that fills a bin and launches its container" },
    { "ending", "BIG\x05\xF5\xE1\x00", 0, PILOT_HUNT, 0, false, false, 1, 16,
      "a run that shoots everything until sand covers the bins and the game-over ending plays" },
    { "long", "BIG\x05\xF5\xE1\x00", 0, PILOT_BINS, 320, false, false, 2, 17,
      "two runs of careful play, eleven minutes in all (the replay benchmark)" },
};

static const Scenario *Chosen;

// ------------------------------------------------------------------ the pilot's keys

struct PilotState {
    int frame;          // frames since start
    int modeFrames;     // frames since GameMode last changed
    int lastMode;
    int runFrames;      // frames of MODE_PLAY in this run
    int runsDone;       // runs that reached their end
    int afterContainer; // frames since the first container launched
    int typed;          // initials typed
};

static PilotState Pilot;

static void Keys(int key, bool down) { HookSetKeyDown(key, down); }

static void ReleaseAll(void)
{
    const int keys[] = { KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_Z, KEY_X, KEY_ESCAPE };
    for (int key : keys) Keys(key, false);
}

// One press every 12 frames: down for 4, up for 8.
static bool PulseDown(void) { return Pilot.modeFrames % 12 < 4; }

// On the title: move the choice to want, then press and let go Z.
static void DriveTitle(int want)
{
    int settle = Chosen->choice < 0 ? 600 : 60;   // the title alone is watched for ten seconds
    if (Pilot.modeFrames < settle) return;
    bool pulse = PulseDown();
    Keys(KEY_DOWN, MenuChoice < want && pulse);
    Keys(KEY_UP, MenuChoice > want && pulse);
    Keys(KEY_Z, MenuChoice == want && pulse);
}

// The nearest live target by drawn height, or -1; with onlyOverBins, only those right above
// the bin of their own colour.
static int ChooseTarget(const Entity &ship, bool onlyOverBins)
{
    int best = -1;
    float bestGap = 1e9f;
    for (int i = 1; i < MAX_ENTITIES; i++) {
        const Entity &e = EntityTable[i];
        if (!e.alive || e.kind != KIND_TARGET || e.spent || e.x < 0.0f || e.x > 1280.0f) continue;
        if (onlyOverBins) {
            int bin = e.colourIndex - 1;
            float left = (float)(BIN_FIRST_X + bin * BIN_PITCH);
            if (bin < 0 || bin >= BIN_COUNT || e.x < left + 10.0f || e.x > left + 92.0f) continue;
        }
        float gap = fabsf((e.y - e.z) - (ship.y - ship.z - 19.0f));
        if (gap < bestGap) {
            bestGap = gap;
            best = i;
        }
    }
    return best;
}

static void FlyShip(void)
{
    if (!IsValidSlot(PlayerSlot) || Chosen->pilot == PILOT_IDLE) return;
    const Entity &ship = EntityTable[PlayerSlot];
    int t = ChooseTarget(ship, Chosen->pilot == PILOT_BINS);
    bool haveTarget = t >= 0;
    if (!haveTarget && Chosen->pilot == PILOT_BINS) t = ChooseTarget(ship, false);
    if (t < 0) {
        ReleaseAll();
        return;
    }
    const Entity &e = EntityTable[t];
    float dy = (e.y - e.z) - (ship.y - ship.z - 19.0f);
    Keys(KEY_DOWN, dy > 4.0f);
    Keys(KEY_UP, dy < -4.0f);
    // Stay a fair way from the target on the side the ship is facing from.
    bool faceRight = e.x > ship.x;
    Keys(KEY_X, (ship.flipped == 0) != faceRight && Pilot.frame % 8 < 2);
    float want = faceRight ? e.x - 300.0f : e.x + 300.0f;
    Keys(KEY_RIGHT, ship.x < want - 20.0f && ship.x < 1180.0f);
    Keys(KEY_LEFT, ship.x > want + 20.0f && ship.x > 100.0f);
    // Fire in bursts, let go now and then so the burst counter starts again.
    Keys(KEY_Z, haveTarget && fabsf(dy) < 24.0f && Pilot.frame % 40 < 34);
}

static bool RunIsLongEnough(void)
{
    if (Chosen->stopAtContainer && ContainersLaunched > 0 && ++Pilot.afterContainer > 240) return true;
    return Chosen->playSeconds > 0 && Pilot.runFrames >= Chosen->playSeconds * 60;
}

static void DrivePlay(void)
{
    Pilot.runFrames++;
    if (RunIsLongEnough()) {
        ReleaseAll();
        Keys(KEY_ESCAPE, true);
        return;
    }
    FlyShip();
}

// The summary waits for a fresh press of fire; the initials take one letter every 15 frames.
static void DriveSummary(void)
{
    Keys(KEY_Z, Pilot.modeFrames > 90 && Pilot.modeFrames < 96);
}

static void DriveInitials(void)
{
    static const int Letters[] = { KEY_B, KEY_O, KEY_T };
    Keys(KEY_B, false);
    Keys(KEY_O, false);
    Keys(KEY_T, false);
    if (Pilot.modeFrames % 15 == 14 && Pilot.typed < 3) Keys(Letters[Pilot.typed++], true);
}

// A few uneven frames, so that the recordings hold frame-time changes: every 500th frame lasts
// 1/30 s and the one after 1/144 s.
static float FrameTimeOf(int frame)
{
    if (frame % 500 == 499) return 1.0f / 30.0f;
    if (frame % 500 == 0 && frame > 0) return 1.0f / 144.0f;
    return 1.0f / 60.0f;
}

static void TrackMode(void)
{
    if (GameMode != Pilot.lastMode) {
        if (Pilot.lastMode >= MODE_PLAY && GameMode == MODE_TITLE) Pilot.runsDone++;
        if (GameMode == MODE_PLAY) Pilot.runFrames = 0;
        Pilot.lastMode = GameMode;
        Pilot.modeFrames = 0;
        ReleaseAll();
    }
    Pilot.modeFrames++;
}

static void DriveTitleOrLeave(void)
{
    bool leaving = Chosen->choice < 0 || Pilot.runsDone >= Chosen->runs;
    if (leaving && Chosen->closeAtEnd) {
        if (Pilot.modeFrames > 120) HookRequestClose();
        return;
    }
    DriveTitle(leaving ? 2 : Chosen->choice);
}

static void PilotFrame(void *)
{
    Pilot.frame++;
    TrackMode();
    HookSetFrameTime(FrameTimeOf(Pilot.frame));
    if (Pilot.frame > 60 * 60 * 30) exit(3);   // half an hour: the script is stuck
    switch (GameMode) {
    case MODE_TITLE: DriveTitleOrLeave(); break;
    case MODE_PLAY: DrivePlay(); break;
    case MODE_SUMMARY: DriveSummary(); break;
    case MODE_INITIALS: DriveInitials(); break;
    }
}

// ------------------------------------------------------------------ the program

static void PrintUsage(void)
{
    fprintf(stderr, "Usage: make_recordings SCENARIO OUTPUT ASSETS_DIR DATA_DIR\n"
                    "DATA_DIR holds the session's \"user.dat\" and \"__LOG.txt\" (made when missing; both\n"
                    "removed at the end, the folder too when it was made here).\nScenarios:\n");
    for (const Scenario &s : Scenarios) fprintf(stderr, "  %-14s %s\n", s.name, s.help);
}

// The session's own data folder, so that the recording's start finds exactly the "user.dat" the
// scenario names. Only what this program made there is removed at its end: the two files (a
// data folder that already held either is refused) and the folder when it was made here.
static const char *const DataFileNames[] = { "user.dat", "__LOG.txt" };
static bool DataFolderMade;

static void RemoveDataFiles(void)
{
    for (const char *name : DataFileNames) unlink(PlayerFilePath(name));
    const char *folder = PlayerFilePath("");
    if (DataFolderMade && rmdir(folder) != 0) fprintf(stderr, "make_recordings: %s left behind\n", folder);
}

static bool WriteScenarioTopScore(void)
{
    if (Chosen->topScoreFile == nullptr) return true;
    FILE *file = fopen(PlayerFilePath("user.dat"), "wbx");
    bool written = file != nullptr && fwrite(Chosen->topScoreFile, 1, 7, file) == 7;
    if (file != nullptr && fclose(file) != 0) written = false;
    return written;
}

// False after one line when the folder cannot be made or already holds one of the files.
static bool PrepareDataFolder(const char *folder)
{
    if (!UsePlayerFolder(folder)) return false;
    DataFolderMade = mkdir(PlayerFilePath(""), 0700) == 0;
    if (!DataFolderMade && !IsFolder(PlayerFilePath(""))) {
        fprintf(stderr, "make_recordings: cannot make the data folder %s (%s)\n", folder, strerror(errno));
        return false;
    }
    for (const char *name : DataFileNames) {
        struct stat info;
        if (lstat(PlayerFilePath(name), &info) == 0) {
            fprintf(stderr, "make_recordings: %s holds a %s already; give it an empty folder\n", folder, name);
            if (DataFolderMade) rmdir(PlayerFilePath(""));
            return false;
        }
    }
    atexit(RemoveDataFiles);
    if (WriteScenarioTopScore()) return true;
    fprintf(stderr, "make_recordings: cannot write %s\n", PlayerFilePath("user.dat"));
    return false;
}

int main(int argc, char **argv)
{
    if (argc != 5) {
        PrintUsage();
        return 2;
    }
    for (const Scenario &s : Scenarios) {
        if (strcmp(s.name, argv[1]) == 0) Chosen = &s;
    }
    if (Chosen == nullptr) {
        PrintUsage();
        return 2;
    }
    if (!UseAssetFolder(argv[3])) {
        fprintf(stderr, "make_recordings: %s holds no gfx/, shaders/ and sfx/ of the game\n", argv[3]);
        return 2;
    }
    if (!PrepareDataFolder(argv[4])) return 2;
    SetTraceLogLevel(LOG_ERROR);
    SeedRng(Chosen->seed);
    Pilot.lastMode = MODE_TITLE;
    HookSetFrameTime(1.0f / 60.0f);
    Options.recordPath = argv[2];   // named relative to the folder it started in, as --record's
    if (BeginRecordSession(Options.recordPath, (unsigned int)Chosen->seed) != OPTIONS_CONTINUE) return 2;
    HookSetFrameCallback(PilotFrame, nullptr);
    return RunProgram();
}
