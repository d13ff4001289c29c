// End-to-end test of the program's start and stop under X: the window, the hotkeys, the close
// button's exit status and the start-up notices in the log.
//
// Runs build/briskvane in a fresh folder that links to the assets of build/run, so that its log
// starts empty. Keys go through xdotool to the game's window; the close is the window manager's WM_DELETE_WINDOW
// message, sent through Xlib loaded at run time.
//
// Fullscreen is the window manager's business: a bare X server leaves the window as it is. The
// hotkey test therefore runs the game on an X server of its own, 1600 x 1200, with a small
// window manager (evilwm) that honours fullscreen requests.

#include "game_process.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

namespace {

// The id of the mapped window named exactly BRISKVANE that the given process opened (other tests
// may run the game at the same time).
// Width and height from xwininfo.
bool WindowSize(const std::string &id, int *width, int *height)
{
    std::string info = RunCommand("xwininfo -id " + id + " 2>/dev/null");
    std::smatch m;
    std::regex w("Width: (\\d+)"), h("Height: (\\d+)");
    if (!std::regex_search(info, m, w)) return false;
    *width = atoi(m[1].str().c_str());
    if (!std::regex_search(info, m, h)) return false;
    *height = atoi(m[1].str().c_str());
    return true;
}

// An X server of its own (Xvfb, which picks a free display number itself) with evilwm on it,
// used as the display of this process and of the programs it starts while the object lives.
class PrivateDisplay {
public:
    PrivateDisplay(int width, int height)
    {
        const char *previous = getenv("DISPLAY");
        if (previous != nullptr) savedDisplay = previous;
        int fds[2];
        if (pipe(fds) != 0) return;
        server = fork();
        if (server == 0) {
            close(fds[0]);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                   "-nolisten", "tcp", (char *)nullptr);
            _exit(91);
        }
        close(fds[1]);
        // Xvfb writes its display number and a newline once it takes connections, not always in
        // one write: the pipe stays open until the newline, since Xvfb gives up if it cannot
        // write the rest.
        std::string number;
        char c;
        while (server > 0 && number.size() < 16 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) return;
        name = ":" + number;
        setenv("DISPLAY", name.c_str(), 1);

        manager = fork();
        if (manager == 0) {
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            execlp("evilwm", "evilwm", (char *)nullptr);
            _exit(91);
        }
        // The window manager is there once it has marked the root window as managed.
        for (int i = 0; i < 100 && !managed; i++) {
            managed = RunCommand("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null").find("window id") !=
                      std::string::npos;
            if (!managed) SleepMilliseconds(100);
        }
    }

    ~PrivateDisplay()
    {
        for (pid_t child : { manager, server }) {
            if (child <= 0) continue;
            kill(child, SIGTERM);
            waitpid(child, nullptr, 0);
        }
        if (savedDisplay.empty()) unsetenv("DISPLAY");
        else setenv("DISPLAY", savedDisplay.c_str(), 1);
    }

    bool Ready(void) const { return managed; }

    std::string name;

private:
    std::string savedDisplay;
    pid_t server = -1;
    pid_t manager = -1;
    bool managed = false;
};

// One row of the screen as RGB bytes, read from the root window.
std::string ScreenRow(int y, int width)
{
    std::string command = "import -window root -crop " + std::to_string(width) + "x1+0+" + std::to_string(y) +
                          " -depth 8 rgb:- 2>/dev/null";
    std::string row;
    FILE *pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return row;
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) row.append(buffer, got);
    pclose(pipe);
    return row;
}

bool IsBlack(const std::string &row, int x)
{
    return row[3 * x] == 0 && row[3 * x + 1] == 0 && row[3 * x + 2] == 0;
}

class ShellStartup : public GameProcessTest {
protected:
    // The window opens before the assets load, so it comes early even on a loaded machine.
    std::string WaitForWindow(void) { return WaitForGameWindow(60); }
};

