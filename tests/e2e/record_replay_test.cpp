// End to end: the real game played through xdotool while it records (a run with fire and moves
// ended by Escape, the summary, the initials after a beaten top score, EXIT), then the recording
// replayed headless, whose last game and saved top score must be what the live game wrote to
// "user.dat", and replayed in the window, which must end on its own without touching the
// player's files, or at once when Escape is held for a second.
//
// With BRISKVANE_SHOTS set to a folder, the test also saves a screenshot of the window replay.

#include "game_process.h"

#include <stdlib.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

class RecordReplay : public GameProcessTest {
protected:
    void SetUp() override
    {
        GameProcessTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        LinkAssets();
    }

    // The game's window once it is shown; with waitForLog, once start-up has also logged its
    // last notice, so that keys reach the title rather than the start-up.
    bool WaitForWindow(bool waitForLog)
    {
        for (int i = 0; i < 600; i++) {
            std::string ids = RunCommand("xdotool search --all --onlyvisible --pid " +
                                         std::to_string(pid) + " --name '^BRISKVANE$' 2>/dev/null");
            bool started = !waitForLog || ReadText(folder + "/__LOG.txt").find("Axis count") != std::string::npos;
            if (!ids.empty() && started) {
                window = ids.substr(0, ids.find('\n'));
                SleepMilliseconds(1000);
                return true;
            }
            SleepMilliseconds(100);
        }
        return false;
    }

    // True once the window shows more than a black screen (the title's first frames), within
    // a minute.
    bool WaitForLitPicture(void)
    {
        for (int i = 0; i < 120; i++) {
            std::string mean = RunCommand("import -window " + window +
                                          " png:- 2>/dev/null | convert - -format '%[fx:mean]' info: 2>/dev/null");
            if (!mean.empty() && atof(mean.c_str()) > 0.05) return true;
            SleepMilliseconds(500);
        }
        return false;
    }

    void Key(const char *action, const char *key)
    {
        RunCommand(std::string("xdotool ") + action + " --window " + window + " " + key + " 2>/dev/null");
    }

    void Press(const char *key, int holdMilliseconds = 300)
    {
        Key("keydown", key);
        SleepMilliseconds(holdMilliseconds);
        Key("keyup", key);
        SleepMilliseconds(500);
    }

    // Title to EXIT through a game with fire and moves, ended by Escape, and initials ABC;
    // answers the bytes the game saved.
    Bytes PlayRecordedGame(void)
    {
        Press("Down");
        Press("Up");
        Press("z");
        SleepMilliseconds(1500);
        Key("keydown", "z");
        for (const char *move : { "Up", "Up", "Down", "Down", "Down", "Right", "Left" }) Press(move, 400);
        Key("keyup", "z");
        Press("x");
        Press("Escape");
        SleepMilliseconds(2000);
        Press("z");
        SleepMilliseconds(1500);
        Press("a");
        Press("b");
        Press("c");
        Bytes written = ReadBytes(folder + "/user.dat");
        for (int i = 0; i < 1200 && (written.empty() || written[0] != 'A'); i++) {
            SleepMilliseconds(100);
            written = ReadBytes(folder + "/user.dat");
        }
        SleepMilliseconds(2000);
        Press("Down");
        Press("Down");
        Press("z");
        return written;
    }

    std::string window;
};

