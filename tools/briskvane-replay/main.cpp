// briskvane-replay — runs a recording of the game without a window or sound, as fast as the
// machine allows, and checks every fingerprint on the way.
//
// Status 0: the run replayed as recorded, with a report of the last game, the top score it
// would have saved and the last fingerprint; 1: it diverged (the first frame and part that
// differ are named); 2: the recording, the command line or the assets are refused. The assets are
// found as the game finds them (see install_layout.cpp), or in the folder given with --assets.
// Like the replay in the window it writes nothing: the top score it saves stays in memory.

#include "shell/recording.h"
#include "shell/shell.h"

#include <stdio.h>
#include <stdlib.h>

// The assets named or found, or false after one line: a replay without them would only diverge
// where the first missing picture changes the run.
static bool FindAssets(void)
{
    if (Options.assetsPath != nullptr) {
        if (UseAssetFolder(Options.assetsPath)) return true;
        fprintf(stderr, "briskvane-replay: %s holds no gfx/, shaders/ and sfx/ of the game\n", Options.assetsPath);
        return false;
    }
    if (FindCheckerAssets()) return true;
    fprintf(stderr, "briskvane-replay: the game's assets (gfx/, shaders/, sfx/) are neither here nor installed "
                    "beside this program (try --assets DIR)\n");
    return false;
}

int main(int argc, char **argv)
{
    int status = ParseCheckerOptions(argc, argv);
    if (status != OPTIONS_CONTINUE) return status;
    ReplaySettings settings = { false, Options.stateAtFrame, Options.quiet, 0 };
    status = BeginReplaySession(Options.replayPath, &settings);
    if (status != OPTIONS_CONTINUE) return status;
    if (!FindAssets()) return 2;
    SetTraceLogLevel(LOG_ERROR);   // the game's own warnings belong to the game, not the check
    return RunProgram();
}
