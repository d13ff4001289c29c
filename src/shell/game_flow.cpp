// game_flow.cpp — the outer sequence of the program: the title menu, a run (a game or the
// tutorial), the end of the run with its summary, and after a beaten top score the initials entry.
//
// The flow is stepped once per displayed frame. StepGame runs one RunFrame, then what the flow
// does in answer to that frame, up to the point where it waits for the next one; the caller owns
// the loop (the desktop's main loop, the browser's animation frame, the replay checker, the
// tests), so a caller may stop between any two frames and nothing here ever blocks.
//
// The flow is a set of explicit stages rather than coroutines: where it stands is four plain
// globals (FlowStage and the three below it), which a recording's fingerprint can hash and a
// test can read, nothing is allocated, and each stage is one wait of the sequence, read top to
// bottom below. A Begin procedure is what the flow does before a wait's first frame; an After
// procedure is the test the flow makes after every frame of that wait, and what follows when the
// wait is over. The waits keep their exact frames: a test made before the first frame ("while")
// is also made on entering the stage, one made only after a frame ("do ... while") is not.
// Before every title screen the whole game is put back to its start by NewGameReset.

#include "shell/shell.h"

#include "entities/entities.h"
#include "sand/sand.h"
#include "screens/screens.h"
#include "sound/sound.h"

// ------------------------------------------------------------------ where the flow stands

int FlowStage = FLOW_TITLE;     // FLOW_*: the wait the next frame belongs to
int DeviceKeyHeld = 0;          // KEY_J or KEY_K while the flow waits for it to be let go; 0
int InitialsPauseLeft = 0;      // frames of the pause after the third initial still to run
bool ConfirmLatch = false;      // the title's confirm control held; the choice is taken at release

// Per step, both fades: from clear to black and back in 25 steps.
static const float FADE_RATE = 0.04f;

// Frames of the pause after the third initial: two seconds at 60 frames per second.
static const int INITIALS_PAUSE_FRAMES = 120;

static void BeginTitle(void);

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

// ------------------------------------------------------------------ J and K

// J chooses gamepad 0, K the keyboard, each once the key is let go; the world runs on while the
// key is held, and the wait the flow was in takes up again after it. True when a key is held:
// the frames that follow are its wait.
static bool StartDeviceKeys(void)
{
    if (IsKeyDown(KEY_J)) DeviceKeyHeld = KEY_J;
    else if (IsKeyDown(KEY_K)) DeviceKeyHeld = KEY_K;
    return DeviceKeyHeld != 0;
}

// After a frame of that wait: true while a key is still held. K is looked at once J is let go.
static bool WaitForDeviceKey(void)
{
    if (IsKeyDown(DeviceKeyHeld)) return true;
    bool wasJ = DeviceKeyHeld == KEY_J;
    UseGamepad = wasJ ? 1 : 0;
    DeviceKeyHeld = 0;
    if (wasJ && IsKeyDown(KEY_K)) DeviceKeyHeld = KEY_K;
    return DeviceKeyHeld != 0;
}

// ------------------------------------------------------------------ fades