TEST_F(RecordReplay, ALiveGameRecordedReplaysToWhatItSaved)
{
    const Bytes seeded = { 'O', 'L', 'D', 0xFF, 0xFF, 0xFF, 0xF6 };   // -10 by OLD: any game beats it
    WriteBytes(folder + "/user.dat", seeded);
    StartGame({ "--record", "run.bvr" });
    ASSERT_TRUE(WaitForWindow(true)) << "no title appeared";
    Bytes written = PlayRecordedGame();
    ASSERT_EQ(WaitForExit(60), 0);
    ASSERT_EQ(written.size(), 7u);
    ASSERT_EQ(written[0], 'A');
    int score = (int)((unsigned)written[3] << 24 | (unsigned)written[4] << 16 | (unsigned)written[5] << 8 |
                      (unsigned)written[6]);

    // Headless: every fingerprint matches, and the last game and the top score it would save
    // are what the live game saved.
    std::string replay = std::string(BRISKVANE_BINARY_DIR) + "/briskvane-replay --assets " +
                         BRISKVANE_BINARY_DIR + "/run '" + folder + "/run.bvr'";
    std::string report = RunCommand(replay + " 2>&1; echo status $?");
    EXPECT_NE(report.find("every fingerprint matched"), std::string::npos) << report;
    EXPECT_NE(report.find("last game: score " + std::to_string(score) + ","), std::string::npos) << report;
    EXPECT_NE(report.find("top score file: " + std::to_string(score) + " by ABC"), std::string::npos) << report;
    EXPECT_NE(report.find("status 0"), std::string::npos) << report;

    // In the window: it plays to its recorded end and stops by itself, and the player's files
    // stay as the live game left them.
    std::string log = ReadText(folder + "/__LOG.txt");
    StartGame({ "--replay", "run.bvr" });
    ASSERT_TRUE(WaitForWindow(false)) << "the replay showed no window";
    SleepMilliseconds(6000);
    if (const char *shots = getenv("BRISKVANE_SHOTS")) {
        RunCommand("import -window " + window + " '" + shots + "/replay_window.png' 2>/dev/null");
    }
    EXPECT_EQ(WaitForExit(180), 0);
    EXPECT_EQ(ReadBytes(folder + "/user.dat"), written);
    EXPECT_EQ(ReadText(folder + "/__LOG.txt"), log);

    // Escape held for a second stops it at once. The key goes down only once the replay draws
    // its title: during the start-up's asset loading no frame polls the keys, and a press that
    // came and went there would never be seen. It is held until the program has gone.
    StartGame({ "--replay", "run.bvr" });
    ASSERT_TRUE(WaitForWindow(false));
    ASSERT_TRUE(WaitForLitPicture()) << "the replay drew no title";
    Key("keydown", "Escape");
    int status = WaitForExit(10);
    // Let go in the X server itself: the window is gone, and a key left down there would stop
    // every later replay on this display after a second.
    RunCommand("xdotool keyup Escape 2>/dev/null");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadBytes(folder + "/user.dat"), written);
}

// A window replay with pictures writes those pictures, new files in the folder it was started
// in, and nothing else: no top score, no log, nothing in its TMPDIR; the player's own file under
// a picture's name is refused before the window opens.
TEST_F(RecordReplay, AWindowReplayWritesOnlyItsPictures)
{
    std::string title = std::string(BRISKVANE_SOURCE_DIR) + "/tests/recordings/title.bvr";
    std::string tmp = folder + "/tmp";
    ASSERT_EQ(mkdir(tmp.c_str(), 0700), 0);
    setenv("TMPDIR", tmp.c_str(), 1);
    StartGame({ "--replay", title, "--pictures-every", "300" });
    unsetenv("TMPDIR");
    EXPECT_EQ(WaitForExit(120), 0);
    EXPECT_EQ(RunCommand("cd '" + folder + "' && ls"), "gfx\nreplay_000300.png\nreplay_000600.png\nsfx\nshaders\nstdout.txt\ntmp\n");
    EXPECT_EQ(RunCommand("identify -format '%w %h\n' '" + folder + "/replay_000300.png' 2>&1"), "1280 1024\n");
    EXPECT_EQ(RunCommand("ls -A '" + tmp + "'"), "");

    // Once more: the first picture's name is taken now.
    Bytes first = ReadBytes(folder + "/replay_000300.png");
    StartGame({ "--replay", title, "--pictures-every", "300" });
    EXPECT_EQ(WaitForExit(30), 2);
    EXPECT_EQ(ReadBytes(folder + "/replay_000300.png"), first);
}

}  // namespace
