// web_termination.cpp — ending the game in the browser, where no signal ever arrives.
//
// The desktop's handlers and watchdog (src/shell/termination.cpp) have nothing to answer here: a
// closed tab simply stops the program, and the top score is stored as soon as it is saved (see
// storage.js). What remains is the flag, which a replay stopped by the player still raises so
// that the next frame ends the program as on the desktop.

#include "shell/shell.h"

#include <stdlib.h>

volatile sig_atomic_t TerminationRequested = 0;

void InstallTerminationHandlers(void) {}

void HoldTermination(void) {}

void ReleaseTermination(void) {}

void ExitIfTerminationRequested(void)
{
    if (TerminationRequested) exit(0);
}
