// End-to-end tests of the Debian package as a player gets it: build/package's .deb (made by
// scripts/package.sh) unpacked with dpkg-deb -x under a scratch prefix, its usr/games/briskvane
// started from an unrelated folder with HOME set to a scratch home and XDG_DATA_HOME unset.
// The game must find its installed assets, keep "user.dat" and "__LOG.txt" in
// HOME/.local/share/briskvane and nowhere else, close with status 0, and refuse a data folder it
// cannot use with status 1 and a message before any window opens.
//
// With BRISKVANE_SHOTS set to a folder, the test also saves the title and a run under way there
// (the pictures the AppStream metadata names).

#include "game_process.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

class InstalledPackage : public GameProcessTest {
protected:
    void SetUp() override
    {
        GameProcessTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::string deb = FindPackage();
        if (deb.empty()) GTEST_SKIP() << "no package in build/package: run scripts/package.sh";
        // Readable by everyone, so that the refusals can run as an ordinary user.
        chmod(folder.c_str(), 0755);
        RunCommand("dpkg-deb -x '" + deb + "' '" + folder + "/root' && mkdir -p '" + folder + "/home' '" +
                   folder + "/elsewhere'");
        program = folder + "/root/usr/games/briskvane";
        ASSERT_EQ(access(program.c_str(), X_OK), 0) << "the package holds no usr/games/briskvane";
        data = folder + "/home/.local/share/briskvane";
    }

    // The unpacked program in folder/elsewhere, its output in folder/stdout.txt and stderr.txt.
    pid_t StartInstalled(const char *tag = "")
    {
        pid_t child = fork();
        if (child == 0) {
            if (chdir((folder + "/elsewhere").c_str()) != 0) _exit(90);
            int out = open((folder + "/stdout" + tag + ".txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int err = open((folder + "/stderr" + tag + ".txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, 1);
            dup2(err, 2);
            setenv("HOME", (folder + "/home").c_str(), 1);
            unsetenv("XDG_DATA_HOME");
            setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
            if (getenv("SDL_AUDIODRIVER") == nullptr) setenv("SDL_AUDIODRIVER", "dummy", 1);
            execl(program.c_str(), program.c_str(), (char *)nullptr);
            _exit(91);
        }
        return child;
    }

    // The window of the given process once its start-up has logged its last notice, or "" when
    // that takes over a minute.
    std::string WaitForTitle(pid_t game, const std::string &log, size_t notices)
    {
        std::string ids;
        bool ready = WaitUntil(60, [&] {
            ids = RunCommand("xdotool search --all --onlyvisible --pid " + std::to_string(game) +
                             " --name '^BRISKVANE$' 2>/dev/null");
            return !ids.empty() && CountOf(ReadText(log), "Axis count") >= notices;
        });
        if (!ready) return "";
        SleepMilliseconds(1000);
        return ids.substr(0, ids.find('\n'));
    }

    static size_t CountOf(const std::string &text, const std::string &what)
    {
        size_t count = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) count++;
        return count;
    }

    void Press(const std::string &window, const char *key)
    {
        RunCommand("xdotool keydown --window " + window + " " + key + " 2>/dev/null");
        SleepMilliseconds(300);
        RunCommand("xdotool keyup --window " + window + " " + key + " 2>/dev/null");
        SleepMilliseconds(500);
    }

    void Shot(const std::string &window, const char *name)
    {
        const char *shots = getenv("BRISKVANE_SHOTS");
        if (shots == nullptr) return;
        RunCommand("import -window " + window + " '" + shots + "/installed_" + name + ".png' 2>/dev/null");
    }

    // Every file under folder/dir, one per line, sorted.
    std::string FilesUnder(const std::string &dir)
    {
        return RunCommand("cd '" + folder + "/" + dir + "' && find . -type f | sort");
    }

    std::string program;
    std::string data;
};

