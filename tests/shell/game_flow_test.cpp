// Tests of the game flow, headless, with keys and frame time scripted frame by frame while the
// test steps the flow: the title menu, confirm on release, EXIT, the end of a run, the initials
// entry and the top-score file it writes.
//
// Every frame lasts 1/60 second, so each frame runs exactly one update step. A script's key
// change made at the end of frame N is polled at once: the flow sees it as soon as frame N
// returns, and the update step of frame N + 1 sees it.

#include "shell_test_support.h"

#include "entities/entities.h"
#include "screens/screens.h"
#include "sound/sound.h"
#include "util/util.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

typedef std::vector<unsigned char> Bytes;

// A key script and a per-frame watch over the stepped flow. Frames are counted from 1.
struct FlowScript {
    int frame = 0;
    int limit = 5000;                                   // a flow stuck longer is a failure
    std::map<int, std::vector<std::pair<int, bool>>> keys;  // at the end of frame: key, down
    std::function<bool(FlowScript &)> stopWhen;         // checked at the end of every frame
    std::vector<int> modes;                             // GameMode at the end of every frame
    bool stopped = false;

    // Key down at the end of frame `at` (seen from the next frame on), up `held` frames later.
    void Press(int key, int at, int held = 1)
    {
        keys[at].push_back({ key, true });
        keys[at + held].push_back({ key, false });
    }
    // Presses in turn, each held one frame, with `gap` frames between.
    int Type(const std::vector<int> &sequence, int at, int gap = 3)
    {
        for (int key : sequence) {
            Press(key, at);
            at += gap;
        }
        return at;
    }
};

void FlowFrame(void *user)
{
    FlowScript *s = (FlowScript *)user;
    s->frame++;
    s->modes.push_back(GameMode);
    auto it = s->keys.find(s->frame);
    if (it != s->keys.end()) {
        // A negative code is a button of pad 0.
        for (auto &change : it->second) {
            if (change.first < 0) HookSetGamepadButtonDown(0, -change.first, change.second);
            else HookSetKeyDown(change.first, change.second);
        }
    }
    if ((s->stopWhen && s->stopWhen(*s)) || s->frame >= s->limit) s->stopped = true;
}

// Begins the flow where begin puts it and steps it under the script until the script stops (the
// frame it stopped in completes) or, true then, the flow ends by itself.
bool RunScripted(FlowScript &script, void (*begin)(void))
{
    HookSetFrameCallback(FlowFrame, &script);
    begin();
    bool ended = false;
    while (!script.stopped && !ended) ended = !StepGame();
    HookSetFrameCallback(nullptr, nullptr);
    return ended;
}

// Stops at the initials page's last frame: the flow saves the initials after it and goes on
// to the next title, so a test that looks at the entry itself does so in this frame.
bool AtLastInitialsFrame(FlowScript &) { return FlowStage == FLOW_INITIALS_LAST; }

class ShellGameFlow : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ShellTestOpenWindow();
        SetExitKey(KEY_NULL);
        // Sounds of distinct lengths, so that a recorded play tells which one it was.
        static short samples[256];
        if (!IsAudioDeviceReady()) InitAudioDevice();
        Wave menu = { 100, 44100, 16, 1, samples };
        Wave confirm = { 200, 44100, 16, 1, samples };
        SoundBank[SFX_MENU_MOVE] = LoadSoundFromWave(menu);
        SoundBank[SFX_CONFIRM] = LoadSoundFromWave(confirm);
    }
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(folder.Enter("/tmp/briskvane_flow_XXXXXX"));
        savedBanner = TickerTexts[5];
        SeedRng(909);
        UseGamepad = 0;
        ReleaseKeys();
        HookSetFrameTime(1.0f / 60.0f);
        HookStartSoundRecording();
        HookClearRecordedPlays();
    }
    void TearDown() override
    {
        HookSetFrameCallback(nullptr, nullptr);
        HookDisconnectGamepad(0);
        HookStopSoundRecording();
        ReleaseKeys();
        UseGamepad = 0;
        TickerTexts[5] = savedBanner;
        folder.Leave();
    }

    static void ReleaseKeys(void)
    {
        for (int key : { KEY_Z, KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_ESCAPE, KEY_SPACE,
                         KEY_J, KEY_K, KEY_A, KEY_B, KEY_C, KEY_D, KEY_X, KEY_Y }) {
            HookSetKeyDown(key, false);
        }
        HookPollInput();
    }

    // The sounds played so far, as bank slots.
    static std::vector<int> Plays(void)
    {
        std::vector<int> slots;
        for (const RecordedPlay &p : HookRecordedPlays()) {
            if (p.frameCount == SoundBank[SFX_MENU_MOVE].frameCount) slots.push_back(SFX_MENU_MOVE);
            else if (p.frameCount == SoundBank[SFX_CONFIRM].frameCount) slots.push_back(SFX_CONFIRM);
            else slots.push_back(-1);
        }
        return slots;
    }
    static bool Saw(const FlowScript &s, int mode)
    {
        for (int m : s.modes) {
            if (m == mode) return true;
        }
        return false;
    }

    ShellTestFolder folder;
    const char *savedBanner = nullptr;
};

