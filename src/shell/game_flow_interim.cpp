// game_flow_interim.cpp — a temporary game flow that goes straight into play.
//
// Until the title menu, the run and the end screens exist, the program enters MODE_PLAY and runs
// frames until the window's close button ends it (RunFrame exits the process). The full flow
// replaces this file.

#include "shell/shell.h"

#include "entities/entities.h"
#include "sand/sand.h"

void RunGameFlow(void)
{
    ResetEntitiesForNewGame();
    ResetSandForNewGame();
    GameMode = MODE_PLAY;
    for (;;) RunFrame();
}
