// top_score.cpp — the top score and its holder's initials, kept in "user.dat" between runs of
// the program, and the entry of new initials after a beaten top score.
//
// "user.dat" is seven bytes in the working directory: three initials (ASCII, 0 for a position
// left empty), then the score as a signed 32-bit big-endian number. A player may replace it
// with anything, so the reader takes any bytes: a file shorter than seven bytes is not a top
// score and leaves the current one standing; only the first seven bytes of a longer one count.
// The writer never truncates the old file in place: the new seven bytes go to a temporary file
// beside it, reach the disk, and only then replace it, so a crash, a power cut or a full disk
// leaves either the old top score or the new one. The temporary file is always a new file of
// the game's own: a name planted in advance (a link to some other file) fails the save rather
// than being written through.

#include "shell/shell.h"

#include "entities/entities.h"
#include "screens/screens.h"
#include "util/util.h"

#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

int TopScore = 666;
char TopInitials[4] = { 0, 0, 0, 0 };
InitialsEntryRecord InitialsEntry = { 0, { 0, 0, 0 }, 0, 0 };

static const char TOP_SCORE_FILE[] = "user.dat";

// The formatted banner that the top-score entry of TickerTexts points to once the file has been read. It
// lives for the whole program run; at most 54 characters and the terminating 0.
static char TopScoreBanner[55];

// Frames of the pause after the third initial: two seconds at 60 frames per second.
static const int INITIALS_PAUSE_FRAMES = 120;

// Cursor at the first position, no letters, the cursor blink at rest.
static void ClearInitialsEntry(void)
{
    InitialsEntry = InitialsEntryRecord{ 0, { 0, 0, 0 }, 0, 0 };
}

void ResetTopScore(void)
{
    memset(TopInitials, 0, sizeof TopInitials);
    ClearInitialsEntry();
    TopScore = 666;
}

// ------------------------------------------------------------------ the four-byte score field

// Most significant byte first; the bytes of any int, negative ones included.
bool WriteBigEndian32(FILE *file, int value)
{
    uint32_t bits = (uint32_t)value;
    for (int shift = 24; shift >= 0; shift -= 8) {
        if (fputc((int)((bits >> shift) & 0xFF), file) == EOF) return false;
    }
    return true;
}

// b0 x 2^24 + b1 x 2^16 + b2 x 2^8 + b3, wrapping at 32 bits. Past the end of the file fgetc
// gives -1; the caller tells a short file by the file's end-of-file flag.
int ReadBigEndian32(FILE *file)
{
    uint32_t value = 0;
    for (int i = 0; i < 4; i++) value = value * 256u + (uint32_t)fgetc(file);
    return (int)value;
}

// ------------------------------------------------------------------ reading and the banner

// The initials and the score from an open "user.dat"; false on a read error (a directory named
// "user.dat") or an end met within the seven bytes.
static bool ReadTopScoreFields(FILE *file, int initials[3], int *score)
{
    for (int i = 0; i < 3; i++) initials[i] = fgetc(file);
    *score = ReadBigEndian32(file);
    return !ferror(file) && !feof(file);
}

bool ReadTopScore(void)
{
    // Only the first seven bytes are read, so a file of any size is taken.
    FILE *file = nullptr;
    int found = OpenRegularFile(TOP_SCORE_FILE, "rb", -1, &file);
    if (found != FILE_OPENED) {
        // No file is the usual first run and needs no word; anything else the player should know.
        bool missing = found == FILE_OPEN_FAILED && errno == ENOENT;
        if (!missing) LogMessage("Could not read the top score from user.dat (%s)", FileRefusalText(found));
        return false;
    }
    int initials[3];
    int score = 0;
    bool whole = ReadTopScoreFields(file, initials, &score);
    fclose(file);
    if (!whole) {
        LogMessage("user.dat is shorter than 7 bytes or unreadable: the top score stays %d", TopScore);
        return false;
    }
    for (int i = 0; i < 3; i++) TopInitials[i] = (char)initials[i];
    TopInitials[3] = 0;
    TopScore = score;
    return true;
}

// An initial of 0 ends the text at its position, as the formatted text is a C string: the
// banner is then shorter and has no gap before it repeats.
void FormatTopScoreBanner(void)
{
    snprintf(TopScoreBanner, sizeof TopScoreBanner, "TOP SCORE: %08d BY %c%c%c          ",
             TopScore, TopInitials[0], TopInitials[1], TopInitials[2]);
    TickerTexts[TICKER_TOP_SCORE] = TopScoreBanner;
}

