// top_score_file.cpp — where the top score is kept: "user.dat" in the player's data folder, or,
// while a recording is replayed, memory.
//
// "user.dat" is seven bytes: three initials (ASCII, 0 for a position left empty), then the score
// as a signed 32-bit big-endian number. Every mode reads it through ReadTopScoreFile alone, which
// opens it as a regular file (a FIFO in its place would block a plain open) and takes its first
// seven bytes. The writer never truncates the old file in place: the new seven bytes go to a
// temporary file beside it, reach the disk, and only then replace it, so a crash, a power cut or a
// full disk leaves either the old top score or the new one. The temporary file is always a new
// file of the game's own: a name planted in advance (a link to some other file) fails the save
// rather than being written through.
//
// A replay plays the recorded run's saves and reads again without touching the player's file: the
// recorded bytes are kept in memory, and the replayed game reads back what it saved there, as the
// recorded game read back its file.

#include "shell/shell.h"

#include "util/util.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

static const char TOP_SCORE_FILE[] = "user.dat";

// Bytes 3..6, most significant first: the bytes of any int, negative ones included.
int DecodeTopScore(const unsigned char bytes[TOP_SCORE_BYTES])
{
    uint32_t value = 0;
    for (int i = 3; i < TOP_SCORE_BYTES; i++) value = value * 256u + bytes[i];
    return (int)value;
}

static bool InMemory;                            // a replay runs: the file is never touched
static int MemoryLength = -1;                    // bytes kept, 0..7; -1: no file
static unsigned char MemoryBytes[TOP_SCORE_BYTES];

void KeepTopScoreInMemory(const unsigned char *bytes, int length)
{
    InMemory = true;
    MemoryLength = length < 0 ? -1 : (length > TOP_SCORE_BYTES ? TOP_SCORE_BYTES : length);
    if (MemoryLength > 0) memcpy(MemoryBytes, bytes, (size_t)MemoryLength);
}

void KeepTopScoreOnDisk(void)
{
    InMemory = false;
    MemoryLength = -1;
}

// ------------------------------------------------------------------ reading

static int ReadKeptBytes(unsigned char bytes[TOP_SCORE_BYTES], int *refusal)
{
    if (MemoryLength < 0) {
        if (refusal != nullptr) *refusal = FILE_OPEN_FAILED;
        errno = ENOENT;
        return -1;
    }
    if (refusal != nullptr) *refusal = FILE_OPENED;
    memcpy(bytes, MemoryBytes, (size_t)MemoryLength);
    return MemoryLength;
}

int ReadTopScoreFile(unsigned char bytes[TOP_SCORE_BYTES], int *refusal)
{
    if (InMemory) return ReadKeptBytes(bytes, refusal);
    // Only the first seven bytes are read, so a file of any size is taken.
    FILE *file = nullptr;
    int found = OpenRegularFile(PlayerFilePath(TOP_SCORE_FILE), "rb", -1, &file);
    if (refusal != nullptr) *refusal = found;
    if (found != FILE_OPENED) return -1;
    int length = (int)fread(bytes, 1, TOP_SCORE_BYTES, file);
    fclose(file);
    return length;
}

// ------------------------------------------------------------------ writing

// The seven bytes into an open file, flushed and synced to the disk.
static bool WriteTopScoreBytes(FILE *file, const unsigned char bytes[TOP_SCORE_BYTES])
{
    if (fwrite(bytes, 1, TOP_SCORE_BYTES, file) != (size_t)TOP_SCORE_BYTES) return false;
    if (fflush(file) != 0) return false;
    return fsync(fileno(file)) == 0;
}

// The rename itself reaches the disk only with the folder's own entry list.
static void SyncFolder(const char *folder)
{
    int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// A new file under the name, or nullptr: O_EXCL fails on any name already taken, a link included,
// and O_NOFOLLOW makes sure no link is followed even so.
static FILE *CreateNewFile(const char *name)
{
    int fd = open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    FILE *file = fdopen(fd, "wb");
    if (file == nullptr) {
        int error = errno;
        close(fd);
        unlink(name);
        errno = error;
    }
    return file;
}

// The seven bytes into the new temporary file, then renamed over "user.dat"; false with errno
// set when any step fails, the temporary file then removed.
static bool SaveThroughTemporaryFile(FILE *file, const char *tempPath, const unsigned char bytes[TOP_SCORE_BYTES])
{
    bool written = WriteTopScoreBytes(file, bytes);
    int writeError = errno;
    if (fclose(file) != 0 && written) {
        written = false;
        writeError = errno;
    }
    if (written && rename(tempPath, PlayerFilePath(TOP_SCORE_FILE)) == 0) {
        SyncFolder(PlayerFilePath("."));
        return true;
    }
    if (written) writeError = errno;
    remove(tempPath);
    errno = writeError;
    return false;
}

bool SaveTopScoreFile(const unsigned char bytes[TOP_SCORE_BYTES])
{
    if (InMemory) {
        memcpy(MemoryBytes, bytes, TOP_SCORE_BYTES);
        MemoryLength = TOP_SCORE_BYTES;
        return true;
    }
    KeepDataFolder();
    char tempName[64], tempPath[PATH_MAX];
    snprintf(tempName, sizeof tempName, "%s.%d.tmp", TOP_SCORE_FILE, (int)getpid());
    snprintf(tempPath, sizeof tempPath, "%s", PlayerFilePath(tempName));
    FILE *file = CreateNewFile(tempPath);
    if (file == nullptr) {
        LogMessage("Could not save the top score: cannot create %s (%s)", tempName, strerror(errno));
        return false;
    }
    if (!SaveThroughTemporaryFile(file, tempPath, bytes)) {
        LogMessage("Could not save the top score to user.dat (%s)", strerror(errno));
        return false;
    }
    return true;
}