// Up and down move once per press, however long held; at either end a press is silent.
TEST_F(ShellGameFlow, TitleMenuMovesOncePerPressAndStopsSilentlyAtItsEnds)
{
    struct Step {
        int key;
        int choice;   // MenuChoice after the press
        int sounds;   // menu-move sounds so far
    };
    const Step steps[] = {
        { KEY_UP, 0, 0 },     // up on START GAME: nothing
        { KEY_DOWN, 1, 1 },   // held for 20 frames: one move
        { KEY_DOWN, 2, 2 },
        { KEY_DOWN, 2, 2 },   // down on EXIT: nothing
        { KEY_UP, 1, 3 },
        { KEY_UP, 0, 4 },
        { KEY_UP, 0, 4 },
    };
    const int stepCount = (int)(sizeof steps / sizeof steps[0]);
    const int period = 30;
    FlowScript script;
    for (int i = 0; i < stepCount; i++) script.Press(steps[i].key, 10 + i * period, 20);
    std::vector<int> choices, sounds;
    script.stopWhen = [&](FlowScript &s) {
        // Read just before the next step's press, long after this one's release.
        if (s.frame >= 10 + period - 1 && (s.frame - (10 + period - 1)) % period == 0) {
            choices.push_back(MenuChoice);
            int moves = 0;
            for (int slot : Plays()) moves += slot == SFX_MENU_MOVE;
            sounds.push_back(moves);
        }
        return (int)choices.size() == stepCount;
    };
    ASSERT_FALSE(RunScripted(script, BeginGameFlow));
    for (int i = 0; i < stepCount; i++) {
        EXPECT_EQ(choices[i], steps[i].choice) << "step " << i;
        EXPECT_EQ(sounds[i], steps[i].sounds) << "step " << i;
    }
    EXPECT_EQ(GameMode, MODE_TITLE);
    EXPECT_TRUE(Ticker.enabled);
    EXPECT_EQ(Ticker.textIndex, 5);
}

// J and K choose the device once let go; while held the title waits and the menu stands still.
TEST_F(ShellGameFlow, JAndKChooseTheDeviceOnRelease)
{
    FlowScript script;
    script.Press(KEY_J, 5, 10);
    script.Press(KEY_K, 40, 10);
    std::map<int, int> device;
    script.stopWhen = [&](FlowScript &s) {
        device[s.frame] = UseGamepad;
        return s.frame == 70;
    };
    RunScripted(script, BeginGameFlow);
    EXPECT_EQ(device[14], 0);  // J still held
    EXPECT_EQ(device[20], 1);
    EXPECT_EQ(device[49], 1);  // K still held
    EXPECT_EQ(device[60], 0);
}

