// record_run.cpp — recording the whole program run (--record FILE).
//
// The game plays exactly as without the option: the seeds it would take anyway are only kept
// (start-up hands over the same time InitWindow would read for the C library's), and the poll observer copies what
// each poll handed the game. Records are buffered and written every RECORDING_CHECK_INTERVAL
// polls, a second of play, so a killed or crashed game loses at most that. The file is made new
// before the window opens, so that a recording never replaces a file and a name that cannot be
// made is refused at once; a file that later cannot be written is one log line and the game
// plays on.
//
// The browser's page keeps every run as well: a recording is only whole once the program ends,
// which a page never does, so at the end of each run the file is copied as it stands, closed by
// an end record of its own (END_KEPT), into a second file that a player can download. The copy
// holds the whole session up to that run's end, as the run's start depends on every frame
// before it.

#include "shell/recording.h"

#include "platform_hooks.h"
#include "shell/shell.h"
#include "util/util.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

// The record session: the writer with its header, and whether polls still go into the file.
struct RecordRunState {
    RecordingWriter writer;
    RecordingHeader header;
    const char *path;            // the file, as the command line named it
    bool recording;              // polls are being recorded (until the file fails)
    bool fileFailed;             // the failure has been logged
};
static RecordRunState RecordRun;

// The copy kept at the end of each run (KeepEachRunInto).
struct KeptRunState {
    const char *path;            // nullptr: no copies are kept
    int lastMode;                // GameMode at the previous poll
    bool failed;                 // a copy that could not be made has been logged
};
static KeptRunState KeptRun = { nullptr, MODE_TITLE, false };
int KeptRunCount = 0;
static unsigned char CopyChunk[RECORDING_BUFFER_SIZE];   // static: a run's end allocates nothing

// The first seven bytes of "user.dat" as the game is about to read them.
static void ReadTopScoreBytes(RecordingHeader *h)
{
    h->topScoreFileLength = ReadTopScoreFile(h->topScoreFile, nullptr);
}

static void LogWriteFailure(void)
{
    if (RecordRun.fileFailed) return;
    RecordRun.fileFailed = true;
    RecordRun.recording = false;
    LogMessage("Recording stopped: cannot write %s (%s); the game plays on", RecordRun.path, strerror(errno));
    if (RecordRun.writer.fd >= 0) close(RecordRun.writer.fd);
    RecordRun.writer.fd = -1;
}

// ------------------------------------------------------------------ the copy kept at each run's end

// A run ends where its summary page first shows, or where the title comes back after a run
// that has no summary page (the tutorial) or after the summary and the initials entry.
static bool RunEndedAtThisPoll(void)
{
    int before = KeptRun.lastMode;
    KeptRun.lastMode = GameMode;
    if (GameMode == before) return false;
    return GameMode == MODE_SUMMARY || (GameMode == MODE_TITLE && before >= MODE_PLAY);
}

