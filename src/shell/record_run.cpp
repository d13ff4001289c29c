// record_run.cpp — recording the whole program run (--record FILE).
//
// The game plays exactly as without the option: the seeds it would take anyway are only kept
// (start-up hands over the same time InitWindow would read for the C library's), and the poll observer copies what
// each poll handed the game. Records are buffered and written every RECORDING_CHECK_INTERVAL
// polls, a second of play, so a killed or crashed game loses at most that; a file that cannot be
// written is one log line and the game plays on.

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
    h->topScoreFileLength = -1;
    FILE *file = fopen("user.dat", "rb");
    if (file == nullptr) return;
    h->topScoreFileLength = (int)fread(h->topScoreFile, 1, sizeof h->topScoreFile, file);
    fclose(file);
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

void BeginRecordSession(const char *path, unsigned int randSeed)
{
    RecordPath = path;
    memset(&Header, 0, sizeof Header);
    Header.formatVersion = RECORDING_FORMAT_VERSION;
    snprintf(Header.gameVersion, sizeof Header.gameVersion, "%s", GameVersion());
    Header.rngSeed = RngSeed;
    Header.randSeed = randSeed;
    HookSetRandomSeed(randSeed);
    ReadTopScoreBytes(&Header);
    // Buffered until StartRecordSession opens the file; the buffer holds the polls of start-up.
    BeginRecordingWriter(&Writer, -1, &Header);
    Recording = true;
    HookSetPollObserver(ObservePoll, nullptr);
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
    int fd = open(RecordPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        LogWriteFailure();
        return;
    }
    Writer.fd = fd;
    if (!FlushRecording(&Writer)) {
        LogWriteFailure();
        return;
    }
    atexit(FinishRecordSession);
}
