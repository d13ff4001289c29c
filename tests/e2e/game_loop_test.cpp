// End-to-end test of the whole game loop with the real program: title menu, a game ended with
// Escape, the summary, the initials entry after a beaten top score, the new top score in
// "user.dat", and EXIT ending the process with status 0.
//
// Runs build/briskvane in a fresh copy of the run folder's layout (links to its assets) with a
// "user.dat" whose score is negative, so that any game beats it. Keys go through xdotool to the
// game's own window; the game's clock is its own, so the script waits in real time between
// steps, and polls the file for the end of the entry's pause, which counts frames.
//
// With BRISKVANE_SHOTS set to a folder, the test also saves screenshots of each phase there.

#include "game_process.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

class GameLoop : public GameProcessTest {
protected:
    void SetUp() override
    {
        GameProcessTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        LinkAssets();
    }

    // The game's window, once the start-up has logged its last notice: the game flow runs from
    // then on, so keys reach the title menu rather than the start-up. Rendering every sound form
    // makes the start-up the longest wait of the test, minutes on a loaded machine under the
    // sanitizers; the limit only bounds a program that hangs.
    bool WaitForTitle(void)
    {
        if (!WaitForLog("Axis count", 300)) return false;
        window = WaitForGameWindow(30);
        if (window.empty()) return false;
        SleepMilliseconds(1000);
        return true;
    }

    // One press: held long enough for an update step to see it, then a pause before the next.
    void Press(const char *key)
    {
        RunCommand("xdotool keydown --window " + window + " " + key + " 2>/dev/null");
        SleepMilliseconds(300);
        RunCommand("xdotool keyup --window " + window + " " + key + " 2>/dev/null");
        SleepMilliseconds(500);
    }

    void Shot(const char *name)
    {
        const char *shots = getenv("BRISKVANE_SHOTS");
        if (shots == nullptr) return;
        RunCommand("import -window " + window + " '" + shots + "/loop_" + name + ".png' 2>/dev/null");
    }

    std::string window;
};

TEST_F(GameLoop, TitleGameSummaryInitialsTitleExit)
{
    const Bytes seeded = { 'O', 'L', 'D', 0xFF, 0xFF, 0xFF, 0xF6 };  // -10 by OLD
    WriteBytes(folder + "/user.dat", seeded);
    StartGame();
    ASSERT_TRUE(WaitForTitle()) << "no title appeared";
    Shot("1_title");

    // Down to TUTORIAL, back up to START GAME, confirm; the fades take under a second.
    Press("Down");
    Press("Up");
    Press("z");
    SleepMilliseconds(3000);
    ASSERT_TRUE(StillRunning());
    Shot("2_play");

    // Escape ends the run; the summary fades in and waits for a fresh press of Z.
    Press("Escape");
    SleepMilliseconds(2000);
    Shot("3_summary");
    Press("z");
    SleepMilliseconds(1500);
    Shot("4_initials");
    EXPECT_EQ(ReadBytes(folder + "/user.dat"), seeded) << "written before the initials were typed";

    Press("a");
    Press("b");
    Press("c");
    // The two-second pause counts frames, which a loaded machine draws slowly.
    Bytes written = seeded;
    WaitUntil(120, [&] { return (written = ReadBytes(folder + "/user.dat")) != seeded; });
    ASSERT_EQ(written.size(), 7u);
    EXPECT_EQ(written[0], 'A');
    EXPECT_EQ(written[1], 'B');
    EXPECT_EQ(written[2], 'C');
    int score = (int)((unsigned)written[3] << 24 | (unsigned)written[4] << 16 |
                      (unsigned)written[5] << 8 | (unsigned)written[6]);
    EXPECT_GE(score, 0);

    // Back on the title: down twice to EXIT and confirm; the process ends after the fade.
    SleepMilliseconds(2000);
    ASSERT_TRUE(StillRunning());
    Shot("5_title_again");
    Press("Down");
    Press("Down");
    Press("z");
    EXPECT_EQ(WaitForExit(30), 0);

    std::string log = ReadText(folder + "/__LOG.txt");
    EXPECT_EQ(log.find("Could not"), std::string::npos) << log;
    // Nothing but the top score, the log and the console copy were written in the folder.
    std::string names = RunCommand("ls -A '" + folder + "'");
    EXPECT_EQ(names, "__LOG.txt\ngfx\nsfx\nshaders\nstdout.txt\nuser.dat\n");
}

}  // namespace
