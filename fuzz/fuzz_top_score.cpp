// fuzz_top_score — the top-score reader: any bytes as "user.dat", read by ReadTopScore and
// formatted into the banner, then written back by WriteTopScore and read again, which must give
// the same initials and score. The harness works in a folder of its own under /tmp, since the
// game reads and writes "user.dat" in its working directory.
#include "shell/shell.h"
#include "entities/entities.h"
#include "screens/screens.h"

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static char Folder[] = "/tmp/briskvane_fuzz_top_score_XXXXXX";

static void RemoveFolder(void)
{
    unlink("user.dat");
    rmdir(Folder);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool ready = [] {
        if (mkdtemp(Folder) == nullptr || chdir(Folder) != 0) abort();
        atexit(RemoveFolder);
        return true;
    }();
    (void)ready;

    FILE *file = fopen("user.dat", "wb");
    if (file == nullptr) abort();
    if (size > 0 && fwrite(data, 1, size, file) != size) abort();
    if (fclose(file) != 0) abort();

    ResetTopScore();
    bool read = ReadTopScore();
    if (read != (size >= 7)) abort();   // seven bytes make a top score, fewer leave it standing
    if (!read) {
        if (TopScore != 666 || TopInitials[0] != 0) abort();
        return 0;
    }
    FormatTopScoreBanner();
    if (strlen(TickerTexts[5]) > 54) abort();

    // What the reader took, written back the way the initials entry saves it, reads the same.
    int score = TopScore;
    char initials[4];
    memcpy(initials, TopInitials, sizeof initials);
    Score = score;
    for (int i = 0; i < 3; i++) InitialsEntry.letters[i] = initials[i];
    WriteTopScore();
    ResetTopScore();
    if (!ReadTopScore() || TopScore != score || memcmp(TopInitials, initials, 4) != 0) abort();
    return 0;
}