// With the pad chosen, its d-pad moves the selection and its bottom face button confirms.
TEST_F(ShellGameFlow, APadChoosesTheTutorial)
{
    HookConnectGamepad(0, "virtual pad", 6);
    FlowScript script;
    script.Press(KEY_J, 5, 2);
    script.keys[12].push_back({ -GAMEPAD_BUTTON_LEFT_FACE_DOWN, true });
    script.keys[14].push_back({ -GAMEPAD_BUTTON_LEFT_FACE_DOWN, false });
    script.keys[20].push_back({ -GAMEPAD_BUTTON_RIGHT_FACE_DOWN, true });
    script.keys[23].push_back({ -GAMEPAD_BUTTON_RIGHT_FACE_DOWN, false });
    script.stopWhen = [](FlowScript &) { return GameMode == MODE_PLAY; };
    ASSERT_FALSE(RunScripted(script, BeginGameFlow));
    HookDisconnectGamepad(0);
    EXPECT_EQ(UseGamepad, 1);
    EXPECT_EQ(MenuChoice, 1);
    EXPECT_EQ(TutorialMode, 1);
    EXPECT_EQ(TutorialChosen, 1);
}

// Z held does nothing; its release confirms, plays the confirm sound and fades to black, then
// the run fades in. A Z already held when the title begins confirms at its release too.
TEST_F(ShellGameFlow, ConfirmOnReleaseThenFadesIntoTheRun)
{
    HookSetKeyDown(KEY_Z, true);
    HookPollInput();
    FlowScript script;
    script.keys[40].push_back({ KEY_Z, false });
    int releaseSeen = 0, blackAt = 0, clearAt = 0;
    script.stopWhen = [&](FlowScript &s) {
        if (s.frame < 41) {
            EXPECT_EQ(GameMode, MODE_TITLE);
            EXPECT_EQ(FadeRate, 0.0f) << "frame " << s.frame;
        }
        if (releaseSeen == 0 && !Plays().empty()) releaseSeen = s.frame;
        if (blackAt == 0 && FadeAlpha >= 1.0f) blackAt = s.frame;
        if (GameMode == MODE_PLAY && FadeAlpha <= 0.0f && clearAt == 0) clearAt = s.frame;
        return clearAt != 0;
    };
    ASSERT_FALSE(RunScripted(script, BeginGameFlow));
    EXPECT_EQ(Plays(), std::vector<int>{ SFX_CONFIRM });
    // The release is confirmed right after frame 40; the fade's first step is frame 41's.
    EXPECT_EQ(releaseSeen, 41);
    EXPECT_GE(blackAt - releaseSeen, 24);
    EXPECT_LE(blackAt - releaseSeen, 26);
    EXPECT_GE(clearAt - blackAt, 24);
    EXPECT_LE(clearAt - blackAt, 26);
    EXPECT_EQ(TutorialMode, 0);
    EXPECT_EQ(TutorialChosen, 0);
    EXPECT_FALSE(Ticker.enabled);
}

// EXIT plays the confirm sound and fades to black before the flow returns.
TEST_F(ShellGameFlow, ExitPlaysTheConfirmSoundAndFadesBeforeReturning)
{
    FlowScript script;
    int at = script.Type({ KEY_DOWN, KEY_DOWN }, 5, 4);
    script.Press(KEY_Z, at, 3);
    ASSERT_TRUE(RunScripted(script, BeginGameFlow));
    EXPECT_EQ(MenuChoice, 2);
    EXPECT_EQ(FadeAlpha, 1.0f);
    EXPECT_EQ(Plays(), (std::vector<int>{ SFX_MENU_MOVE, SFX_MENU_MOVE, SFX_CONFIRM }));
    EXPECT_GE(script.frame, at + 3 + 25);
}

// PlayTicks is zeroed by the reset before the title, not when the run starts: the run begins
// with the title's frames and both fades counted.
TEST_F(ShellGameFlow, PlayTicksCountTheTitleAndTheFades)
{
    FlowScript script;
    script.Press(KEY_Z, 300, 2);
    int runStart = 0;
    float ticksAtRunStart = 0.0f;
    script.stopWhen = [&](FlowScript &s) {
        if (GameMode == MODE_PLAY && FadeAlpha <= 0.0f) {
            runStart = s.frame;
            ticksAtRunStart = PlayTicks;
            return true;
        }
        return false;
    };
    RunScripted(script, BeginGameFlow);
    ASSERT_GT(runStart, 300 + 2 + 48);
    EXPECT_NEAR(ticksAtRunStart, (float)runStart, 1.0f);
    EXPECT_EQ(ClockMinutes, 0);
}

