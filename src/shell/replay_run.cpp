// replay_run.cpp — replaying a recording (--replay FILE in the window, briskvane-replay headless).
//
// The recording stands in for the player: the input source hands the game each recorded poll
// and frame time, and the seeds are given back before anything draws from them, so the game
// runs the recorded run again bit for bit. Every fingerprint is compared at the poll it was
// taken at. The recorded "user.dat" is kept in memory, where the replayed game reads and saves
// its top score (top_score_file.cpp), so a replay never reads or writes the player's files; it
// writes no event log either, and makes no folder. The only files it writes are the pictures
// asked for with --pictures-every, each a new file in the folder the player started in.
//
// In the window the replay keeps the recorded pace and the player can only stop it (Escape held
// for a second, or the close button). Headless it runs as fast as it goes, ends with status 1 at
// the first divergence and prints a report at the end.

#include "shell/recording.h"

#include "entities/entities.h"
#include "platform_hooks.h"
#include "shell/shell.h"
#include "util/util.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

// The replay session: the recording, what the command line asked, and where the replay stands.
struct ReplayRunState {
    ReplaySettings settings;
    const char *path;            // the recording, as the command line named it
    unsigned char *bytes;        // the whole file, read before the window opens
    RecordingReader reader;
    bool diverged;               // a divergence has been said
    bool finished;               // FinishReplay has run
    bool pictureWarned;          // a picture that could not be saved has been said
    double paceTarget;           // seconds of GetTime at which the next frame is due
    double escapeSince = -1.0;   // GetTime when the player's Escape went down, -1: up
};
static ReplayRunState ReplayRun;

static const double STOP_HOLD_SECONDS = 1.0;
static const double PACE_SLACK_SECONDS = 0.25;   // further behind than this, the pace restarts

// ------------------------------------------------------------------ divergence and report

// Headless, the first divergence ends the program; in the window it is said once and the
// picture goes on, as it no longer shows the recorded run.
static void Diverge(const char *format, ...) __attribute__((format(printf, 1, 2)));

static void Diverge(const char *format, ...)
{
    if (ReplayRun.diverged) return;
    ReplayRun.diverged = true;
    char text[200];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    fprintf(stderr, "%s: divergence: %s\n", ReplayRun.path, text);
    if (!ReplayRun.settings.window) exit(1);
}

// The first part of the fingerprint that differs, or -1.
static int DifferingPart(const StateFingerprint *a, const StateFingerprint *b)
{
    for (int i = 0; i < PART_COUNT; i++) {
        if (a->part[i] != b->part[i]) return i;
    }
    return -1;
}

static void CompareFingerprint(uint32_t poll, const char *when)
{
    StateFingerprint now = TakeFingerprint();
    int part = DifferingPart(&now, &ReplayRun.reader.check);
    if (part < 0) return;
    Diverge("frame %u%s: the %s differ from the recorded run (the fingerprint before matched)", poll, when,
            FingerprintPartNames[part]);
}

// What the replayed game left as its top score, read back as the game reads it.
static void PrintTopScoreFile(void)
{
    unsigned char bytes[TOP_SCORE_BYTES];
    int length = ReadTopScoreFile(bytes, nullptr);
    if (length < TOP_SCORE_BYTES) {
        printf("top score file: %s\n", length >= 0 ? "shorter than 7 bytes" : "none");
        return;
    }
    printf("top score file: %d by %c%c%c\n", DecodeTopScore(bytes), bytes[0] ? bytes[0] : '.', bytes[1] ? bytes[1] : '.',
           bytes[2] ? bytes[2] : '.');
}

static void PrintReport(void)
{
    printf("%s: %u frames replayed, %s\n", ReplayRun.path, ReplayRun.reader.polls,
           ReplayRun.diverged ? "diverged" : "every fingerprint matched");
    printf("last game: score %d, containers %d, enemies shot %d, escaped %d, yo blocks %d\n", Summary.score,
           Summary.containersLaunched, Summary.enemiesShot, Summary.enemiesEscaped, Summary.yoBlocksShot);
    PrintTopScoreFile();
    StateFingerprint last = TakeFingerprint();
    printf("last fingerprint:");
    for (int i = 0; i < PART_COUNT; i++) printf(" %016llx", (unsigned long long)last.part[i]);
    printf("\n");
    fflush(stdout);
}

