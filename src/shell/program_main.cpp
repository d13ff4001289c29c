// program_main.cpp — start-up and shut-down of the program.
//
// The order matters: the log opens once the window, targets and audio device exist and before
// any asset loads, so every asset notice can be logged. Nothing here tests for failure: whatever
// cannot be created is left as the platform returns it and the game runs on.

#include "shell/shell.h"
#include "sound/sound.h"

#include "entities/entities.h"

#include <stdlib.h>

RenderTexture2D SceneTarget;
RenderTexture2D ScratchTarget;
float ScreenAspect = 1.25f;
Vector2 ScreenSize = { (float)SCREEN_WIDTH, (float)SCREEN_HEIGHT };

void ShutDown(void)
{
    CloseLog();
    CloseWindow();
}

void OpenWindowAndTargets(const char *title)
{
    SetConfigFlags(FLAG_VSYNC_HINT);
    InitWindow(SCREEN_WIDTH, SCREEN_HEIGHT, title);
    SceneTarget = LoadRenderTexture(SCREEN_WIDTH, SCREEN_HEIGHT);
    ScratchTarget = LoadRenderTexture(SCREEN_WIDTH, SCREEN_HEIGHT);
    ScreenAspect = 1.25f;
    ScreenSize = Vector2{ (float)GetScreenWidth(), (float)GetScreenHeight() };
}

// Asset loading, in order: textures, fonts, shaders, then the sound bank and the animation
// tables.
void LoadAssets(void)
{
    LoadTextures();
    LoadFonts();
    LoadShaders();
    LoadSoundBank();
    InitAnimations();
}

int ProgramMain(int argc, char **argv)
{
    int status = ParseOptions(argc, argv);
    if (status != OPTIONS_CONTINUE) return status;
    OpenWindowAndTargets("BRISKVANE");
    InitAudioDevice();
    HideCursor();
    SetExitKey(0);  // Escape ends a run, never the program
    OpenLog();
    LoadAssets();
    LogMessage("Gamepad name = %s\n", GetGamepadName(0));
    LogMessage("Axis count   = %d\n", GetGamepadAxisCount(0));
    atexit(ShutDown);
    RunGameFlow();
    return 0;
}
