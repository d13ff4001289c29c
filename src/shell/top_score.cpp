// top_score.cpp — the top score and its holder's initials, kept in "user.dat" between runs of
// the program, and the entry of new initials after a beaten top score.
//
// A player may replace "user.dat" with anything, so the reader takes any bytes: a file shorter
// than seven bytes is not a top score and leaves the current one standing; only the first seven
// bytes of a longer one count. Where the file lives and how it is read and replaced is
// top_score_file.cpp's concern.

#include "shell/shell.h"

#include "entities/entities.h"
#include "screens/screens.h"
#include "util/util.h"

#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

// The formatted banner that the top-score entry of TickerTexts points to once the file has been read. It
// lives for the whole program run; at most 54 characters and the terminating 0.
static char TopScoreBanner[55];

// Cursor at the first position, no letters, the cursor blink at rest.
static void ClearInitialsEntry(void)
{
    InitialsEntry = InitialsEntryRecord{ 0, { 0, 0, 0 }, 0, 0 };
}

// ------------------------------------------------------------------ the seven bytes

static void EncodeTopScore(unsigned char bytes[TOP_SCORE_BYTES], const unsigned char initials[3], int score)
{
    memcpy(bytes, initials, 3);
    for (int i = 0; i < 4; i++) bytes[3 + i] = (unsigned char)((uint32_t)score >> (24 - 8 * i));
}

// ------------------------------------------------------------------ reading and the banner

bool ReadTopScore(void)
{
    unsigned char bytes[TOP_SCORE_BYTES];
    int found = FILE_OPENED;
    int length = ReadTopScoreFile(bytes, &found);
    if (length < 0) {
        // No file is the usual first run and needs no word; anything else the player should know.
        bool missing = found == FILE_OPEN_FAILED && errno == ENOENT;
        if (!missing) LogMessage("Could not read the top score from user.dat (%s)", FileRefusalText(found));
        return false;
    }
    if (length < TOP_SCORE_BYTES) {
        LogMessage("user.dat is shorter than 7 bytes or unreadable: the top score stays %d", TopScore);
        return false;
    }
    for (int i = 0; i < 3; i++) TopInitials[i] = (char)bytes[i];
    TopInitials[3] = 0;
    TopScore = DecodeTopScore(bytes);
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

// Another copy of the game may have saved a better score since this one read "user.dat" at its
// title. A file that now holds at least the given score is kept: a lower score never replaces it.
static bool SavedScoreHolds(int score)
{
    unsigned char bytes[TOP_SCORE_BYTES];
    return ReadTopScoreFile(bytes, nullptr) == TOP_SCORE_BYTES && DecodeTopScore(bytes) >= score;
}

// A failure is logged and leaves the old file as it was; the new top score is lost, the game goes
// on. A termination signal waits for the save (see termination.cpp), so no temporary file is left.
void WriteTopScore(void)
{
    unsigned char bytes[TOP_SCORE_BYTES];
    EncodeTopScore(bytes, InitialsEntry.letters, Score);
    HoldTermination();
    SaveTopScoreFile(bytes);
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

// The close button ends the program inside RunFrame, before anything is written.
void OpenInitialsEntry(void)
{
    GameMode = MODE_INITIALS;
    ClearInitialsEntry();
}

bool TypeInitial(void)
{
    int key = ReadInitialKey();
    if (key == 0) return false;
    InitialsEntry.letters[InitialsEntry.cursor] = (unsigned char)key;
    InitialsEntry.cursor++;
    return InitialsEntry.cursor == 3;
}

// LEFT moves back so that the next key overwrites; RIGHT skips a position, leaving it empty.
void MoveInitialsCursor(void)
{
    if (IsKeyPressed(KEY_RIGHT) && InitialsEntry.cursor <= 1) InitialsEntry.cursor++;
    if (IsKeyPressed(KEY_LEFT) && InitialsEntry.cursor != 0) InitialsEntry.cursor--;
}

void SaveInitials(void)
{
    if (SavedScoreHolds(Score)) {
        LogMessage("user.dat kept: another game saved a score of at least %d since it was read", Score);
        return;
    }
    WriteTopScore();
}