// ------------------------------------------------------------------ the end

// At exit, however the game ended: the poll count and the last fingerprint against the end
// record, then the report.
static void FinishReplay(void)
{
    if (ReplayRun.finished) return;
    ReplayRun.finished = true;
    const RecordingReader &r = ReplayRun.reader;
    bool newDivergence = false;
    if (!ReplayRun.settings.window && !ReplayRun.diverged) {
        if (r.hasEnd && !r.ended) {
            ReplayRun.diverged = newDivergence = true;
            fprintf(stderr, "%s: divergence: the game ended at frame %u, the recorded run went on to frame %u\n",
                    ReplayRun.path, r.polls - 1, r.totalPolls - 1);
        } else if (r.ended) {
            StateFingerprint now = TakeFingerprint();
            int part = DifferingPart(&now, &r.check);
            if (part >= 0) {
                ReplayRun.diverged = newDivergence = true;
                fprintf(stderr, "%s: divergence: at the end (frame %u) the %s differ from the recorded run\n",
                        ReplayRun.path, r.polls - 1, FingerprintPartNames[part]);
            }
        }
    }
    if (!ReplayRun.settings.window && !ReplayRun.settings.quiet) PrintReport();
    free(ReplayRun.bytes);
    ReplayRun.bytes = nullptr;
    // exit's status can no longer be changed from an exit handler, only by leaving at once.
    if (newDivergence) {
        fflush(stdout);
        fflush(stderr);
        _exit(1);
    }
}

// The recording has no more polls for the game.
static void RecordingRanOut(int result)
{
    if (result == READ_END) {
        Diverge("the game went on past frame %u, where the recorded run ended", ReplayRun.reader.polls - 1);
    } else if (result == READ_STOP && !ReplayRun.settings.window) {
        fprintf(stderr, "%s: the recording stops at frame %u without the program's end (it was stopped or crashed)\n",
                ReplayRun.path, ReplayRun.reader.polls - 1);
    }
    exit(ReplayRun.diverged && !ReplayRun.settings.window ? 1 : 0);
}

// ------------------------------------------------------------------ the window's pace and stop

static void HonourPlayer(void)
{
    double now = GetTime();
    if (HookLiveCloseRequested()) exit(0);
    if (!HookLiveKeyDown(KEY_ESCAPE)) {
        ReplayRun.escapeSince = -1.0;
    } else if (ReplayRun.escapeSince < 0.0) {
        ReplayRun.escapeSince = now;
    } else if (now - ReplayRun.escapeSince >= STOP_HOLD_SECONDS) {
        exit(0);
    }
}

// Each frame lasts what the recording says; a replay that fell behind restarts its pace
// instead of rushing frames to catch up.
static void PaceFrame(float frameTime)
{
    ReplayRun.paceTarget += frameTime;
    double now = GetTime();
    if (ReplayRun.paceTarget < now - PACE_SLACK_SECONDS) ReplayRun.paceTarget = now;
    double wait = ReplayRun.paceTarget - now;
    if (wait <= 0.0) return;
    struct timespec pause;
    pause.tv_sec = (time_t)wait;
    pause.tv_nsec = (long)((wait - (double)pause.tv_sec) * 1e9);
    nanosleep(&pause, nullptr);
}

// The polls whose picture is saved: every Nth, from the Nth on.
static bool PictureDue(uint32_t poll)
{
    return ReplayRun.settings.picturesEvery > 0 && poll > 0 && poll % (uint32_t)ReplayRun.settings.picturesEvery == 0;
}

// replay_FRAME.png in the folder the player started in.
static const char *PicturePath(uint32_t poll)
{
    char name[32];
    snprintf(name, sizeof name, "replay_%06u.png", poll);
    return StartFolderPath(name);
}

// The picture just shown, at a poll of a frame the player asked for, into a new file. A picture
// that cannot be saved is said once; the replay goes on.
static void SavePicture(uint32_t poll)
{
    if (!PictureDue(poll)) return;
    Image picture = HookReadWindowPixels();
    const char *path = PicturePath(poll);
    bool saved = picture.data != nullptr && HookExportNewImage(picture, path);
    UnloadImage(picture);
    if (!saved && !ReplayRun.pictureWarned) fprintf(stderr, "%s: cannot save the picture %s\n", ReplayRun.path, path);
    ReplayRun.pictureWarned = ReplayRun.pictureWarned || !saved;
}