// How a run ends, by the score it ends with and the run's kind: the tutorial goes straight back
// to the title (no summary frame, no initials, no file), an equal score shows the summary only,
// a greater one opens the initials entry.
TEST_F(ShellGameFlow, WhatFollowsTheEndOfARun)
{
    struct Case {
        const char *name;
        bool tutorial;
        int score;
        bool summary;
        bool initials;
    };
    const Case cases[] = {
        { "tutorial beating the top score", true, 5000, false, false },
        { "game with an equal score", false, 500, true, false },
        { "game one point better", false, 501, true, true },
    };
    const Bytes topScore = { 'T', 'O', 'P', 0x00, 0x00, 0x01, 0xF4 };  // 500
    for (const Case &c : cases) {
        ShellTestWriteFile("user.dat", topScore);
        ReleaseKeys();
        HookClearRecordedPlays();
        FlowScript script;
        int at = 5;
        if (c.tutorial) {
            script.Press(KEY_DOWN, at, 2);
            at += 4;
        }
        script.Press(KEY_Z, at, 2);
        int escapeAt = 0, leftPlay = 0;
        script.stopWhen = [&](FlowScript &s) {
            if (escapeAt == 0 && GameMode == MODE_PLAY && FadeAlpha <= 0.0f) {
                escapeAt = s.frame;
                Score = c.score;
                ScoreToAdd = 0;
                HookSetKeyDown(KEY_ESCAPE, true);
            }
            if (escapeAt != 0 && s.frame == escapeAt + 3) HookSetKeyDown(KEY_ESCAPE, false);
            if (leftPlay == 0 && escapeAt != 0 && GameMode != MODE_PLAY) {
                leftPlay = s.frame;
                // Z for the summary, well after its fade-in.
                s.Press(KEY_Z, s.frame + 40, 2);
            }
            return leftPlay != 0 && (GameMode == MODE_TITLE || GameMode == MODE_INITIALS);
        };
        ASSERT_FALSE(RunScripted(script, BeginGameFlow)) << c.name;
        EXPECT_EQ(Saw(script, MODE_SUMMARY), c.summary) << c.name;
        EXPECT_EQ(GameMode, c.initials ? MODE_INITIALS : MODE_TITLE) << c.name;
        EXPECT_EQ(ShellTestReadFile("user.dat"), topScore) << c.name;
        if (c.summary) {
            EXPECT_EQ(Summary.score, c.score) << c.name;
            EXPECT_EQ(Plays(), (std::vector<int>{ SFX_CONFIRM, SFX_CONFIRM })) << c.name;
        } else {
            EXPECT_EQ(Plays(), (std::vector<int>{ SFX_MENU_MOVE, SFX_CONFIRM })) << c.name;
        }
    }
}

// The summary waits for the fire held at the end of play to be let go, then for a fresh press,
// and leaves only once that press is let go.
TEST_F(ShellGameFlow, SummaryWaitsForAFreshPressOfFire)
{
    FlowScript script;
    script.Press(KEY_Z, 5, 2);
    int endAt = 0;
    script.stopWhen = [&](FlowScript &s) {
        if (endAt == 0 && GameMode == MODE_PLAY && FadeAlpha <= 0.0f) {
            endAt = s.frame;
            Score = 0;
            HookSetKeyDown(KEY_Z, true);       // firing as the run ends
            HookSetKeyDown(KEY_ESCAPE, true);
            s.keys[endAt + 3].push_back({ KEY_ESCAPE, false });
            s.keys[endAt + 100].push_back({ KEY_Z, false });   // let go long after the fade
            s.Press(KEY_Z, endAt + 130, 20);                   // the fresh press
        }
        if (endAt != 0 && s.frame <= endAt + 130 + 20) {
            EXPECT_NE(GameMode, MODE_TITLE) << "frame " << s.frame;
        }
        return endAt != 0 && GameMode == MODE_TITLE;
    };
    ASSERT_FALSE(RunScripted(script, BeginGameFlow));
    EXPECT_GT(script.frame, endAt + 130 + 20);
    EXPECT_LE(script.frame, endAt + 130 + 20 + 3);
}