// ------------------------------------------------------------------ writing

// The seven bytes into an open file, flushed and synced to the disk.
static bool WriteTopScoreBytes(FILE *file)
{
    for (int i = 0; i < 3; i++) {
        if (fputc(InitialsEntry.letters[i], file) == EOF) return false;
    }
    if (!WriteBigEndian32(file, Score)) return false;
    if (fflush(file) != 0) return false;
    return fsync(fileno(file)) == 0;
}

// The rename itself reaches the disk only with the folder's own entry list.
static void SyncWorkingFolder(void)
{
    int folder = open(".", O_RDONLY | O_DIRECTORY);
    if (folder < 0) return;
    fsync(folder);
    close(folder);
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
static bool SaveThroughTemporaryFile(FILE *file, const char *tempName)
{
    bool written = WriteTopScoreBytes(file);
    int writeError = errno;
    if (fclose(file) != 0 && written) {
        written = false;
        writeError = errno;
    }
    if (written && rename(tempName, TOP_SCORE_FILE) == 0) {
        SyncWorkingFolder();
        return true;
    }
    if (written) writeError = errno;
    remove(tempName);
    errno = writeError;
    return false;
}

// A failure leaves the old file as it was; the new top score is lost, the game goes on. A
// termination signal waits for the save (see termination.cpp), so no temporary file is left.
// Another copy of the game may have saved a better score since this one read "user.dat" at its
// title. A file that now holds at least the given score is kept: a lower score never replaces it.
static bool SavedScoreHolds(int score)
{
    FILE *file = nullptr;
    if (OpenRegularFile(TOP_SCORE_FILE, "rb", -1, &file) != FILE_OPENED) return false;
    int initials[3];
    int saved = 0;
    bool whole = ReadTopScoreFields(file, initials, &saved);
    fclose(file);
    return whole && saved >= score;
}

void WriteTopScore(void)
{
    KeepDataFolder();
    char tempName[64];
    snprintf(tempName, sizeof tempName, "%s.%d.tmp", TOP_SCORE_FILE, (int)getpid());
    HoldTermination();
    FILE *file = CreateNewFile(tempName);
    if (file == nullptr) {
        LogMessage("Could not save the top score: cannot create %s (%s)", tempName, strerror(errno));
    } else if (!SaveThroughTemporaryFile(file, tempName)) {
        LogMessage("Could not save the top score to user.dat (%s)", strerror(errno));
    }
    ReleaseTermination();
}

// ------------------------------------------------------------------ the initials entry

int ReadInitialKey(void)
{
    for (int key = KEY_A; key <= KEY_Z; key++) {
        if (IsKeyPressed(key)) return key;
    }
    for (int key = KEY_ZERO; key <= KEY_NINE; key++) {
        if (IsKeyPressed(key)) return key;
    }
    return 0;
}

// Typing at the third position ends the entry after a two-second pause in which no key is
// taken. LEFT moves back so that the next key overwrites; RIGHT skips a position, leaving it
// empty. The close button ends the program inside RunFrame, before anything is written.
void RunInitialsEntry(void)
{
    GameMode = MODE_INITIALS;
    ClearInitialsEntry();
    do {
        RunFrame();
    } while (IsKeyDown(KEY_SPACE));

    bool done = false;
    while (!done) {
        int key = ReadInitialKey();
        if (key != 0) {
            InitialsEntry.letters[InitialsEntry.cursor] = (unsigned char)key;
            InitialsEntry.cursor++;
            if (InitialsEntry.cursor == 3) {
                for (int i = 0; i < INITIALS_PAUSE_FRAMES; i++) RunFrame();
                done = true;
            }
        }
        if (IsKeyPressed(KEY_RIGHT) && InitialsEntry.cursor <= 1) InitialsEntry.cursor++;
        if (IsKeyPressed(KEY_LEFT) && InitialsEntry.cursor != 0) InitialsEntry.cursor--;
        RunFrame();
    }
    if (SavedScoreHolds(Score)) {
        LogMessage("user.dat kept: another game saved a score of at least %d since it was read", Score);
        return;
    }
    WriteTopScore();
}
