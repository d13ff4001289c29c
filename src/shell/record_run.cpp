// record_run.cpp — recording the whole program run (--record FILE).
//
// The game plays exactly as without the option: the seeds it would take anyway are only kept
// (start-up hands over the same time InitWindow would read for the C library's), and the poll observer copies what
// each poll handed the game. Records are buffered and written every RECORDING_CHECK_INTERVAL
// polls, a second of play, so a killed or crashed game loses at most that. The file is made new
// before the window opens, so that a recording never replaces a file and a name that cannot be
// made is refused at once; a file that later cannot be written is one log line and the game
// plays on.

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

static RecordingWriter Writer;
static RecordingHeader Header;
static const char *RecordPath;
static bool Recording;         // polls are being recorded (until the file fails)
static bool FileFailed;        // the failure has been logged

// The first seven bytes of "user.dat" as the game is about to read them.
static void ReadTopScoreBytes(RecordingHeader *h)
{
    h->topScoreFileLength = ReadTopScoreFile(h->topScoreFile, nullptr);
}

static void LogWriteFailure(void)
{
    if (FileFailed) return;
    FileFailed = true;
    Recording = false;
    LogMessage("Recording stopped: cannot write %s (%s); the game plays on", RecordPath, strerror(errno));
    if (Writer.fd >= 0) close(Writer.fd);
    Writer.fd = -1;
}

static void ObservePoll(BackendInputState *input, void *)
{
    if (!Recording) return;
    RecordedPollState poll;
    poll.frameTime = GetFrameTime();
    poll.input = *input;
    uint32_t index = Writer.polls;
    bool ok = WritePollRecord(&Writer, &poll);
    if (ok && index > 0 && index % RECORDING_CHECK_INTERVAL == 0) {
        StateFingerprint print = TakeFingerprint();
        ok = WriteCheckRecord(&Writer, index, &print) && FlushRecording(&Writer);
    }
    if (!ok) LogWriteFailure();
}

// A new file under path, or 2 after one line on standard error.
static int CreateRecordingFile(const char *path)
{
    Writer.fd = open(StartFolderPath(path), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (Writer.fd >= 0) return OPTIONS_CONTINUE;
    if (errno == EEXIST) {
        fprintf(stderr, "briskvane: %s is there already (a recording never writes over a file)\n", path);
    } else {
        fprintf(stderr, "briskvane: cannot record into %s: %s\n", path, strerror(errno));
    }
    return 2;
}

int BeginRecordSession(const char *path, unsigned int randSeed)
{
    RecordPath = path;
    memset(&Header, 0, sizeof Header);
    Header.formatVersion = RECORDING_FORMAT_VERSION;
    snprintf(Header.gameVersion, sizeof Header.gameVersion, "%s", GameVersion());
    Header.rngSeed = RngSeed;
    Header.randSeed = randSeed;
    ReadTopScoreBytes(&Header);
    // The header waits in the buffer until StartRecordSession writes it out.
    BeginRecordingWriter(&Writer, -1, &Header);
    int status = CreateRecordingFile(path);
    if (status != OPTIONS_CONTINUE) return status;
    HookSetRandomSeed(randSeed);
    Recording = true;
    HookSetPollObserver(ObservePoll, nullptr);
    return OPTIONS_CONTINUE;
}

void AbandonRecordSession(void)
{
    if (Writer.fd < 0) return;
    close(Writer.fd);
    Writer.fd = -1;
    unlink(StartFolderPath(RecordPath));   // the empty file BeginRecordSession made
    Recording = false;
    HookSetPollObserver(nullptr, nullptr);
}

static void FinishRecordSession(void)
{
    if (!Recording) return;
    StateFingerprint print = TakeFingerprint();
    int cause = TerminationRequested ? END_BY_SIGNAL : END_BY_GAME;
    if (!WriteEndRecord(&Writer, cause, &print)) LogWriteFailure();
    if (Writer.fd >= 0) close(Writer.fd);
    Writer.fd = -1;
    Recording = false;
}

void StartRecordSession(void)
{
    if (!FlushRecording(&Writer)) {
        LogWriteFailure();
        return;
    }
    atexit(FinishRecordSession);
}