// A player's first game with the package: an earlier top score left in the data folder is read,
// a second copy runs alongside, the game ended with Escape beats the top score, and the new
// "user.dat" lands in the data folder and nowhere else.
TEST_F(InstalledPackage, PlaysFromAnyFolderAndKeepsTheTopScoreInTheDataFolder)
{
    const Bytes seeded = { 'O', 'L', 'D', 0xFF, 0xFF, 0xFF, 0xF6 };  // -10 by OLD
    RunCommand("mkdir -p '" + data + "'");
    WriteBytes(data + "/user.dat", seeded);
    pid = StartInstalled();
    std::string window = WaitForTitle(pid, data + "/__LOG.txt", 1);
    ASSERT_FALSE(window.empty()) << "no title appeared\n" << ReadText(folder + "/stderr.txt");
    Shot(window, "title");

    for (const char *key : { "Down", "Up", "z" }) Press(window, key);   // START GAME
    SleepMilliseconds(3000);
    ASSERT_TRUE(StillRunning());
    Shot(window, "play");
    // The second copy opens over the first, which plays on underneath and still takes its keys.
    pid_t second = StartInstalled("_second");
    std::string secondWindow = WaitForTitle(second, data + "/__LOG.txt", 2);
    EXPECT_FALSE(secondWindow.empty()) << "the second copy showed no title";
    Press(window, "Escape");
    SleepMilliseconds(2000);
    Press(window, "z");
    SleepMilliseconds(1500);
    for (const char *key : { "a", "b", "c" }) Press(window, key);
    // The two-second pause counts frames, which a loaded machine draws slowly.
    Bytes written = seeded;
    WaitUntil(120, [&] { return (written = ReadBytes(data + "/user.dat")) != seeded; });
    ASSERT_EQ(written.size(), 7u);
    EXPECT_EQ(std::string(written.begin(), written.begin() + 3), "ABC");

    ASSERT_TRUE(SendDeleteWindow(strtoul(window.c_str(), nullptr, 10)));
    EXPECT_EQ(WaitForExit(20), 0);
    if (!secondWindow.empty()) SendDeleteWindow(strtoul(secondWindow.c_str(), nullptr, 10));
    int status = -1;
    if (!WaitUntil(20, [&] { return waitpid(second, &status, WNOHANG) == second; })) {
        kill(second, SIGKILL);
        waitpid(second, nullptr, 0);
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second copy's status " << status;

    EXPECT_EQ(FilesUnder("elsewhere"), "") << "nothing lands in the folder the game started from";
    EXPECT_EQ(FilesUnder("home"), "./.local/share/briskvane/__LOG.txt\n./.local/share/briskvane/user.dat\n");
    EXPECT_EQ(RunCommand("find '" + folder + "/root' -newer '" + program + "' -type f"), "")
        << "nothing is written into the installation";
    std::string log = ReadText(data + "/__LOG.txt");
    EXPECT_EQ(log.find("Could not"), std::string::npos) << log;
    EXPECT_EQ(ReadText(folder + "/stderr.txt").find("Failed to open"), std::string::npos)
        << "every asset is found in the installation:\n" << ReadText(folder + "/stderr.txt");
}

// Assets missing from the installation: the game runs on with empty pictures and silent sounds,
// says which file it missed, and closes cleanly.
TEST_F(InstalledPackage, RunsOnWithAssetsMissingFromTheInstallation)
{
    RunCommand("rm -rf '" + folder + "/root/usr/share/briskvane/gfx' '" + folder + "/root/usr/share/briskvane/sfx'");
    pid = StartInstalled();
    std::string window = WaitForTitle(pid, data + "/__LOG.txt", 1);
    ASSERT_FALSE(window.empty()) << "no title appeared";
    ASSERT_TRUE(SendDeleteWindow(strtoul(window.c_str(), nullptr, 10)));
    EXPECT_EQ(WaitForExit(20), 0);
    std::string err = ReadText(folder + "/stderr.txt");
    EXPECT_NE(err.find("[" + folder + "/root/usr/share/briskvane/gfx/tex_title.png] Failed to open"), std::string::npos)
        << err;
}

// Where the player's files cannot be kept, the game says where and why and ends with status 1
// before it opens a window, writing nothing anywhere. The read-only rows run as the user nobody,
// since root may write into any folder.
TEST_F(InstalledPackage, RefusesADataFolderItCannotUse)
{
    WriteBytes(folder + "/a_file", { 1 });
    RunCommand("mkdir -p '" + folder + "/read_only' && chmod 555 '" + folder + "/read_only'");
    struct Case {
        const char *env;      // the environment the program gets, beyond LIBGL and SDL
        const char *message;  // in what it writes on standard error
        bool asNobody;
    };
    const Case cases[] = {
        { "HOME=$F/home XDG_DATA_HOME=$F/a_file", "$F/a_file/briskvane: Not a directory", false },
        { "HOME=$F/a_file", "$F/a_file/.local/share/briskvane: Not a directory", false },
        { "HOME=$F/home XDG_DATA_HOME=$F/read_only", "$F/read_only/briskvane: Permission denied", true },
        { "HOME=$F/read_only", "$F/read_only/.local/share/briskvane: Permission denied", true },
    };
    for (const Case &c : cases) {
        auto expand = [&](std::string text) {
            for (size_t at; (at = text.find("$F")) != std::string::npos;) text.replace(at, 2, folder);
            return text;
        };
        std::string run = c.asNobody ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
        std::string command = "cd '" + folder + "/elsewhere' && " + run + "env -u XDG_DATA_HOME " +
                              expand(c.env) + " '" + program + "' 2>&1; echo \"status=$?\"";
        std::string out = RunCommand(command);
        EXPECT_NE(out.find("cannot keep the top score and the log in " + expand(c.message)), std::string::npos)
            << c.env << ": " << out;
        EXPECT_NE(out.find("status=1"), std::string::npos) << c.env << ": " << out;
    }
    EXPECT_EQ(FilesUnder("elsewhere"), "");
    EXPECT_EQ(FilesUnder("home"), "");
}

}  // namespace