// After J in play the summary page reads the pad; with no pad plugged in, the keyboard's Z
// confirms it (or K switches back first), so a beaten top score still reaches "user.dat". With a
// pad there, Z does nothing on the page and the pad's fire confirms, as before.
TEST_F(ShellGameFlow, SummaryAfterSwitchingToAPadThatIsNotThere)
{
    struct Case {
        const char *name;
        bool padPresent;
        std::vector<int> summaryKeys;   // pressed in turn on the summary; < 0: a button of pad 0
        int confirmingPress;            // index of the press after which the page goes
    };
    const Case cases[] = {
        { "no pad: Z confirms", false, { KEY_Z }, 0 },
        { "no pad: K, then Z as the keyboard's fire", false, { KEY_K, KEY_Z }, 1 },
        { "pad there: Z is not read, the pad's fire is", true,
          { KEY_Z, -GAMEPAD_BUTTON_RIGHT_FACE_UP }, 1 },
    };
    const Bytes topScore = { 'T', 'O', 'P', 0x00, 0x00, 0x01, 0xF4 };   // 500
    for (const Case &c : cases) {
        ShellTestWriteFile("user.dat", topScore);
        ReleaseKeys();
        UseGamepad = 0;
        if (c.padPresent) HookConnectGamepad(0, "virtual pad", 6);
        else HookDisconnectGamepad(0);
        FlowScript script;
        script.Press(KEY_Z, 5, 2);   // START GAME
        int playAt = 0, summaryAt = 0, initialsAt = 0;
        std::vector<int> pressedAt;
        script.stopWhen = [&](FlowScript &s) {
            if (playAt == 0 && GameMode == MODE_PLAY && FadeAlpha <= 0.0f) {
                playAt = s.frame;
                s.Press(KEY_J, playAt + 1, 2);    // to gamepad 0
                s.Press(KEY_ESCAPE, playAt + 10, 3);
                Score = 2000;
                ScoreToAdd = 0;
            }
            if (summaryAt == 0 && GameMode == MODE_SUMMARY) {
                summaryAt = s.frame;
                for (size_t i = 0; i < c.summaryKeys.size(); i++) {
                    pressedAt.push_back(summaryAt + 40 + 30 * (int)i);
                    s.Press(c.summaryKeys[i], pressedAt.back(), 2);
                }
            }
            if (initialsAt == 0 && GameMode == MODE_INITIALS) {
                initialsAt = s.frame;
                s.Type({ KEY_A, KEY_B, KEY_C }, initialsAt + 5);
            }
            return initialsAt != 0 && GameMode == MODE_TITLE;
        };
        ASSERT_FALSE(RunScripted(script, BeginGameFlow)) << c.name;
        EXPECT_EQ(UseGamepad, c.summaryKeys[0] == KEY_K ? 0 : 1) << c.name;
        ASSERT_NE(initialsAt, 0) << c.name << ": the summary page was never left";
        int confirmedAt = pressedAt[c.confirmingPress];
        EXPECT_GT(initialsAt, confirmedAt) << c.name;
        EXPECT_LE(initialsAt, confirmedAt + 6) << c.name;
        const Bytes written = { 'A', 'B', 'C', 0x00, 0x00, 0x07, 0xD0 };   // 2000
        EXPECT_EQ(ShellTestReadFile("user.dat"), written) << c.name;
    }
}