// The picture starts black and clears step by step; the fade ramp stops itself at 0.
static void StartFadeIn(void)
{
    FadeColor = BLACK;
    FadeAlpha = 1.0f;
    FadeRate = -FADE_RATE;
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

// ------------------------------------------------------------------ the initials entry

// Before each frame of the entry: the key typed, then LEFT and RIGHT. The third initial starts
// the pause instead.
static void TypeInitials(void)
{
    if (TypeInitial()) {
        InitialsPauseLeft = INITIALS_PAUSE_FRAMES;
        FlowStage = FLOW_INITIALS_PAUSE;
        return;
    }
    MoveInitialsCursor();
}

// The page shows at least one frame, and on while SPACE is held, before any key is taken.
static void AfterInitialsOpenFrame(void)
{
    if (IsKeyDown(KEY_SPACE)) return;
    FlowStage = FLOW_INITIALS_TYPE;
    TypeInitials();
}

// Typing at the third position ends the entry after a two-second pause in which no key is taken;
// the cursor keys of the pause's last frame still count, then the page shows one frame more.
static void AfterInitialsPauseFrame(void)
{
    if (--InitialsPauseLeft > 0) return;
    MoveInitialsCursor();
    FlowStage = FLOW_INITIALS_LAST;
}

static void AfterInitialsLastFrame(void)
{
    SaveInitials();
    BeginTitle();
}

void BeginInitialsEntry(void)
{
    OpenInitialsEntry();
    DeviceKeyHeld = 0;
    FlowStage = FLOW_INITIALS_OPEN;
}

// ------------------------------------------------------------------ the end of a run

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

// The summary page waits for a fresh press of fire: the fire held at the end of play must be
// let go first, and the page is taken away only once the new press is let go. J and K are read
// before each of its frames, as in play, so the device can be changed there too.
static void AfterSummaryReleaseFrame(void)
{
    if (SummaryFireHeld()) {
        StartDeviceKeys();
        return;
    }
    if (Score > TopScore) BeginInitialsEntry();
    else BeginTitle();
}

static void AfterSummaryWaitFrame(void)
{
    if (!SummaryFireHeld() && !ControlLatched(INPUT_FIRE)) {
        StartDeviceKeys();
        return;
    }
    PlaySound(SoundBank[SFX_CONFIRM]);
    BannerKind = -1;
    FlowStage = FLOW_SUMMARY_RELEASE;
    AfterSummaryReleaseFrame();
}

static void AfterSummarySettleFrame(void)
{
    if (FadeAlpha > 0.0f || SummaryFireHeld()) {
        StartDeviceKeys();
        return;
    }
    FlowStage = FLOW_SUMMARY_WAIT;
    AfterSummaryWaitFrame();
}

// The ending's camera, mosaic, black screen and slow motion are undone and the picture fades in.
// A tutorial goes straight back to the title; a game shows its summary, then the initials entry
// if its score beats the top score (an equal score does not).
static void EndRun(void)
{
    GameMode = MODE_SUMMARY;
    SceneCamera.rotation = 0.0f;
    SceneCamera.zoom = 1.0f;
    MosaicAmount = 0.0f;
    MosaicRate = 0.0f;
    StartFadeIn();
    TimeScale = 1.0f;
    TimeScaleRate = 0.0f;
    if (TutorialChosen) {
        BeginTitle();
        return;
    }
    SnapshotSummary();
    FlowStage = FLOW_SUMMARY_SETTLE;
    AfterSummarySettleFrame();
}

// ------------------------------------------------------------------ the run

// Until GameOver, with J and K read before each frame. While J or K is held the game runs on,
// but GameOver is seen only after the key is let go and one more frame of play.
static void AfterPlayFrame(void)
{
    if (GameOver) EndRun();
    else StartDeviceKeys();
}

// The fade in ends with the ramp put to rest, whatever its last step left.
static void AfterFadeInFrame(void)
{
    if (FadeAlpha > 0.0f) return;
    FadeAlpha = 0.0f;
    FadeRate = 0.0f;
    FlowStage = FLOW_PLAY;
    AfterPlayFrame();
}

static void BeginRun(int tutorial)
{
    TutorialChosen = tutorial;
    TutorialMode = (unsigned char)tutorial;
    Ticker.enabled = false;
    GameMode = MODE_PLAY;
    StartFadeIn();
    FlowStage = FLOW_FADE_IN;
    AfterFadeInFrame();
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

// The choice fades to black; EXIT then ends the flow, the other two start their run.
static void AfterFadeOutFrame(void)
{
    if (FadeAlpha < 1.0f) return;
    const MenuAction action = TITLE_MENU_ITEMS[MenuChoice].action;
    if (action == MenuAction::LEAVE_GAME) FlowStage = FLOW_ENDED;
    else BeginRun(action == MenuAction::PLAY_TUTORIAL ? 1 : 0);
}

// After each title frame: J and K (a held key's wait comes first, the menu after it), the menu,
// then the confirm at its release with its sound.
static void AfterTitleFrame(bool deviceKeyLetGo)
{
    if (!deviceKeyLetGo && StartDeviceKeys()) return;
    StepTitleMenu();
    if (!ConfirmReleased()) return;
    PlaySound(SoundBank[SFX_CONFIRM]);
    FadeColor = BLACK;
    FadeAlpha = 0.0f;
    FadeRate = FADE_RATE;
    FlowStage = FLOW_FADE_OUT;
    AfterFadeOutFrame();
}

// The new game, then the title with the top-score ticker until a choice is confirmed.
static void BeginTitle(void)
{
    NewGameReset();
    if (ReadTopScore()) FormatTopScoreBanner();
    Ticker.textIndex = TICKER_TOP_SCORE;
    Ticker.textAlpha = -1;  // opaque, never fading
    Ticker.enabled = true;
    ConfirmLatch = false;
    FlowStage = FLOW_TITLE;
}

// ------------------------------------------------------------------ the step

void BeginGameFlow(void)
{
    DeviceKeyHeld = 0;
    BeginTitle();
}

// After J or K is let go the wait it interrupted takes up again: the title goes on to its menu;
// play and the summary page run their next frame before they test again.
static void AfterFrame(bool deviceKeyLetGo)
{
    switch (FlowStage) {
    case FLOW_TITLE: AfterTitleFrame(deviceKeyLetGo); break;
    case FLOW_FADE_OUT: AfterFadeOutFrame(); break;
    case FLOW_FADE_IN: AfterFadeInFrame(); break;
    case FLOW_PLAY:
        if (!deviceKeyLetGo) AfterPlayFrame();
        break;
    case FLOW_SUMMARY_SETTLE:
        if (!deviceKeyLetGo) AfterSummarySettleFrame();
        break;
    case FLOW_SUMMARY_WAIT:
        if (!deviceKeyLetGo) AfterSummaryWaitFrame();
        break;
    case FLOW_SUMMARY_RELEASE:
        if (!deviceKeyLetGo) AfterSummaryReleaseFrame();
        break;
    case FLOW_INITIALS_OPEN: AfterInitialsOpenFrame(); break;
    case FLOW_INITIALS_TYPE: TypeInitials(); break;
    case FLOW_INITIALS_PAUSE: AfterInitialsPauseFrame(); break;
    case FLOW_INITIALS_LAST: AfterInitialsLastFrame(); break;
    }
}

bool StepGame(void)
{
    if (FlowStage == FLOW_ENDED) return false;
    RunFrame();
    bool deviceKeyLetGo = false;
    if (DeviceKeyHeld != 0) {
        if (WaitForDeviceKey()) return true;
        deviceKeyLetGo = true;
    }
    AfterFrame(deviceKeyLetGo);
    return FlowStage != FLOW_ENDED;
}
