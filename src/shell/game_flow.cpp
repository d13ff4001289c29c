// game_flow.cpp — the outer loop of the program: the title menu, a run (a game or the tutorial),
// the end of the run with its summary, and after a beaten top score the initials entry.
//
// The flow is written as blocking wait loops. Every pass of every loop calls RunFrame exactly
// once, so the world keeps updating and drawing while the flow waits; what is drawn follows from
// GameMode. Before every title screen the whole game is put back to its start by NewGameReset.

#include "shell/shell.h"

#include "entities/entities.h"
#include "sand/sand.h"
#include "screens/screens.h"
#include "sound/sound.h"

// Per step, both fades: from clear to black and back in 25 steps.
static const float FADE_RATE = 0.04f;

// Set while the confirm control is held on the title; the choice is taken at its release.
static bool ConfirmLatch = false;

// ------------------------------------------------------------------ player controls

// The ship's control words, filled every update step by the player input step, in every mode.
static Entity *PlayerShip(void)
{
    return IsValidSlot(PlayerSlot) ? &EntityTable[PlayerSlot] : nullptr;
}

static bool ControlHeld(int input)
{
    Entity *ship = PlayerShip();
    return ship != nullptr && ship->inputHeld[input] != 0;
}

static bool ControlLatched(int input)
{
    Entity *ship = PlayerShip();
    return ship != nullptr && ship->inputLatch[input] != 0;
}

static void LatchControl(int input)
{
    Entity *ship = PlayerShip();
    if (ship != nullptr) ship->inputLatch[input] = 1;
}

// J chooses gamepad 0, K the keyboard, each once the key is let go. The world runs on while
// the key is held.
static void HandleDeviceKeys(void)
{
    if (IsKeyDown(KEY_J)) {
        while (IsKeyDown(KEY_J)) RunFrame();
        UseGamepad = 1;
    }
    if (IsKeyDown(KEY_K)) {
        while (IsKeyDown(KEY_K)) RunFrame();
        UseGamepad = 0;
    }
}

// ------------------------------------------------------------------ fades

static void FadeToBlack(void)
{
    FadeColor = BLACK;
    FadeAlpha = 0.0f;
    FadeRate = FADE_RATE;
    while (FadeAlpha < 1.0f) RunFrame();
}

// The picture starts black and clears step by step; the fade ramp stops itself at 0.
static void StartFadeIn(void)
{
    FadeColor = BLACK;
    FadeAlpha = 1.0f;
    FadeRate = -FADE_RATE;
}

static void FadeInFromBlack(void)
{
    StartFadeIn();
    while (FadeAlpha > 0.0f) RunFrame();
    FadeAlpha = 0.0f;
    FadeRate = 0.0f;
}

// ------------------------------------------------------------------ the new-game reset

// Every per-run value back to its start, each through its owner's reset, in this order.
// UseGamepad, the hotkey latches, vertical sync, fullscreen, the random generator and the loaded
// assets are kept.
void NewGameReset(void)
{
    ResetFlowState();         // MODE_TITLE, START GAME, no tutorial, the run not over
    ResetPlayerShip();        // no ship yet, fire ready
    ResetFrameLoop();         // frame timing, play clock, ramps, banner, phase tickers
    ResetTopScore();          // 666 by nobody, the initials entry cleared
    ResetMessageBoxes();
    ResetTicker();
    ResetFrameDraw();         // camera still and centred, no shake, CRT on
    ResetEntityTable();       // every slot killed, 0 to 1599
    SpawnPlayer();
    ResetScoring();
    ResetDirector();
    ResetCoverTimers();
    ResetSandGrid();          // both layers cleared, then the bins built
    ResetTutorialMessages();
}

// ------------------------------------------------------------------ title screen

// One move of the selection per press, with its sound. At either end a press does nothing: no
// sound and no latch.
static void MoveMenuChoice(int input, int step)
{
    int next = MenuChoice + step;
    if (!ControlHeld(input) || ControlLatched(input) || next < 0 || next >= MENU_COUNT) return;
    MenuChoice = next;
    PlaySound(SoundBank[SFX_MENU_MOVE]);
    LatchControl(input);
}

