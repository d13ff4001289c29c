// web_main.cpp — the program's entry in the browser, and what the page may ask the game.
//
// The page's data holds the assets where an installed game keeps them (/share/briskvane beside
// /games), and the program says that it runs from /games/briskvane, so the game finds its assets
// and the player's data folder exactly as an installed desktop game does. When the page has set
// up the player's storage it names it in XDG_DATA_HOME (storage.js), and "user.dat" and
// "__LOG.txt" live in its briskvane folder; without storage they live in the home folder of the
// in-memory file system until the page closes. A replay keeps no file: its pictures land in the
// file system's root, where it starts.
//
// Every game played in the page is recorded, as --record does on the desktop, into the
// in-memory file system, and at the end of each run a whole copy of it is kept for the page to
// offer ("Download this run"): see KeepEachRunInto. A replay tells the page how it ended.

#include "shell/shell.h"

#include "entities/entities.h"
#include "platform_hooks.h"
#include "shell/recording.h"

#include <emscripten.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static const char WEB_EXECUTABLE[] = "/games/briskvane";
static const char RUNS_FOLDER[] = "/runs";
static const char SESSION_RECORDING[] = "/runs/session.bvr";   // the whole page's session
static const char KEPT_RUN[] = "/runs/last-run.bvr";           // the session up to the last run's end

// The game's state for the page, as ints: mode, score, top score, the top score's three
// initials (0 for an empty one), then the last frame's time in microseconds. The page reads them
// straight from the program's memory.
enum {
    STATE_MODE, STATE_SCORE, STATE_TOP_SCORE, STATE_INITIALS,
    STATE_FRAME_MICROSECONDS = STATE_INITIALS + 3, STATE_FIELDS
};

extern "C" EMSCRIPTEN_KEEPALIVE const int *BriskvaneWebState(void)
{
    static int fields[STATE_FIELDS];
    fields[STATE_MODE] = GameMode;
    fields[STATE_SCORE] = Score;
    fields[STATE_TOP_SCORE] = TopScore;
    for (int i = 0; i < 3; i++) fields[STATE_INITIALS + i] = (unsigned char)TopInitials[i];
    fields[STATE_FRAME_MICROSECONDS] = (int)(FrameTime * 1e6f);
    return fields;
}

// The number of runs kept so far: the page offers the last one when it grows.
extern "C" EMSCRIPTEN_KEEPALIVE int BriskvaneKeptRuns(void) { return KeptRunCount; }

// The watch page's speed buttons: 1, 2, 4, or 0 for as fast as it goes.
extern "C" EMSCRIPTEN_KEEPALIVE void BriskvaneSetReplaySpeed(int speed) { SetReplaySpeed(speed); }

EM_JS(void, TellPageReplayEnded, (int outcome, int frames, int score, int gamePlayed), {
    Module.replayVerdict = {
        outcome: ['matched', 'diverged', 'unfinished'][outcome],
        frames: frames,
        score: score,
        gamePlayed: gamePlayed !== 0,
    };
});

static void ReplayEnded(const ReplayVerdict *verdict)
{
    TellPageReplayEnded(verdict->outcome, (int)verdict->frames, verdict->score, verdict->gamePlayed ? 1 : 0);
}

// While a step runs, the browser's frame loop lets go of the runtime, so that an exit inside the
// step (EXIT confirmed and faded, a replay's end or its stop) ends the program as on the
// desktop: the exit handlers run and the page hears of it through Module.onExit. Between two
// frames the loop holds the runtime again, as an unfinished program needs.
EM_JS(void, LetGoOfRuntime, (), { runtimeKeepalivePop(); });
EM_JS(void, HoldRuntime, (), { runtimeKeepalivePush(); });

// While the page holds the game (a hidden tab, the pause cover: tab_life.js), no frame happens.
EM_JS(int, PageHoldsFrames, (), { return Module.frameGate ? 1 : 0; });

// The browser's animation frame: one displayed frame of the game.
// A replay faster than the recorded pace leaves frames unshown (HookSetPresentSpeed): they run in
// the same animation frame, up to the next frame that is shown, so 2x, 4x and "as fast as it
// goes" are what the page sees. In play every frame is shown and this is one step.
static void WebFrame(void)
{
    if (PageHoldsFrames()) return;
    LetGoOfRuntime();
    long shown = HookFramesShown();
    do {
        if (!StepGame()) exit(0);
    } while (HookFramesShown() == shown);
    HoldRuntime();
}

// Plain play gains --record into the in-memory file system, with a copy kept at each run's end;
// anything else (a replay) runs as the page asked.
static int PrepareWebGame(int argc, char **argv)
{
    if (argc != 1) {
        SetReplayEndObserver(ReplayEnded);
        return PrepareGame(argc, argv);
    }
    mkdir(RUNS_FOLDER, 0755);
    KeepEachRunInto(KEPT_RUN);
    static char record[] = "--record";
    static char file[sizeof SESSION_RECORDING];
    memcpy(file, SESSION_RECORDING, sizeof file);
    static char *recording[] = { argv[0], record, file, nullptr };
    return PrepareGame(3, recording);
}

int main(int argc, char **argv)
{
    // The browser's file system has no /proc/self/exe of its own: it is said here, once, before
    // anything looks for the installation.
    if (symlink(WEB_EXECUTABLE, "/proc/self/exe") != 0) {
        fprintf(stderr, "briskvane: cannot name the program's place (%s)\n", strerror(errno));
    }
    int status = PrepareWebGame(argc, argv);
    if (status != OPTIONS_CONTINUE) exit(status);
    if (!StartGame()) exit(1);
    // From here on the browser owns the loop: main's stack is left behind (the call does not
    // return) and WebFrame runs at each of its animation frames.
    emscripten_set_main_loop(WebFrame, 0, 1);
    return 0;
}