// Every picture's name is known before the replay starts: one already there refuses the
// replay, so that no picture of the player's is ever written over. Answers 0 or 2.
static int RefuseTakenPictureNames(void)
{
    for (uint32_t poll = 1; poll < ReplayRun.reader.totalPolls; poll++) {
        if (!PictureDue(poll)) continue;
        struct stat info;
        const char *path = PicturePath(poll);
        if (lstat(path, &info) == 0) {
            fprintf(stderr, "%s: %s is there already (the pictures are never written over a file)\n",
                    ReplayRun.path, path);
            return 2;
        }
    }
    return OPTIONS_CONTINUE;
}

// ------------------------------------------------------------------ the input source

static bool NextTagIs(unsigned tag)
{
    const RecordingReader &r = ReplayRun.reader;
    return r.at < r.size && r.bytes[r.at] == tag;
}

// The state as text at the poll --state-at names.
static void PrintStateIfAsked(uint32_t poll)
{
    if (ReplayRun.settings.stateAtPoll < 0 || (uint32_t)ReplayRun.settings.stateAtPoll != poll) return;
    char text[1024];
    FormatGameState(text, sizeof text);
    printf("state at frame %u:\n%s", poll, text);
    fflush(stdout);
}

static void FeedPoll(BackendInputState *input, void *)
{
    RecordingReader &r = ReplayRun.reader;
    if (ReplayRun.settings.window) HonourPlayer();
    int result = ReadNextRecord(&r);
    if (result != READ_POLL) RecordingRanOut(result);
    *input = r.poll.input;
    HookSetFrameTime(r.poll.frameTime);
    uint32_t poll = r.polls - 1;
    if (ReplayRun.settings.window) {
        SavePicture(poll);
        PaceFrame(r.poll.frameTime);
    }
    PrintStateIfAsked(poll);
    if (NextTagIs(REC_TAG_CHECK) && ReadNextRecord(&r) == READ_CHECK) CompareFingerprint(poll, "");
    if (NextTagIs(REC_TAG_END) && ReadNextRecord(&r) == READ_END && r.endCause == END_BY_SIGNAL) {
        // The recorded program was stopped from outside at the start of the next frame; the
        // replay is stopped at the same place.
        TerminationRequested = 1;
    }
}

// ------------------------------------------------------------------ start

// The file read whole and checked; 2 after one line when it is refused.
static int ReadReplayFile(const char *path)
{
    char error[200];
    size_t size = 0;
    ReplayRun.bytes = ReadRecordingFile(path, &size, error, sizeof error);
    if (ReplayRun.bytes == nullptr) {
        fprintf(stderr, "%s\n", error);
        return 2;
    }
    if (!OpenRecordingReader(&ReplayRun.reader, ReplayRun.bytes, size) || !CheckWholeRecording(&ReplayRun.reader)) {
        fprintf(stderr, "%s: %s\n", path, ReplayRun.reader.error);
        return 2;
    }
    return OPTIONS_CONTINUE;
}

int BeginReplaySession(const char *path, const ReplaySettings *settings)
{
    ReplayRun.settings = *settings;
    ReplayRun.path = path;
    int status = ReadReplayFile(path);
    if (status == OPTIONS_CONTINUE) status = RefuseTakenPictureNames();
    if (status != OPTIONS_CONTINUE) {
        free(ReplayRun.bytes);
        ReplayRun.bytes = nullptr;
        return status;
    }
    KeepTopScoreInMemory(ReplayRun.reader.header.topScoreFile, ReplayRun.reader.header.topScoreFileLength);
    SeedRng(ReplayRun.reader.header.rngSeed);
    HookSetRandomSeed(ReplayRun.reader.header.randSeed);
    HookSetInputSource(FeedPoll, nullptr);
    return OPTIONS_CONTINUE;
}

void StartReplaySession(void)
{
    ReplayRun.paceTarget = GetTime();
    if (ReplayRun.settings.picturesEvery > 0) HookKeepWindowPixels(true);
    atexit(FinishReplay);
}