// The initials typed, by the cursor's rules, and the seven bytes written at the end.
TEST_F(ShellGameFlow, InitialsEntryCursorRulesAndTheFileWritten)
{
    struct Case {
        const char *name;
        std::vector<int> keys;
        unsigned char letters[3];
    };
    const Case cases[] = {
        { "A B C", { KEY_A, KEY_B, KEY_C }, { 'A', 'B', 'C' } },
        { "RIGHT RIGHT X", { KEY_RIGHT, KEY_RIGHT, KEY_X }, { 0, 0, 'X' } },
        { "LEFT at 0 and RIGHT at 2 do nothing",
          { KEY_LEFT, KEY_A, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_B }, { 'A', 0, 'B' } },
        { "LEFT then overwrite", { KEY_A, KEY_LEFT, KEY_B, KEY_C, KEY_D }, { 'B', 'C', 'D' } },
        { "digits", { KEY_ONE, KEY_ZERO, KEY_NINE }, { '1', '0', '9' } },
    };
    for (const Case &c : cases) {
        unlink("user.dat");
        ReleaseKeys();
        NewGameReset();
        Score = 1234;
        FlowScript script;
        int end = script.Type(c.keys, 5);
        // Keys during the two-second pause are not taken.
        script.Type({ KEY_Y, KEY_LEFT, KEY_Z }, end + 10, 20);
        InitialsEntryRecord last = {};
        script.stopWhen = [&](FlowScript &s) {
            last = InitialsEntry;
            return AtLastInitialsFrame(s);
        };
        ASSERT_FALSE(RunScripted(script, BeginInitialsEntry)) << c.name;
        EXPECT_EQ(FlowStage, FLOW_TITLE) << c.name;
        EXPECT_EQ(script.modes.back(), MODE_INITIALS) << c.name;
        for (int i = 0; i < 3; i++) EXPECT_EQ(last.letters[i], c.letters[i]) << c.name;
        // The last key is taken right after frame end - 3; the pause's 120 frames follow, then
        // the page's last frame.
        EXPECT_EQ(script.frame, end - 3 + 120 + 1) << c.name;
        Bytes expected = { c.letters[0], c.letters[1], c.letters[2], 0x00, 0x00, 0x04, 0xD2 };
        EXPECT_EQ(ShellTestReadFile("user.dat"), expected) << c.name;
    }
}

// Two copies of the game: whatever the other copy saved while this one was being played is
// kept when it is at least this game's score, and replaced only by a better one.
TEST_F(ShellGameFlow, InitialsKeepABetterScoreSavedMeanwhile)
{
    struct Case {
        const char *name;
        int savedMeanwhile;   // what the other copy wrote after this one read the file
        bool replaced;
    };
    const Case cases[] = {
        { "a better score saved meanwhile", 2000, false },
        { "an equal score saved meanwhile", 1234, false },
        { "a lower score saved meanwhile", 1000, true },
    };
    for (const Case &c : cases) {
        ReleaseKeys();
        NewGameReset();
        const Bytes other = { 'O', 'T', 'H', (unsigned char)(c.savedMeanwhile >> 24),
                              (unsigned char)(c.savedMeanwhile >> 16),
                              (unsigned char)(c.savedMeanwhile >> 8), (unsigned char)c.savedMeanwhile };
        ShellTestWriteFile("user.dat", other);
        Score = 1234;
        FlowScript script;
        script.Type({ KEY_A, KEY_B, KEY_C }, 5);
        script.stopWhen = AtLastInitialsFrame;
        ASSERT_FALSE(RunScripted(script, BeginInitialsEntry)) << c.name;
        EXPECT_EQ(FlowStage, FLOW_TITLE) << c.name;
        const Bytes mine = { 'A', 'B', 'C', 0x00, 0x00, 0x04, 0xD2 };
        EXPECT_EQ(ShellTestReadFile("user.dat"), c.replaced ? mine : other) << c.name;
    }
}

// The close button during the entry ends the program with status 0 before anything is written.
TEST_F(ShellGameFlow, CloseDuringTheInitialsEndsWithoutWriting)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    const Bytes old = { 'O', 'L', 'D', 0, 0, 0, 1 };
    ShellTestWriteFile("user.dat", old);
    NewGameReset();
    Score = 1234;
    EXPECT_EXIT(
        {
            FlowScript script;
            int end = script.Type({ KEY_A, KEY_B, KEY_C }, 5);
            script.stopWhen = [end](FlowScript &s) {
                if (s.frame == end + 30) HookRequestClose();  // inside the pause
                return false;
            };
            RunScripted(script, BeginInitialsEntry);
            _exit(3);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ShellTestReadFile("user.dat"), old);
}

}  // namespace
