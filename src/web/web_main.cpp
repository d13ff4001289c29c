// web_main.cpp — the program's entry in the browser, and what the page may ask the game.
//
// The page's data holds the assets where an installed game keeps them (/share/briskvane beside
// /games), so the game opens them as an installed game does. When the page has set up the
// player's storage it names it in XDG_DATA_HOME (storage.js), and the game keeps "user.dat" and
// "__LOG.txt" there as in a player's data folder. A replay gets no storage: it runs in the
// file system's root, where its pictures land.

#include "shell/shell.h"

#include "entities/entities.h"

#include <emscripten.h>
#include <stdlib.h>

static const char WEB_EXECUTABLE[] = "/games/briskvane";

// The game's state for the page, as ints: mode, score, top score, then the top score's three
// initials (0 for an empty one). The page reads them straight from the program's memory.
enum { STATE_MODE, STATE_SCORE, STATE_TOP_SCORE, STATE_INITIALS, STATE_FIELDS = STATE_INITIALS + 3 };

extern "C" EMSCRIPTEN_KEEPALIVE const int *BriskvaneWebState(void)
{
    static int fields[STATE_FIELDS];
    fields[STATE_MODE] = GameMode;
    fields[STATE_SCORE] = Score;
    fields[STATE_TOP_SCORE] = TopScore;
    for (int i = 0; i < 3; i++) fields[STATE_INITIALS + i] = (unsigned char)TopInitials[i];
    return fields;
}

int main(int argc, char **argv)
{
    if (!FindInstalledAssets(WEB_EXECUTABLE)) {
        fprintf(stderr, "briskvane: the page's data holds no assets\n");
    }
    if (getenv("XDG_DATA_HOME") != nullptr && !EnterDataFolder()) exit(1);
    // Said explicitly: main has handed control to the browser at every frame, so its return
    // value reaches nobody; exit runs the exit handlers and tells the page (Module.onExit).
    exit(ProgramMain(argc, argv));
}
