// top_score.cpp — the top score and its holder's initials, kept in "user.dat" between runs of
// the program, and the entry of new initials after a beaten top score.

#include "shell/shell.h"

#include <string.h>

int TopScore = 666;
char TopInitials[4] = { 0, 0, 0, 0 };
InitialsEntryRecord InitialsEntry = { 0, { 0, 0, 0 }, 0, 0 };

void ResetTopScore(void)
{
    memset(TopInitials, 0, sizeof TopInitials);
    InitialsEntry = InitialsEntryRecord{ 0, { 0, 0, 0 }, 0, 0 };
    TopScore = 666;
}