static bool CopyFileInto(int from, int to)
{
    for (;;) {
        ssize_t got = read(from, CopyChunk, sizeof CopyChunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        for (ssize_t done = 0; done < got;) {
            ssize_t n = write(to, CopyChunk + done, (size_t)(got - done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            done += n;
        }
    }
}

// The recording as it stands (flushed just before), then the end record, into path.part; then
// renamed over path, so that whoever reads path never finds half a copy.
static bool WriteKeptCopy(const StateFingerprint *print)
{
    char part[512];
    snprintf(part, sizeof part, "%s.part", KeptRun.path);
    int from = open(StartFolderPath(RecordRun.path), O_RDONLY | O_CLOEXEC);
    int to = open(part, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    unsigned char end[RECORDING_END_RECORD_BYTES];
    size_t endBytes = EncodeEndRecord(end, RecordRun.writer.polls, END_KEPT, print);
    bool ok = from >= 0 && to >= 0 && CopyFileInto(from, to) && write(to, end, endBytes) == (ssize_t)endBytes;
    if (from >= 0) close(from);
    if (to >= 0 && close(to) != 0) ok = false;
    if (ok) ok = rename(part, KeptRun.path) == 0;
    if (!ok && to >= 0) unlink(part);
    return ok;
}

static void KeepRunIfEnded(void)
{
    if (KeptRun.path == nullptr || !RunEndedAtThisPoll()) return;
    StateFingerprint print = TakeFingerprint();
    if (!FlushRecording(&RecordRun.writer)) {
        LogWriteFailure();
        return;
    }
    if (WriteKeptCopy(&print)) {
        KeptRunCount++;
    } else if (!KeptRun.failed) {
        KeptRun.failed = true;
        LogMessage("The run could not be kept in %s (%s)", KeptRun.path, strerror(errno));
    }
}

void KeepEachRunInto(const char *path)
{
    KeptRun.path = path;
    KeptRun.lastMode = MODE_TITLE;
}

// ------------------------------------------------------------------ the poll observer

static void ObservePoll(BackendInputState *input, void *)
{
    if (!RecordRun.recording) return;
    RecordedPollState poll;
    poll.frameTime = GetFrameTime();
    poll.input = *input;
    uint32_t index = RecordRun.writer.polls;
    bool ok = WritePollRecord(&RecordRun.writer, &poll);
    if (ok && index > 0 && index % RECORDING_CHECK_INTERVAL == 0) {
        StateFingerprint print = TakeFingerprint();
        ok = WriteCheckRecord(&RecordRun.writer, index, &print) && FlushRecording(&RecordRun.writer);
    }
    if (!ok) LogWriteFailure();
    if (ok) KeepRunIfEnded();
}

// A new file under path, or 2 after one line on standard error.
static int CreateRecordingFile(const char *path)
{
    RecordRun.writer.fd = open(StartFolderPath(path), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (RecordRun.writer.fd >= 0) return OPTIONS_CONTINUE;
    if (errno == EEXIST) {
        fprintf(stderr, "briskvane: %s is there already (a recording never writes over a file)\n", path);
    } else {
        fprintf(stderr, "briskvane: cannot record into %s: %s\n", path, strerror(errno));
    }
    return 2;
}

int BeginRecordSession(const char *path, unsigned int randSeed)
{
    RecordRun.path = path;
    memset(&RecordRun.header, 0, sizeof RecordRun.header);
    RecordRun.header.formatVersion = RECORDING_FORMAT_VERSION;
    snprintf(RecordRun.header.gameVersion, sizeof RecordRun.header.gameVersion, "%s", GameVersion());
    RecordRun.header.rngSeed = RngSeed;
    RecordRun.header.randSeed = randSeed;
    ReadTopScoreBytes(&RecordRun.header);
    // The header waits in the buffer until StartRecordSession writes it out.
    BeginRecordingWriter(&RecordRun.writer, -1, &RecordRun.header);
    int status = CreateRecordingFile(path);
    if (status != OPTIONS_CONTINUE) return status;
    HookSetRandomSeed(randSeed);
    RecordRun.recording = true;
    HookSetPollObserver(ObservePoll, nullptr);
    return OPTIONS_CONTINUE;
}

void AbandonRecordSession(void)
{
    if (RecordRun.writer.fd < 0) return;
    close(RecordRun.writer.fd);
    RecordRun.writer.fd = -1;
    unlink(StartFolderPath(RecordRun.path));   // the empty file BeginRecordSession made
    RecordRun.recording = false;
    HookSetPollObserver(nullptr, nullptr);
}

static void FinishRecordSession(void)
{
    if (!RecordRun.recording) return;
    StateFingerprint print = TakeFingerprint();
    int cause = TerminationRequested ? END_BY_SIGNAL : END_BY_GAME;
    if (!WriteEndRecord(&RecordRun.writer, cause, &print)) LogWriteFailure();
    if (RecordRun.writer.fd >= 0) close(RecordRun.writer.fd);
    RecordRun.writer.fd = -1;
    RecordRun.recording = false;
}

void StartRecordSession(void)
{
    if (!FlushRecording(&RecordRun.writer)) {
        LogWriteFailure();
        return;
    }
    atexit(FinishRecordSession);
}
