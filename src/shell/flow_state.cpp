// flow_state.cpp — the game-flow values that every subsystem reads.
//
// They live apart from the flow's own loops so that the flow can change without moving them.

#include "shell/shell.h"

int GameMode = MODE_TITLE;
int MenuChoice = 0;
unsigned char TutorialMode = 0;
int TutorialChosen = 0;
int UseGamepad = 0;
unsigned char GameOver = 0;
unsigned char EndingStarted = 0;

SummaryRecord Summary = { 0, 0, 0, 0, 0 };

void ResetFlowState(void)
{
    GameMode = MODE_TITLE;
    MenuChoice = 0;
    TutorialMode = 0;
    TutorialChosen = 0;
    GameOver = 0;
    EndingStarted = 0;
}