TEST_F(ShellStartup, OpensItsWindowTakesHotkeysAndClosesCleanly)
{
    PrivateDisplay display(1600, 1200);
    ASSERT_TRUE(display.Ready()) << "no X server with a window manager (Xvfb and evilwm)";
    LinkAssets();
    StartGame();
    std::string id = WaitForWindow();
    ASSERT_FALSE(id.empty()) << "no window named BRISKVANE appeared";
    int width = 0, height = 0;
    ASSERT_TRUE(WindowSize(id, &width, &height));
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 1024);

    // The game handles a key on its next frame, which on a busy machine may come a while after
    // the key: wait for the window to take the size it should have.
    auto waitForSize = [&](int wantWidth, int wantHeight) {
        WaitUntil(20, [&] {
            return !WindowSize(id, &width, &height) || (width == wantWidth && height == wantHeight);
        });
    };
    // Each hotkey pressed and released once, with frames in between. Sent to the game's own
    // window, so that nothing else receives them.
    auto press = [&](const char *key) {
        RunCommand(std::string("xdotool key --window ") + id + " --delay 100 " + key + " 2>/dev/null");
        SleepMilliseconds(300);
        return StillRunning();
    };
    for (const char *key : { "F2", "F10", "F2", "F10" }) ASSERT_TRUE(press(key)) << "the program ended after " << key;

    // F3: the whole screen, the game's picture scaled to its height (1500 x 1200) between black
    // bars of 50 pixels left and right.
    ASSERT_TRUE(press("F3")) << "the program ended after F3";
    waitForSize(1600, 1200);
    EXPECT_EQ(width, 1600) << "F3 fills the screen";
    EXPECT_EQ(height, 1200);
    // The first frame at the new size may come a while after the resize on a busy machine.
    const int bars[] = { 0, 25, 49, 1550, 1575, 1599 };
    std::string row;
    int lit = 0;
    WaitUntil(20, [&] {
        row = ScreenRow(600, 1600);
        if (row.size() != 3u * 1600) return true;
        lit = 0;
        for (int x = 50; x < 1550; x++) lit += !IsBlack(row, x);
        bool barsBlack = true;
        for (int x : bars) barsBlack = barsBlack && IsBlack(row, x);
        return barsBlack && lit > 1000;
    });
    ASSERT_EQ(row.size(), 3u * 1600);
    for (int x : bars) EXPECT_TRUE(IsBlack(row, x)) << "bar pixel at x = " << x;
    EXPECT_GT(lit, 1000) << "the title is drawn between the bars";

    // F3 again: the window as it was.
    ASSERT_TRUE(press("F3")) << "the program ended after the second F3";
    waitForSize(1280, 1024);
    EXPECT_EQ(width, 1280) << "fullscreen toggled twice leaves the window as it was";
    EXPECT_EQ(height, 1024);

    ASSERT_TRUE(SendDeleteWindow(strtoul(id.c_str(), nullptr, 10)));
    EXPECT_EQ(WaitForExit(20), 0);

    // Each start-up notice ends in its own newline and the log's, leaving an empty line.
    std::string log = ReadText(folder + "/__LOG.txt");
    std::regex notices("Gamepad name = [^\\n]*\\n\\nAxis count   = -?[0-9]+\\n\\n");
    EXPECT_TRUE(std::regex_search(log, notices)) << log;
    std::string console = ReadText(folder + "/stdout.txt");
    EXPECT_TRUE(std::regex_search(console, notices)) << console;
}

// Without gfx, shaders and sfx the game runs on with empty textures, the default font and shader
// and silent sounds, and still closes cleanly.
TEST_F(ShellStartup, RunsWithoutItsAssetFolders)
{
    StartGame();
    std::string id = WaitForWindow();
    ASSERT_FALSE(id.empty()) << "no window named BRISKVANE appeared";
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    ASSERT_TRUE(StillRunning());
    ASSERT_TRUE(SendDeleteWindow(strtoul(id.c_str(), nullptr, 10)));
    EXPECT_EQ(WaitForExit(20), 0);
    EXPECT_NE(ReadText(folder + "/__LOG.txt").find("Axis count   = "), std::string::npos);
}

}  // namespace