static void StepTitleMenu(void)
{
    MoveMenuChoice(INPUT_UP, -1);
    MoveMenuChoice(INPUT_DOWN, +1);
}

// Z or the pad's bottom face button, read directly whatever device is chosen. The choice is
// confirmed when the control is let go, so a Z still held from the initials entry confirms only
// at its release.
static bool ConfirmReleased(void)
{
    bool held = IsKeyDown(KEY_Z) || IsGamepadButtonDown(0, GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    if (held) {
        ConfirmLatch = true;
        return false;
    }
    return ConfirmLatch;
}

// The title with the top-score ticker until a choice is confirmed; ends faded to black.
static void RunTitleScreen(void)
{
    Ticker.textIndex = TICKER_TOP_SCORE;
    Ticker.textAlpha = -1;  // opaque, never fading
    Ticker.enabled = true;
    ConfirmLatch = false;
    for (;;) {
        RunFrame();
        HandleDeviceKeys();
        StepTitleMenu();
        if (ConfirmReleased()) break;
    }
    PlaySound(SoundBank[SFX_CONFIRM]);
    FadeToBlack();
}

// ------------------------------------------------------------------ the run and its end

// Until GameOver. While J or K is held the game runs on, but GameOver is seen only after the
// key is let go.
static void RunPlay(int tutorial)
{
    TutorialChosen = tutorial;
    TutorialMode = (unsigned char)tutorial;
    Ticker.enabled = false;
    GameMode = MODE_PLAY;
    FadeInFromBlack();
    while (!GameOver) {
        HandleDeviceKeys();
        RunFrame();
    }
}

void SnapshotSummary(void)
{
    Summary.containersLaunched = ContainersLaunched;
    Summary.enemiesShot = EnemiesShot;
    Summary.enemiesEscaped = EnemiesEscaped;
    Summary.yoBlocksShot = YoBlocksShot;
    Summary.score = Score;
}

// The summary page's fire: the ship's fire control, or the keyboard's Z while the controls are
// switched to a gamepad 0 that is not there. Without that, a player who pressed J with no pad
// plugged in could never leave the page, and a beaten top score would never be entered.
static bool SummaryFireHeld(void)
{
    if (UseGamepad == 1 && !IsGamepadAvailable(0) && IsKeyDown(KEY_Z)) return true;
    return ControlHeld(INPUT_FIRE);
}

// J and K are read on the summary page as in play, so the device can be changed there too.
static void RunSummaryFrame(void)
{
    HandleDeviceKeys();
    RunFrame();
}

// The summary page waits for a fresh press of fire: the fire held at the end of play must be
// let go first, and the page is taken away only once the new press is let go.
static void RunSummaryPage(void)
{
    SnapshotSummary();
    while (FadeAlpha > 0.0f || SummaryFireHeld()) RunSummaryFrame();
    while (!SummaryFireHeld() && !ControlLatched(INPUT_FIRE)) RunSummaryFrame();
    PlaySound(SoundBank[SFX_CONFIRM]);
    BannerKind = -1;
    while (SummaryFireHeld()) RunSummaryFrame();
}

// The ending's camera, mosaic, black screen and slow motion are undone and the picture fades in.
// A tutorial goes straight back to the title; a game shows its summary, then the initials entry
// if its score beats the top score (an equal score does not).
void RunEndOfRun(void)
{
    GameMode = MODE_SUMMARY;
    SceneCamera.rotation = 0.0f;
    SceneCamera.zoom = 1.0f;
    MosaicAmount = 0.0f;
    MosaicRate = 0.0f;
    StartFadeIn();
    TimeScale = 1.0f;
    TimeScaleRate = 0.0f;
    if (TutorialChosen) return;
    RunSummaryPage();
    if (Score > TopScore) RunInitialsEntry();
}

// Returns when EXIT is confirmed, after its sound and fade.
void RunGameFlow(void)
{
    for (;;) {
        NewGameReset();
        if (ReadTopScore()) FormatTopScoreBanner();
        RunTitleScreen();
        const MenuAction action = TITLE_MENU_ITEMS[MenuChoice].action;
        if (action == MenuAction::LEAVE_GAME) return;
        RunPlay(action == MenuAction::PLAY_TUTORIAL ? 1 : 0);
        RunEndOfRun();
    }
}
