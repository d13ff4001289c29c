// briskvane-replay — runs a recording of the game without a window or sound, as fast as the
// machine allows, and checks every fingerprint on the way.
//
// Status 0: the run replayed as recorded, with a report of the last game, the top score it
// would have saved and the last fingerprint; 1: it diverged (the first frame and part that
// differ are named); 2: the recording or the command line is refused. The game's assets are
// read from the working directory, or from the folder given with --assets.

#include "shell/recording.h"
#include "shell/shell.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static void PrintUsage(FILE *out)
{
    fprintf(out,
            "Usage: briskvane-replay [OPTION]... FILE\n"
            "Replays the BRISKVANE run recorded in FILE without a window, as fast as it goes, and\n"
            "checks it against the recorded fingerprints.\n\n"
            "  --assets DIR         read gfx/, shaders/ and sfx/ from DIR (default: the working directory)\n"
            "  --state-at FRAME     print the game state as text at that frame\n"
            "  --quiet              print nothing but a divergence or a refusal\n"
            "  --help               show this help and exit\n"
            "  --version            show the version and exit\n");
}

// A whole non-negative number, or -1.
static int ParseFrame(const char *text)
{
    char *end = nullptr;
    long value = strtol(text, &end, 10);
    if (*text == '\0' || *end != '\0' || value < 0 || value > 0x7FFFFFFF) return -1;
    return (int)value;
}

struct ReplayCommand {
    const char *path = nullptr;
    const char *assets = nullptr;
    ReplaySettings settings = { false, -1, false, 0 };
};

// OPTIONS_CONTINUE, or the status to leave with.
static int ParseCommand(int argc, char **argv, ReplayCommand *command)
{
    for (int i = 1; i < argc; i++) {
        const char *arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (strcmp(arg, "--help") == 0) {
            PrintUsage(stdout);
            return 0;
        } else if (strcmp(arg, "--version") == 0) {
            printf("briskvane-replay %s\n", GameVersion());
            return 0;
        } else if (strcmp(arg, "--quiet") == 0) {
            command->settings.quiet = true;
        } else if (strcmp(arg, "--assets") == 0 && hasValue) {
            command->assets = argv[++i];
        } else if (strcmp(arg, "--state-at") == 0 && hasValue && ParseFrame(argv[i + 1]) >= 0) {
            command->settings.stateAtPoll = ParseFrame(argv[++i]);
        } else if (arg[0] != '-' && command->path == nullptr) {
            command->path = arg;
        } else {
            fprintf(stderr, "briskvane-replay: unexpected argument '%s' (try --help)\n", arg);
            return 2;
        }
    }
    if (command->path == nullptr) {
        fprintf(stderr, "briskvane-replay: no recording given (try --help)\n");
        return 2;
    }
    return OPTIONS_CONTINUE;
}

int main(int argc, char **argv)
{
    ReplayCommand command;
    int status = ParseCommand(argc, argv, &command);
    if (status != OPTIONS_CONTINUE) return status;
    status = BeginReplaySession(command.path, &command.settings);
    if (status != OPTIONS_CONTINUE) return status;
    if (command.assets != nullptr && chdir(command.assets) != 0) {
        fprintf(stderr, "briskvane-replay: cannot enter %s\n", command.assets);
        return 2;
    }
    SetTraceLogLevel(LOG_ERROR);   // the game's own warnings belong to the game, not the check
    OpenWindowAndTargets("BRISKVANE");
    InitAudioDevice();
    SetExitKey(0);
    LoadAssets();
    atexit(ShutDown);
    StartReplaySession();
    RunGameFlow();
    return 0;
}
